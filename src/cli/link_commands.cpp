/*
 * Commands that talk to a radio over a serial port: read, write, diff and listing the ports.
 * runSession opens the port, runs one RadioSession inside a local event loop, then drains and
 * closes the port before reporting. The terminal progress bar and messages share progressOnLine,
 * so a message never lands after a half-drawn bar. Questions from the session are answered by the
 * AutomaticUser from linkUser, depending on --yes and whether stdin and stderr are terminals.
 */
#include "command_line.h"
#include "commands.h"
#include "difference_text.h"
#include "port_argument.h"
#include "program.h"

#include "qt_serial_port.h"

#include "lang/automatic_user.h"
#include "link/radio_session.h"
#include "link/watchdog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

namespace LinkStatus {
/// The link failed: port, watchdog, or a band question answered No.
inline constexpr int Failed = 1;
} // namespace LinkStatus

// Whether the progress bar holds the terminal's current line, which a message must end first.
bool progressOnLine = false;

// This is called before any message and once the session ends, so the next text always starts on a
// fresh line.
void endProgressLine()
{
    if (progressOnLine)
        std::fputc('\n', stderr);
    progressOnLine = false;
}

// Answers the session's questions from the command line: with yes when --yes is given, else on
// the terminal when there is one, else with no. Every other message is printed.
AutomaticUser linkUser(bool yes)
{
    AutomaticUser user([](const QString &text, int style, int) {
        // Only the low four bits choose the kind of message. Yes/No questions are left to the ask
        // callback, which prints them itself with their answer.
        if ((style & 0xF) != MessageStyle::YesNo) {
            endProgressLine();
            printError(text);
        }
    });
    user.setAsk([yes](const QString &text, int) {
        // A long question (the differences of a write) gets its answer on a line of its own.
        const QString gap =
            text.contains(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral(" ");
        endProgressLine();
        if (yes) {
            printError(text + gap + QStringLiteral("Yes (--yes)."));
            return MessageButton::Yes;
        }
        // With no terminal to ask, for example when input is piped, the answer is No, so a script
        // never changes the radio without --yes.
        if (!isatty(fileno(stdin)) || !isatty(fileno(stderr))) {
            printError(text + gap + QStringLiteral("No: use --yes to go on anyway."));
            return MessageButton::No;
        }
        printError(text);
        std::fputs("Answer yes or no [y/N]: ", stderr);
        std::fflush(stderr);
        char answer[64] = {};
        // End of input counts as No. Only "y" or "yes", in any case and with surrounding spaces
        // trimmed, counts as Yes; an empty line takes the default N.
        if (!std::fgets(answer, sizeof answer, stdin))
            return MessageButton::No;
        const QString word = QString::fromLocal8Bit(answer).trimmed().toLower();
        return word == QLatin1String("y") || word == QLatin1String("yes") ? MessageButton::Yes
                                                                          : MessageButton::No;
    });
    return user;
}

enum class LinkCommand { Read, Write, PlainWrite, Compare };

// Runs one command on the port and gives how it ended (nothing when it could not start). A
// progress bar goes to stderr when it is a terminal; the session's trace goes to `traceFile`
// when one is given.
std::optional<RadioSession::Outcome>
runSession(Program &program, const QString &portName, LinkCommand command, const QString &traceFile,
           QList<ImageComparison::Difference> *differences = nullptr)
{
    int number = 0;
    QtSerialPort port(portArgument(portName, &number));
    // A port that will not open ends the command before any session exists, and the caller gets
    // nothing.
    if (!port.open(number)) {
        // Qt names a port locked by another program a "permission error while locking".
        const QString reason = port.lastFailure() == SerialPort::Failure::Busy
                                   ? QStringLiteral("it is in use by another program")
                                   : port.errorString();
        printError(QStringLiteral("cannot open the serial port %1: %2").arg(portName, reason));
        return std::nullopt;
    }
    TimerWatchdog watchdog;
    RadioSession session(program, port, watchdog);
    // Only --plain turns off the guarded write; read and compare keep the guard setting as well.
    session.setGuardedWrites(command != LinkCommand::PlainWrite);
    session.setShowComparison(false);
    QObject::connect(&watchdog, &TimerWatchdog::expired, &session,
                     &RadioSession::onWatchdogExpired);
    // The bar is drawn only on a terminal. "\r" redraws it in place on the same line.
    const bool terminal = isatty(fileno(stderr));
    QObject::connect(&session.display(), &SessionDisplay::changed, [&session, terminal] {
        if (!terminal || !session.display().progressVisible())
            return;
        const bool reading = session.engine().direction() == ProtocolEngine::Direction::Read;
        const int full = reading ? 425 : SessionDisplay::ProgressMaximum;
        // A read is measured against 425 and a write against ProgressMaximum, and the result is
        // capped at 100. For example, a read at 212 gives 100*212/425 = 49%, drawn as 49*40/100 =
        // 19 '#' in a field 40 wide.
        const int percent = qMin(100, 100 * session.display().progressValue() / full);
        std::fprintf(stderr, "\r%s [%-40s] %3d%%", reading ? "reading" : "writing",
                     QByteArray(percent * 40 / 100, '#').constData(), percent);
        progressOnLine = true;
        std::fflush(stderr);
    });

    // The loop ends only through ended(), which always stores the real outcome before the loop
    // quits.
    RadioSession::Outcome outcome = RadioSession::Outcome::Failed;
    QEventLoop loop;
    QObject::connect(&session, &RadioSession::ended, &loop,
                     [&outcome, &loop](RadioSession::Outcome result) {
                         outcome = result;
                         // Let the end byte leave before the port closes.
                         QTimer::singleShot(0, &loop, &QEventLoop::quit);
                     });
    bool started = false;
    switch (command) {
    case LinkCommand::Read:
        started = session.readCommand();
        break;
    case LinkCommand::Write:
    case LinkCommand::PlainWrite:
        started = session.writeCommand();
        break;
    case LinkCommand::Compare:
        started = session.compareCommand();
        break;
    }
    // If the command did not start, ended() will never fire, so the loop is not entered.
    if (!started)
        return std::nullopt;
    loop.exec();
    // The progress line is ended only after draining. A message printed before that would have
    // been preceded by endProgressLine() anyway.
    drainAndClose(port);
    endProgressLine();
    if (!traceFile.isEmpty()) {
        QString error;
        if (!session.trace().saveTo(traceFile, &error))
            printError(QStringLiteral("cannot write the trace: %1").arg(error));
    }
    // Differences are copied out even for an outcome other than CompareDone. The caller decides
    // what to do with them.
    if (differences)
        *differences = session.differences();
    switch (outcome) {
    case RadioSession::Outcome::ReadDone:
        if (!session.replacedByWrite().isEmpty())
            printError(QStringLiteral("warning: the radio holds values outside the program's "
                                      "range, which a write of this file replaces: %1")
                           .arg(session.replacedByWrite().join(QStringLiteral(", "))));
        break;
    case RadioSession::Outcome::WriteDone:
        if (!session.backupPath().isEmpty())
            printError(QStringLiteral("written and verified by reading back; what the radio held "
                                      "before is backed up in %1")
                           .arg(session.backupPath()));
        break;
    case RadioSession::Outcome::WriteDeclined:
        printError(QStringLiteral("nothing written: the radio is unchanged"));
        break;
    default:
        break;
    }
    return outcome;
}

int linkStatus(std::optional<RadioSession::Outcome> outcome, RadioSession::Outcome success)
{
    // A session that could not start (no outcome) never equals success, so it fails the same way
    // as a wrong outcome.
    return outcome == success ? ExitStatus::Success : LinkStatus::Failed;
}

OptionSyntax traceOption()
{
    return {.name = QStringLiteral("trace"), .valueName = QStringLiteral("FILE")};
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
    // The user never answers yes for a read: a question asked while reading is answered from the
    // terminal or with No.
    CommandLine line({.options = {portOption(),
                                  {.name = output,
                                   .valueName = QStringLiteral("FILE"),
                                   .whenMissing = QStringLiteral("-o FILE.DAT is required")},
                                  traceOption()},
                      .emptyIsMissing = true},
                     [](const CommandLine &) { return linkUser(false); });
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    // The file is saved only after ReadDone. A failed read leaves the -o file untouched.
    const int linked =
        linkStatus(runSession(line.program().program(), line.value(QStringLiteral("port")),
                              LinkCommand::Read, line.value(QStringLiteral("trace"))),
                   RadioSession::Outcome::ReadDone);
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
    const QString plain = QStringLiteral("plain");
    // The user is built from the parsed command line, so --yes can decide how questions are
    // answered.
    CommandLine line(
        {.input = CommandSyntax::Input::ChannelFile,
         .whenInputMissing = QStringLiteral("a channel data file is required"),
         .options = {portOption(), {.name = yes}, {.name = unlock}, {.name = plain}, traceOption()},
         .emptyIsMissing = true},
        [yes](const CommandLine &parsed) { return linkUser(parsed.isSet(yes)); });
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    // The calibration flag is set after start(), because the file is read inside start() and
    // reading locks the calibration. Set before start(), it would be overwritten.
    Program &program = line.program().program();
    // Reading a file locks the calibration; the option unlocks it for this write.
    program.state().CalibrationUnlocked = line.isSet(unlock);
    return linkStatus(runSession(program, line.value(QStringLiteral("port")),
                                 line.isSet(plain) ? LinkCommand::PlainWrite : LinkCommand::Write,
                                 line.value(QStringLiteral("trace"))),
                      RadioSession::Outcome::WriteDone);
}

int portsCommand(const QStringList &arguments)
{
    CommandLine line(CommandSyntax{});
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    const PortNumbers numbers = QtSerialPort::systemPortNumbers();
    // One port object is reused to probe every number of the system's numbering.
    QtSerialPort port(numbers);
    QByteArray text;
    // Numbers with no device are skipped. If none is left, the listing is the single line "no
    // serial ports".
    for (int number = 1; number <= PortNumbers::Count; ++number) {
        const QString device = numbers.device(number);
        if (device.isEmpty())
            continue;
        // A port is opened and closed at once only to learn its state. A port that opens is free
        // at that moment, but it could be taken by the time another command uses it.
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
        // The line has the form "COMn", device path, state, and then a description when the system
        // gives one, all separated by tabs.
        QString line = QStringLiteral("COM%1\t%2\t%3").arg(number).arg(device, state);
        if (!numbers.description(number).isEmpty())
            line += QLatin1Char('\t') + numbers.description(number);
        text += line.toUtf8() + '\n';
    }
    if (text.isEmpty())
        text = "no serial ports\n";
    return writeStandardOutput(text) ? ExitStatus::Success : standardOutputFailure();
}

int diffRadioCommand(const QStringList &arguments)
{
    CommandLine line({.input = CommandSyntax::Input::OptionalChannelFile,
                      .options = {portOption(), traceOption()},
                      .emptyIsMissing = true},
                     [](const CommandLine &) { return linkUser(false); });
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    // The session compares the radio with the program state, which holds the file when one is
    // given.
    QList<ImageComparison::Difference> differences;
    const std::optional<RadioSession::Outcome> outcome =
        runSession(line.program().program(), line.value(QStringLiteral("port")),
                   LinkCommand::Compare, line.value(QStringLiteral("trace")), &differences);
    // Like diff(1): 0 the same, 1 different, 2 trouble.
    if (outcome != RadioSession::Outcome::CompareDone)
        return ExitStatus::Failure;
    // The same contents print nothing and succeed.
    if (differences.isEmpty())
        return ExitStatus::Success;
    // The differences found are printed before exit status 1 is returned. Only a failure to write
    // them turns the status into the output-failure status.
    return writeStandardOutput(differenceText(differences)) ? 1 : standardOutputFailure();
}
