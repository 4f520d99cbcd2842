/*
 * Serves a RadioSimulator over a Linux pseudo-terminal. Bytes the program writes to the slave are
 * read from the master and passed to the simulator, and its reply is written back either at once
 * or at the times LinePacer computes. Paced reply bytes wait in m_due with their arrival times. A
 * single timerfd, armed for the earliest of them, wakes onTimerExpired, which writes every byte
 * that is due and rearms. Nothing is served until open succeeds, and any system error goes through
 * fail, which stops both notifiers and drops the pending bytes.
 */
#include "pty_line.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr qint64 NsPerSecond = 1'000'000'000;
/// A wake-up after a long sleep can come ~150 us late (a virtual CPU leaving deep idle), one
/// after a short sleep hardly at all. So a wait longer than twice this ends in two: an early
/// wake-up this long before the byte is due, then the exact one.
constexpr qint64 PreWakeNs = 1'000'000;

// Uses CLOCK_MONOTONIC, the clock the timerfd is created on, so arrival times compare directly
// with timer deadlines.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

// Reads errno when called, so it must come straight after the failing call, before anything else
// can change errno.
QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// ORs the given status flags into the existing ones and adds close-on-exec. Each flag set is read
// before it is written, and the result is false if any fcntl fails.
bool setFlags(int fd, int statusFlags)
{
    const int status = fcntl(fd, F_GETFL);
    const int descriptor = fcntl(fd, F_GETFD);
    return status >= 0 && descriptor >= 0 && fcntl(fd, F_SETFL, status | statusFlags) == 0 &&
           fcntl(fd, F_SETFD, descriptor | FD_CLOEXEC) == 0;
}

} // namespace

QList<qint64> LinePacer::schedule(qint64 nowNs, qsizetype sentBytes, qsizetype replyBytes,
                                  int replyDelayMs)
{
    // A frame waits until the line is free of earlier replies. Example: with the line free, nowNs
    // 0, 3 bytes sent, a 5 ms delay and 2 reply bytes, the arrivals are 3·ByteNs + 5 ms + ByteNs
    // and 3·ByteNs + 5 ms + 2·ByteNs.
    qint64 at = qMax(nowNs, m_lineFreeNs) + ByteNs * sentBytes;
    at += qint64(replyDelayMs) * 1'000'000;
    QList<qint64> arrivals;
    arrivals.reserve(replyBytes);
    for (qsizetype i = 0; i < replyBytes; ++i) {
        at += ByteNs;
        arrivals.append(at);
    }
    // The line stays busy until the last reply byte lands; with no reply, until the sent frame and
    // the delay are over.
    m_lineFreeNs = at;
    return arrivals;
}

PtyLine::PtyLine(RadioSimulator &radio, bool paced, QObject *parent)
    : QObject(parent), m_radio(radio), m_paced(paced)
{}

PtyLine::~PtyLine()
{
    delete m_readNotifier;
    delete m_timerNotifier;
    // Descriptors still at -1, from a failed or never-called open, are skipped.
    for (int fd : {m_timer, m_slave, m_master}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool PtyLine::open(QString *error)
{
    const auto failure = [error](const char *call) {
        if (error)
            *error = systemError(call);
        return false;
    };
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return failure("posix_openpt");
    if (grantpt(m_master) != 0)
        return failure("grantpt");
    if (unlockpt(m_master) != 0)
        return failure("unlockpt");
    // A nonblocking master lets onReadable read until EAGAIN and lets send give up on a full
    // buffer instead of blocking the event loop.
    if (!setFlags(m_master, O_NONBLOCK))
        return failure("fcntl");
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return failure("ptsname");
    m_devicePath = QString::fromLocal8Bit(name);

    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        return failure("open");
    termios settings{};
    if (tcgetattr(m_slave, &settings) != 0)
        return failure("tcgetattr");
    // Raw mode turns off echo and line editing, so the protocol's binary bytes cross unchanged.
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    if (tcsetattr(m_slave, TCSANOW, &settings) != 0)
        return failure("tcsetattr");

    m_timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timer < 0)
        return failure("timerfd_create");

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyLine::onReadable);
    m_timerNotifier = new QSocketNotifier(m_timer, QSocketNotifier::Read, this);
    connect(m_timerNotifier, &QSocketNotifier::activated, this, &PtyLine::onTimerExpired);
    return true;
}

void PtyLine::onReadable()
{
    char buffer[512];
    // Reads until EAGAIN, so every byte available at this notification is handled.
    for (;;) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            // Cannot happen while our own slave descriptor is open; if it does, the line is dead.
            fail(count == 0 ? QStringLiteral("read: end of file") : systemError("read"));
            return;
        }
        const QByteArray bytes(buffer, count);
        const int endsBefore = m_radio.endBytesReceived();
        const QByteArray reply = m_radio.receive(bytes);
        if (m_paced) {
            // Checked before appending: if bytes were already waiting, the timer is already armed
            // for an earlier one.
            const bool idle = m_due.isEmpty();
            const QList<qint64> arrivals = m_pacer.schedule(
                monotonicNs(), bytes.size(), reply.size(), m_radio.faults().replyDelayMs);
            for (qsizetype i = 0; i < reply.size(); ++i)
                m_due.append({arrivals[i], reply[i]});
            // Later bytes arrive after those already waiting, whose wake-up is set.
            if (idle)
                armTimer();
        } else {
            send(reply);
        }
        // Emits at most once per chunk read, carrying the running total even if the chunk held
        // several end bytes.
        if (m_radio.endBytesReceived() != endsBefore)
            emit endReceived(m_radio.endBytesReceived());
    }
}

void PtyLine::onTimerExpired()
{
    quint64 expirations = 0;
    // Reading clears the timerfd's expiration count so the notifier stops firing; EAGAIN means
    // there was nothing to clear.
    if (::read(m_timer, &expirations, sizeof expirations) < 0 && errno != EAGAIN)
        return fail(systemError("read timer"));
    const qint64 now = monotonicNs();
    QByteArray bytes;
    // m_due is in arrival order, so the loop stops at the first byte still in the future; every
    // due byte goes out in one write.
    while (!m_due.isEmpty() && m_due.first().first <= now)
        bytes.append(m_due.takeFirst().second);
    send(bytes);
    armTimer();
}

void PtyLine::armTimer()
{
    itimerspec wakeUp{}; // all zero disarms
    if (!m_due.isEmpty()) {
        const qint64 due = m_due.first().first;
        // Example: a byte due 5 ms from now is more than 2 ms away, so the wake-up is set 1 ms
        // early; on that wake-up nothing is due yet, and the rearm with about 1 ms left aims
        // exactly at the due time. A due time already past fires at once.
        const qint64 at = due - monotonicNs() > 2 * PreWakeNs ? due - PreWakeNs : due;
        wakeUp.it_value.tv_sec = time_t(at / NsPerSecond);
        wakeUp.it_value.tv_nsec = long(at % NsPerSecond);
    }
    // TFD_TIMER_ABSTIME makes it_value an absolute time on the monotonic clock.
    if (timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &wakeUp, nullptr) != 0)
        fail(systemError("timerfd_settime"));
}

void PtyLine::send(const QByteArray &bytes)
{
    qsizetype done = 0;
    // A write may take only part of the bytes; the loop continues from where that write stopped.
    while (done < bytes.size()) {
        const ssize_t count = ::write(m_master, bytes.constData() + done, bytes.size() - done);
        if (count > 0) {
            done += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            // The line's buffer is full: nobody has read it for kilobytes. Like a radio talking
            // into an unplugged cable, the rest is lost.
            return;
        }
    }
}

void PtyLine::fail(const QString &reason)
{
    if (m_readNotifier)
        m_readNotifier->setEnabled(false);
    if (m_timerNotifier)
        m_timerNotifier->setEnabled(false);
    // Dropping the pending bytes ensures that nothing queued is sent after the failure.
    m_due.clear();
    emit failed(reason);
}
