#include "command_line.h"
#include "commands.h"
#include "program.h"

#include "qt_serial_port.h"

#include "image/channel_file.h"
#include "lang/automatic_user.h"
#include "lang/language.h"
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

struct LinkOptions
{
    QString port;
    QString output;
    QString input;
    bool yes = false;
    bool unlockCalibration = false;
};

// --port DEVICE, -o FILE, --yes, --unlock-calibration and one input file, as `allowed` says.
std::optional<LinkOptions> parseLinkOptions(const QStringList &arguments, bool takesInput,
                                            bool takesOutput, QString *error)
{
    LinkOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--port") && hasValue) {
            options.port = arguments[++i];
        } else if (argument == QLatin1String("-o") && takesOutput && hasValue) {
            options.output = arguments[++i];
        } else if (argument == QLatin1String("--yes") && takesInput) {
            options.yes = true;
        } else if (argument == QLatin1String("--unlock-calibration") && takesInput) {
            options.unlockCalibration = true;
        } else if (!argument.startsWith(QLatin1Char('-')) && takesInput &&
                   options.input.isEmpty()) {
            options.input = argument;
        } else {
            *error = QStringLiteral("unexpected argument %1").arg(argument);
            return std::nullopt;
        }
    }
    if (options.port.isEmpty())
        *error = QStringLiteral("--port DEVICE is required");
    else if (takesOutput && options.output.isEmpty())
        *error = QStringLiteral("-o FILE.DAT is required");
    else if (takesInput && options.input.isEmpty())
        *error = QStringLiteral("a channel data file is required");
    else
        return options;
    return std::nullopt;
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
        printError(
            QStringLiteral("cannot open the serial port %1: %2").arg(portName, port.errorString()));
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
    case RadioSession::Outcome::WriteDone:
        return ExitStatus::Success;
    case RadioSession::Outcome::BandDeclined:
    case RadioSession::Outcome::Failed:
        break;
    }
    return LinkStatus::Failed;
}

} // namespace

int readRadioCommand(const QStringList &arguments)
{
    QString error;
    const std::optional<LinkOptions> options = parseLinkOptions(arguments, false, true, &error);
    if (!options)
        return usageError(error);
    AutomaticUser user = linkUser(false);
    Program program(user);
    program.startUp(0, Language::English);
    const int status = runSession(program, options->port, true);
    if (status != ExitStatus::Success)
        return status;
    if (!ChannelFile::write(options->output, program.encode(), &error)) {
        printError(QStringLiteral("cannot write %1: %2").arg(options->output, error));
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

int writeRadioCommand(const QStringList &arguments)
{
    QString error;
    const std::optional<LinkOptions> options = parseLinkOptions(arguments, true, false, &error);
    if (!options)
        return usageError(error);
    AutomaticUser user = linkUser(options->yes);
    Program program(user);
    program.startUp(0, Language::English);
    const ChannelFile::ReadResult file = ChannelFile::read(options->input);
    if (file.status != ChannelFile::ReadResult::Ok) {
        printError(file.status == ChannelFile::ReadResult::WrongType
                       ? QStringLiteral("%1: not a KP-7Z channel data file").arg(options->input)
                       : QStringLiteral("cannot read %1: %2").arg(options->input, file.error));
        return ExitStatus::Failure;
    }
    if (!program.decode(file.image)) {
        printError(QStringLiteral("%1: not a KP-7Z channel data file").arg(options->input));
        return ExitStatus::Failure;
    }
    // Reading a file locks the calibration; the option unlocks it for this write.
    program.state().CalibrationUnlocked = options->unlockCalibration;
    return runSession(program, options->port, false);
}

int portsCommand(const QStringList &arguments)
{
    if (!arguments.isEmpty())
        return usageError(QStringLiteral("ports takes no arguments"));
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
    writeStandardOutput(text);
    return ExitStatus::Success;
}
