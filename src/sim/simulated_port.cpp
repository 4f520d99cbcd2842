/*
 * Connects the program's serial writes to an in-process radio simulator and feeds the simulator's
 * replies back through bytesReceived. Each write is recorded and passed to the radio at once.
 * Unpaced replies build up until deliverPending hands them over. Paced replies get an arrival time
 * for each byte in m_due, and one single-shot precise timer wakes deliverDue to emit what has come
 * due and then rearm for the next byte.
 */
#include "simulated_port.h"

SimulatedPort::SimulatedPort(RadioSimulator &radio, bool paced, QObject *parent)
    : SerialPort(parent), m_radio(radio), m_paced(paced)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SimulatedPort::deliverDue);
}

bool SimulatedPort::open(int number)
{
    m_number = number;
    m_open = true;
    return true;
}

void SimulatedPort::close()
{
    m_open = false;
    // Pending replies are dropped, so nothing arrives after closing.
    m_due.clear();
    m_unpaced.clear();
    m_timer.stop();
}

void SimulatedPort::write(const QByteArray &bytes)
{
    if (!m_open)
        return;
    m_written += bytes;
    const QByteArray reply = m_radio.receive(bytes);
    if (!m_paced) {
        m_unpaced += reply;
        return;
    }
    // The frame reaches the radio after its last byte has crossed the wire; the reply follows
    // byte by byte, after the radio's own delay.
    const qint64 now = m_clock.nsecsElapsed();
    // The frame's bytes queue behind any reply still on the wire. With ByteNs at 1041666 ns, a
    // 4-byte frame reaches the radio about 4.2 ms after the line is free, not 4.2 ms after now.
    qint64 at = qMax(now, m_lineFreeNs) + ByteNs * bytes.size();
    at += qint64(m_radio.faults().replyDelayMs) * 1'000'000;
    for (char byte : reply) {
        at += ByteNs;
        m_due.append({at, byte});
    }
    // The wire stays busy until the reply's last byte, so the next write's frame starts after it.
    m_lineFreeNs = at;
    scheduleNext();
}

bool SimulatedPort::deliverPending()
{
    if (m_unpaced.isEmpty())
        return false;
    // The buffer is emptied before emitting, so a reply to a write made by a receiver of this
    // signal waits for the next call.
    const QByteArray bytes = std::exchange(m_unpaced, {});
    emit bytesReceived(bytes);
    return true;
}

void SimulatedPort::scheduleNext()
{
    // Only one timer runs at a time, aimed at the first byte. Arrival times only grow as bytes are
    // appended, so the first byte is the earliest.
    if (m_due.isEmpty() || m_timer.isActive())
        return;
    // Rounding down to whole milliseconds can wake the timer early. deliverDue then finds nothing
    // due and rearms with the remainder, down to zero, so no byte is emitted before its time.
    const qint64 waitNs = m_due.first().first - m_clock.nsecsElapsed();
    m_timer.start(int(qMax<qint64>(0, waitNs / 1'000'000)));
}

void SimulatedPort::deliverDue()
{
    const qint64 now = m_clock.nsecsElapsed();
    QByteArray bytes;
    while (!m_due.isEmpty() && m_due.first().first <= now)
        bytes.append(m_due.takeFirst().second);
    if (!bytes.isEmpty())
        emit bytesReceived(bytes);
    scheduleNext();
}
