// Session benchmark: a read, a plain write and a guarded write (the radio read first, written,
// then read back) of a radio memory, each timed from the command to
// the end byte, against the least time its bytes need on a 9600 baud 8N1 line (10 bits a byte,
// one byte at a time in either direction). The radio is kp7z-radio-sim on a pseudo-terminal,
// paced as the real line is, and the program talks to it through QtSerialPort.
//
// Wake-ups of the two processes and the pseudo-terminal's own hand-over cost every exchange
// some tens of microseconds on an idle machine, milliseconds on a busy one. So after each
// session a plain client replays the very frames the program sent over the same device with
// bare read/write/poll calls, waiting for the same reply lengths: its ratio is the floor that
// this machine and the simulator set, and the program's own cost is what it adds on top.
// --in-process puts the paced SimulatedPort in place of the pseudo-terminal instead.

#include "qt_serial_port.h"
#include "radio_simulator.h"
#include "simulated_port.h"

#include "app/program.h"
#include "image/channel_file.h"
#include "lang/automatic_user.h"
#include "link/radio_session.h"
#include "link/watchdog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr double TargetRatio = 1.02;
constexpr double BitsPerByte = 10;
constexpr double Baud = 9600;
constexpr int StartTimeoutMs = 5000;
constexpr int SessionTimeoutMs = 15000;
constexpr int ReplyTimeoutMs = 3000;

QElapsedTimer benchClock;

// Counts what crosses the line both ways and notes when the end byte leaves the program.
class MeteredPort : public SerialPort
{
public:
    explicit MeteredPort(SerialPort &line) : m_line(line)
    {
        connect(&line, &SerialPort::bytesReceived, this, [this](const QByteArray &bytes) {
            received += bytes.size();
            lastByteNs = benchClock.nsecsElapsed();
            if (!replyBytes.isEmpty())
                replyBytes.last() += bytes.size();
            emit bytesReceived(bytes);
        });
        connect(&line, &SerialPort::breakReceived, this, &SerialPort::breakReceived);
    }

    bool open(int number) override { return m_line.open(number); }
    void close() override { m_line.close(); }
    bool isOpen() const override { return m_line.isOpen(); }
    int number() const override { return m_line.number(); }
    void write(const QByteArray &bytes) override
    {
        // The program's reaction: from the reply's last byte to the next frame.
        if (!frames.isEmpty() && lastByteNs >= 0)
            reactionNs += benchClock.nsecsElapsed() - lastByteNs;
        lastByteNs = -1;
        m_line.write(bytes);
        sent += bytes.size();
        frames.append(bytes);
        replyBytes.append(0);
        if (bytes == "E")
            endNs = benchClock.nsecsElapsed();
    }
    qint64 pendingBytes() const override { return m_line.pendingBytes(); }

    /// The frames sent and what came back after each, as hex, for a failed session.
    QString story() const
    {
        QStringList lines;
        for (qsizetype i = 0; i < frames.size(); ++i)
            lines.append(QStringLiteral("  %1 -> %2 bytes")
                             .arg(QString::fromLatin1(frames[i].left(4).toHex()))
                             .arg(replyBytes[i]));
        return QStringLiteral("%1 frames\n%2").arg(frames.size()).arg(lines.join(u'\n'));
    }

    void reset()
    {
        sent = received = 0;
        endNs = lastByteNs = -1;
        reactionNs = 0;
        frames.clear();
        replyBytes.clear();
    }

    qint64 sent = 0;
    qint64 received = 0;
    qint64 endNs = -1;
    qint64 lastByteNs = -1;
    /// Time the program spent between a reply's last byte and its next frame.
    qint64 reactionNs = 0;
    /// The frames of the session, each with the number of bytes received after it.
    QList<QByteArray> frames;
    QList<qint64> replyBytes;

private:
    SerialPort &m_line;
};

// Runs the event loop until `done` or the timeout.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    bool expired = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&expired] { expired = true; });
    limit.start(timeoutMs);
    while (!done() && !expired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Sends `frames` over `device` with bare system calls, each once the reply to the one before
// has fully arrived; returns the time from the first frame to the last (-1 on failure).
double replayMs(const QString &device, const QList<QByteArray> &frames,
                const QList<qint64> &replyBytes)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const auto sendAll = [fd](const QByteArray &bytes) {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t count = ::write(fd, bytes.constData() + done, bytes.size() - done);
            if (count < 0 && errno != EINTR)
                return false;
            done += qMax<ssize_t>(count, 0);
        }
        return true;
    };
    const auto receive = [fd](qint64 wanted) {
        char buffer[256];
        while (wanted > 0) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, ReplyTimeoutMs) <= 0)
                return false;
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count == 0 || (count < 0 && errno != EINTR))
                return false;
            wanted -= qMax<ssize_t>(count, 0);
        }
        return true;
    };
    const qint64 startNs = benchClock.nsecsElapsed();
    qint64 lastNs = startNs;
    bool ok = true;
    for (qsizetype i = 0; ok && i < frames.size(); ++i) {
        lastNs = benchClock.nsecsElapsed();
        ok = sendAll(frames[i]) && receive(replyBytes[i]);
    }
    ::close(fd);
    return ok ? double(lastNs - startNs) / 1e6 : -1;
}

struct Sample
{
    qint64 sent = 0;
    qint64 received = 0;
    double measuredMs = 0;
    double replayMs = -1; ///< the plain client's time, when measured
    double reactionMs = 0;

    qint64 bytes() const { return sent + received; }
    double boundMs() const { return double(bytes()) * BitsPerByte / Baud * 1000.0; }
    double ratio() const { return measuredMs / boundMs(); }
    double replayRatio() const { return replayMs / boundMs(); }
};

void printHeader()
{
    std::printf("%-8s %5s %8s %5s %11s %13s %7s %11s %11s %7s\n", "session", "sent", "received",
                "bytes", "wire (ms)", "program (ms)", "ratio", "react (ms)", "plain (ms)", "ratio");
}

void printSample(const char *name, const Sample &sample)
{
    std::printf("%-8s %5lld %8lld %5lld %11.2f %13.2f %7.4f", name, qlonglong(sample.sent),
                qlonglong(sample.received), qlonglong(sample.bytes()), sample.boundMs(),
                sample.measuredMs, sample.ratio());
    std::printf(" %11.2f", sample.reactionMs);
    if (sample.replayMs >= 0)
        std::printf(" %11.2f %7.4f", sample.replayMs, sample.replayRatio());
    else
        std::printf(" %11s %7s", "-", "-");
    std::printf("%s\n", sample.ratio() > TargetRatio ? "  over target" : "");
    std::fflush(stdout);
}

// The program's times, its reaction times and the plain client's, each at `rank` in its own
// order (0 the best).
Sample ranked(const QList<Sample> &samples, qsizetype rank)
{
    QList<double> program;
    QList<double> reaction;
    QList<double> plain;
    for (const Sample &sample : samples) {
        program.append(sample.measuredMs);
        reaction.append(sample.reactionMs);
        plain.append(sample.replayMs);
    }
    std::sort(program.begin(), program.end());
    std::sort(reaction.begin(), reaction.end());
    std::sort(plain.begin(), plain.end());
    Sample result = samples.first();
    result.measuredMs = program[rank];
    result.reactionMs = reaction[rank];
    result.replayMs = plain[rank];
    return result;
}

enum class Kind { Read, PlainWrite, GuardedWrite };

int fail(const QString &message)
{
    std::fprintf(stderr, "bench-session: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times a read and a write against the least time their bytes need at "
                       "9600 baud, 8N1 (target ratio <= %1).")
            .arg(TargetRatio));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("simulator"), QStringLiteral("The kp7z-radio-sim program."),
         QStringLiteral("path"), QStringLiteral(KP7Z_RADIO_SIM)},
        {QStringLiteral("dat"), QStringLiteral("The channel data file the radio holds."),
         QStringLiteral("file"), QStringLiteral(KP7Z_SESSION_DAT)},
        {QStringLiteral("runs"), QStringLiteral("Read and write this many times (default 5)."),
         QStringLiteral("n"), QStringLiteral("5")},
        {QStringLiteral("in-process"),
         QStringLiteral("Use the paced SimulatedPort instead of the pseudo-terminal.")},
    });
    parser.process(app);
    const int runs = parser.value(QStringLiteral("runs")).toInt();
    if (runs < 1)
        return fail(QStringLiteral("--runs takes a number, 1 or more"));
    const QString datPath = parser.value(QStringLiteral("dat"));
    benchClock.start();

    RadioSimulator radio;
    QProcess simulator;
    std::unique_ptr<SerialPort> line;
    QString where;
    QString device;
    if (parser.isSet(QStringLiteral("in-process"))) {
        const ChannelFile::ReadResult file = ChannelFile::read(datPath);
        if (file.status != ChannelFile::ReadResult::Ok)
            return fail(QStringLiteral("cannot read %1").arg(datPath));
        radio.load(bytesFromImage(file.image));
        line = std::make_unique<SimulatedPort>(radio, true);
        where = QStringLiteral("SimulatedPort in process, paced");
    } else {
        simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        simulator.start(parser.value(QStringLiteral("simulator")),
                        {QStringLiteral("--dat"), datPath});
        if (!waitFor(
                [&simulator] {
                    return simulator.canReadLine() || simulator.state() == QProcess::NotRunning;
                },
                StartTimeoutMs) ||
            !simulator.canReadLine())
            return fail(QStringLiteral("kp7z-radio-sim did not start"));
        device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        line = std::make_unique<QtSerialPort>(PortNumbers({}, {{1, device}}));
        where = QStringLiteral("QtSerialPort on %1, kp7z-radio-sim paced").arg(device);
    }

    MeteredPort port(*line);
    if (!port.open(1))
        return fail(QStringLiteral("cannot open the port"));
    AutomaticUser user([](const QString &text, int, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    Program program(user);
    program.startUp(0, 1);
    TimerWatchdog watchdog;
    RadioSession session(program, port, watchdog);
    QObject::connect(&watchdog, &TimerWatchdog::expired, &session,
                     &RadioSession::onWatchdogExpired);
    RadioSession::Outcome outcome = RadioSession::Outcome::Failed;
    QObject::connect(&session, &RadioSession::ended,
                     [&outcome](RadioSession::Outcome o) { outcome = o; });

    // Backups and traces go to a folder of the run's own.
    const QTemporaryDir folder;
    session.setFolders(
        {folder.filePath(QStringLiteral("backups")), folder.filePath(QStringLiteral("traces"))});

    // A guarded write is a read, the write and a read-back, each with its own handshake.
    const auto measure = [&](Kind kind, Sample &sample) -> bool {
        const bool reading = kind == Kind::Read;
        port.reset();
        outcome = RadioSession::Outcome::Failed;
        session.setGuardedWrites(kind == Kind::GuardedWrite);
        const qint64 startNs = benchClock.nsecsElapsed();
        if (!(reading ? session.readCommand() : session.writeCommand()))
            return false;
        // The success text blinks before the commands come back; the next session waits.
        if (!waitFor([&] { return !session.isBusy(); }, SessionTimeoutMs) || port.endNs < 0)
            return false;
        if (outcome !=
            (reading ? RadioSession::Outcome::ReadDone : RadioSession::Outcome::WriteDone))
            return false;
        sample = {port.sent, port.received, double(port.endNs - startNs) / 1e6};
        sample.reactionMs = double(port.reactionNs) / 1e6;
        if (device.isEmpty())
            return true;
        // The program's port lets go of the device while the plain client has it.
        port.close();
        sample.replayMs = replayMs(device, port.frames, port.replyBytes);
        return sample.replayMs >= 0 && port.open(1);
    };

    std::printf("%s, %s\n", qPrintable(where), qPrintable(datPath));
    printHeader();
    QList<Sample> reads;
    QList<Sample> writes;
    QList<Sample> guarded;
    for (int run = 0; run < runs; ++run) {
        Sample sample;
        if (!measure(Kind::Read, sample))
            return fail(QStringLiteral("the read failed: %1").arg(port.story()));
        reads.append(sample);
        printSample("read", sample);
        if (!measure(Kind::PlainWrite, sample))
            return fail(QStringLiteral("the write failed: %1").arg(port.story()));
        writes.append(sample);
        printSample("write", sample);
        if (!measure(Kind::GuardedWrite, sample))
            return fail(QStringLiteral("the guarded write failed: %1").arg(port.story()));
        guarded.append(sample);
        printSample("guarded", sample);
    }
    if (runs > 1) {
        std::printf("median of %d runs\n", runs);
        printSample("read", ranked(reads, runs / 2));
        printSample("write", ranked(writes, runs / 2));
        printSample("guarded", ranked(guarded, runs / 2));
        std::printf("best of %d runs\n", runs);
        printSample("read", ranked(reads, 0));
        printSample("write", ranked(writes, 0));
        printSample("guarded", ranked(guarded, 0));
    }
    std::printf("target ratio <= %.2f\n", TargetRatio);
    if (simulator.state() != QProcess::NotRunning) {
        simulator.closeWriteChannel();
        if (!waitFor([&simulator] { return simulator.state() == QProcess::NotRunning; },
                     StartTimeoutMs))
            simulator.kill();
    }
    return 0;
}
