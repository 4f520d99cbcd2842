#include "command_line.h"
#include "commands.h"
#include "program.h"

#include "qt_serial_port.h"

#include "lang/automatic_user.h"
#include "link/radio_session.h"
#include "link/watchdog.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

namespace LinkStatus {
/// The link failed: port, watchdog, or a band question answered No.
inline constexpr int Failed = 1;
} // namespace LinkStatus

// Answers the session's questions from the command line: the band question with --yes. Every
// message is printed.
AutomaticUser linkUser(bool yes)
{
    AutomaticUser user([yes](const QString &text, int style, int) {
        if ((style & 0xF) == MessageStyle::YesNo)
            printError(yes ? text + QStringLiteral(" Yes (--yes).")
                           : text + QStringLiteral(" No: use --yes to write anyway."));
        else
            printError(text);
    });
    user.setQuestionAnswer(yes ? MessageButton::Yes : MessageButton::No);
    return user;
}

// A port given as a number uses the system's numbering; a path is put on COM1.
PortNumbers numbersFor(const QString &port, int *number)
{
    bool isNumber = false;
    *number = port.toInt(&isNumber);
    if (isNumber && *number >= 1 && *number <= PortNumbers::Count)
        return QtSerialPort::systemPortNumbers();
    *number = 1;
    return PortNumbers({}, {{1, port}});
}

// Runs one session on the port and gives how it ended. A progress bar goes to stderr when it is
// a terminal.
int runSession(Program &program, const QString &portName, bool reading)
{
    int number = 0;
    QtSerialPort port(numbersFor(portName, &number));
    if (!port.open(number)) {
        // Qt names a port locked by another program a "permission error while locking".
        const QString reason = port.lastFailure() == SerialPort::Failure::Busy
                                   ? QStringLiteral("it is in use by another program")
                                   : port.errorString();
        printError(QStringLiteral("cannot open the serial port %1: %2").arg(portName, reason));
        return LinkStatus::Failed;
    }
    TimerWatchdog watchdog;
    RadioSession session(program, port, watchdog);
    QObject::connect(&watchdog, &TimerWatchdog::expired, &session,
                     &RadioSession::onWatchdogExpired);
    const bool terminal = isatty(fileno(stderr));
    QObject::connect(&session.display(), &SessionDisplay::changed, [&session, terminal, reading] {
        if (!terminal || !session.display().progressVisible())
            return;
        const int full = reading ? 425 : SessionDisplay::ProgressMaximum;
        const int percent = qMin(100, 100 * session.display().progressValue() / full);
        std::fprintf(stderr, "\r%s [%-40s] %3d%%", reading ? "reading" : "writing",
                     QByteArray(percent * 40 / 100, '#').constData(), percent);
        std::fflush(stderr);
    });

    RadioSession::Outcome outcome = RadioSession::Outcome::Failed;
    QEventLoop loop;
    QObject::connect(&session, &RadioSession::ended, &loop,
                     [&outcome, &loop](RadioSession::Outcome result) {
                         outcome = result;
                         // Let the end byte leave before the port closes.
                         QTimer::singleShot(0, &loop, &QEventLoop::quit);
                     });
    if (!(reading ? session.readCommand() : session.writeCommand()))
        return LinkStatus::Failed;
    loop.exec();
    QTimer drain;
    drain.setInterval(5);
    QEventLoop draining;
    int rounds = 0;
    QObject::connect(&drain, &QTimer::timeout, &draining, [&] {
        if (port.pendingBytes() == 0 || ++rounds > 200)
            draining.quit();
    });
    drain.start();
    draining.exec();
    port.close();
    if (terminal)
        std::fprintf(stderr, "\n");
    switch (outcome) {
    case RadioSession::Outcome::ReadDone:
        if (!session.replacedByWrite().isEmpty())
            printError(QStringLiteral("warning: the radio holds values outside the program's "
                                      "range, which a write of this file replaces: %1")
                           .arg(session.replacedByWrite().join(QStringLiteral(", "))));
        return ExitStatus::Success;
    case RadioSession::Outcome::WriteDone:
        return ExitStatus::Success;
    case RadioSession::Outcome::BandDeclined:
    case RadioSession::Outcome::Failed:
        break;
    }
    return LinkStatus::Failed;
}

// Listed first by both link commands, so that a missing port is the first complaint.
OptionSyntax portOption()
{
    return {.name = QStringLiteral("port"),
            .valueName = QStringLiteral("DEVICE"),
            .whenMissing = QStringLiteral("--port DEVICE is required")};
}

} // namespace

int readRadioCommand(const QStringList &arguments)
{
    const QString output = QStringLiteral("o");
    CommandLine line({.options = {portOption(),
                                  {.name = output,
                                   .valueName = QStringLiteral("FILE"),
                                   .whenMissing = QStringLiteral("-o FILE.DAT is required")}},
                      .emptyIsMissing = true},
                     [](const CommandLine &) { return linkUser(false); });
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    const int linked =
        runSession(line.program().program(), line.value(QStringLiteral("port")), true);
    if (linked != ExitStatus::Success)
        return linked;
    QString error;
    if (!line.program().save(line.value(output), &error)) {
        printError(error);
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

int writeRadioCommand(const QStringList &arguments)
{
    const QString yes = QStringLiteral("yes");
    const QString unlock = QStringLiteral("unlock-calibration");
    CommandLine line({.input = CommandSyntax::Input::ChannelFile,
                      .whenInputMissing = QStringLiteral("a channel data file is required"),
                      .options = {portOption(), {.name = yes}, {.name = unlock}},
                      .emptyIsMissing = true},
                     [yes](const CommandLine &parsed) { return linkUser(parsed.isSet(yes)); });
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    Program &program = line.program().program();
    // Reading a file locks the calibration; the option unlocks it for this write.
    program.state().CalibrationUnlocked = line.isSet(unlock);
    return runSession(program, line.value(QStringLiteral("port")), false);
}

int portsCommand(const QStringList &arguments)
{
    CommandLine line(CommandSyntax{});
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    const PortNumbers numbers = QtSerialPort::systemPortNumbers();
    QtSerialPort port(numbers);
    QByteArray text;
    for (int number = 1; number <= PortNumbers::Count; ++number) {
        const QString device = numbers.device(number);
        if (device.isEmpty())
            continue;
        const bool open = port.open(number);
        port.close();
        QString state = QStringLiteral("free");
        if (!open) {
            switch (port.lastFailure()) {
            case SerialPort::Failure::Absent:
                state = QStringLiteral("absent");
                break;
            case SerialPort::Failure::Busy:
                state = QStringLiteral("busy");
                break;
            case SerialPort::Failure::PermissionDenied:
                state = QStringLiteral("permission denied (join the dialout group)");
                break;
            default:
                state = QStringLiteral("cannot be opened");
                break;
            }
        }
        QString line = QStringLiteral("COM%1\t%2\t%3").arg(number).arg(device, state);
        if (!numbers.description(number).isEmpty())
            line += QLatin1Char('\t') + numbers.description(number);
        text += line.toUtf8() + '\n';
    }
    if (text.isEmpty())
        text = "no serial ports\n";
    return writeStandardOutput(text) ? ExitStatus::Success : standardOutputFailure();
}
