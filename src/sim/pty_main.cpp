// kp7z-radio-sim: the simulated radio on a pseudo-terminal, so that the program (or a test) can
// talk to it through its real serial port code. Prints the device to open as its first line.

#include "pty_line.h"
#include "radio_simulator.h"

#include "image/channel_file.h"
#include "image/memory_image.h"
#include "state/file_access.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler writes to [1], and a notifier in the event loop watches [0]. Both stay -1
// until quitOnSignals creates the pipe.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // The byte's value is never read; only the pipe becoming readable matters. Because the pipe is
    // nonblocking, a full pipe drops the byte without blocking the handler, and the bytes already
    // waiting still wake the loop.
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT quit the event loop through a pipe, the one thing a handler may safely do.
bool quitOnSignals(QCoreApplication &app)
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the signal interrupted instead of failing them with
    // EINTR.
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGTERM, &action, nullptr) != 0 || sigaction(SIGINT, &action, nullptr) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return true;
}

// The simulator belongs to whoever started it: when its standard input closes, it ends.
void quitWhenInputCloses(QCoreApplication &app)
{
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // End of file or a real read error quits. EINTR and EAGAIN only mean the notification
        // found nothing to read yet.
        if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
            // At end of file the descriptor stays readable, so the notifier is disabled to stop
            // repeated activations.
            notifier->setEnabled(false);
            app.quit();
        }
    });
}

void printLine(const QString &line)
{
    // Flushed at once because stdout into a pipe is block buffered, and a parent reading the
    // device path or the end lines would otherwise wait for them.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int failWith(const QString &message)
{
    std::fputs(qPrintable(QStringLiteral("kp7z-radio-sim: %1\n").arg(message)), stderr);
    // Exit status 2 marks a bad argument or a failure to start; a line failure while running exits
    // with 1 instead.
    return 2;
}

// A whole number option, at least 0; `ok` clears on a bad value.
int count(const QCommandLineParser &parser, const QString &name, int fallback, bool &ok)
{
    // The fallback is returned untouched, so the default of -1 for stall-after applies only while
    // the option is absent.
    if (!parser.isSet(name))
        return fallback;
    bool valid = false;
    const int value = parser.value(name).toInt(&valid);
    // "--stall-after 3" gives 3, while "x" or "-1" clears ok. ok is only ever cleared, never set
    // back, so one flag collects the result for all options.
    if (!valid || value < 0)
        ok = false;
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kp7z-radio-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The KP-7Z radio, simulated on a pseudo-terminal. The first line on standard output is "
        "the device to open as the serial port (KP7Z_PORTS=\"1=<device>\" pins it to COM1). "
        "After every end byte a line \"end <ends> <blocks written>\" follows, counting from the "
        "start. Replies are paced at 9600 baud, 8N1. Runs until SIGTERM or SIGINT, or until its "
        "standard input closes."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("dat"), QStringLiteral("Fill the memory from a channel data file."),
         QStringLiteral("file")},
        {QStringLiteral("band-code"),
         QStringLiteral("Band code of the identification, in hexadecimal (default 33)."),
         QStringLiteral("hex")},
        {QStringLiteral("dump"),
         QStringLiteral("Write the 1024-byte memory to this file at every end byte."),
         QStringLiteral("file")},
        {QStringLiteral("silent"), QStringLiteral("Never answer.")},
        {QStringLiteral("identification-bytes"),
         QStringLiteral("Length of the identification (8; 7 or 9 spoil it)."), QStringLiteral("n")},
        {QStringLiteral("wrong-echo"), QStringLiteral("Echo the wrong address in read blocks.")},
        {QStringLiteral("garbage"), QStringLiteral("Answer the connect frame with noise.")},
        {QStringLiteral("double-ack"), QStringLiteral("Acknowledge every block twice.")},
        {QStringLiteral("stall-after"), QStringLiteral("Stop answering after this many blocks."),
         QStringLiteral("n")},
        {QStringLiteral("reply-delay"),
         QStringLiteral("Wait this long before every reply, in milliseconds."),
         QStringLiteral("ms")},
        {QStringLiteral("unpaced"),
         QStringLiteral("Reply at once, without the line's pace or the reply delay.")},
    });
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        return failWith(QStringLiteral("unexpected argument %1")
                            .arg(parser.positionalArguments().constFirst()));

    RadioSimulator radio;
    if (parser.isSet(QStringLiteral("dat"))) {
        const QString path = parser.value(QStringLiteral("dat"));
        const ChannelFile::ReadResult file = ChannelFile::read(path);
        if (file.status != ChannelFile::ReadResult::Ok)
            return failWith(
                file.status == ChannelFile::ReadResult::WrongType
                    ? QStringLiteral("%1 is not a channel data file").arg(path)
                    : QStringLiteral("%1: %2").arg(path, FileAccess::englishReason(file.failure)));
        // load keeps at most the first 1024 bytes of the image.
        radio.load(bytesFromImage(file.image));
    }
    if (parser.isSet(QStringLiteral("band-code"))) {
        bool valid = false;
        // Parsed in base 16: "33" gives 0x33, while "1FF" is out of the byte range and is
        // rejected.
        const int code = parser.value(QStringLiteral("band-code")).toInt(&valid, 16);
        if (!valid || code < 0 || code > 0xFF)
            return failWith(QStringLiteral("the band code is one byte in hexadecimal"));
        radio.setBandCode(code);
    }
    bool valid = true;
    RadioSimulator::Faults faults;
    faults.silent = parser.isSet(QStringLiteral("silent"));
    faults.identificationBytes =
        count(parser, QStringLiteral("identification-bytes"), faults.identificationBytes, valid);
    faults.wrongAddressEcho = parser.isSet(QStringLiteral("wrong-echo"));
    faults.garbage = parser.isSet(QStringLiteral("garbage"));
    faults.doubleAcknowledge = parser.isSet(QStringLiteral("double-ack"));
    faults.stallAfterBlocks =
        count(parser, QStringLiteral("stall-after"), faults.stallAfterBlocks, valid);
    faults.replyDelayMs = count(parser, QStringLiteral("reply-delay"), faults.replyDelayMs, valid);
    if (!valid)
        return failWith(QStringLiteral("counts and delays are whole numbers, 0 or more"));
    radio.setFaults(faults);

    // With SIGPIPE ignored, writing to a closed standard output returns an error instead of
    // killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!quitOnSignals(app))
        return failWith(QStringLiteral("cannot handle signals"));
    quitWhenInputCloses(app);

    // Paced unless --unpaced is given. Unpaced replies also skip the reply delay, since only the
    // pacer applies it.
    PtyLine line(radio, !parser.isSet(QStringLiteral("unpaced")));
    QString error;
    if (!line.open(&error))
        return failWith(error);
    int exitCode = 0;
    // Quitting through this handler sets exitCode 1, which takes precedence over the status
    // returned by app.exec.
    QObject::connect(&line, &PtyLine::failed, &app, [&app, &exitCode](const QString &reason) {
        failWith(reason);
        exitCode = 1;
        app.quit();
    });
    const QString dumpPath = parser.value(QStringLiteral("dump"));
    // Runs once per chunk in which end bytes arrived. The dump, if requested, is written before
    // the line is printed, so a reader seeing the line finds the file already saved.
    QObject::connect(&line, &PtyLine::endReceived, &app, [&radio, dumpPath](int ends) {
        if (!dumpPath.isEmpty()) {
            if (const FileAccess::Failure failure = FileAccess::save(dumpPath, radio.memory()))
                failWith(
                    QStringLiteral("%1: %2").arg(dumpPath, FileAccess::englishReason(failure)));
        }
        // writtenBlocks accumulates over the whole run, so the second number counts every block
        // written since the start.
        printLine(QStringLiteral("end %1 %2").arg(ends).arg(radio.writtenBlocks().size()));
    });

    // Printed before the event loop starts, so the first line of output is always the device path.
    printLine(line.devicePath());
    const int status = app.exec();
    return exitCode != 0 ? exitCode : status;
}
