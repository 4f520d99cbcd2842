#pragma once

#include "radio_simulator.h"

#include "link/serial_port.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>

/// A serial port with the radio simulator on the other end, inside the program (demo mode and
/// tests). Paced, bytes travel at 9600 baud, 8N1: each byte takes 10 bit times in each
/// direction, and the radio answers a frame once all of it has arrived. Unpaced, replies wait
/// until `deliverPending()` hands them over, so tests run without real time.
class SimulatedPort : public SerialPort
{
    Q_OBJECT
public:
    static constexpr qint64 ByteNs = 10 * 1'000'000'000LL / 9600;

    SimulatedPort(RadioSimulator &radio, bool paced, QObject *parent = nullptr);

    bool open(int number) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    int number() const override { return m_number; }
    void write(const QByteArray &bytes) override;

    /// Unpaced: hands over every reply waiting; returns whether there was any.
    bool deliverPending();
    /// Everything the program has written, in order.
    const QByteArray &written() const { return m_written; }

private:
    void deliverDue();
    void scheduleNext();

    RadioSimulator &m_radio;
    bool m_paced;
    bool m_open = false;
    int m_number = 0;
    QByteArray m_written;
    QByteArray m_unpaced;
    QElapsedTimer m_clock;
    qint64 m_lineFreeNs = 0;          ///< when the wire is free for the next byte
    QList<QPair<qint64, char>> m_due; ///< reply bytes and when they arrive
    QTimer m_timer;
};
