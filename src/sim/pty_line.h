#pragma once

#include "radio_simulator.h"
#include "simulated_port.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QSocketNotifier;

/// The timing of a 9600 baud 8N1 line with the radio on its far end, as SimulatedPort has it:
/// every byte takes 10 bit times, a frame reaches the radio once its last byte has crossed,
/// and the reply follows byte by byte after the radio's own delay. One byte crosses at a time,
/// in either direction. Times are nanoseconds on one monotonic clock.
class LinePacer
{
public:
    static constexpr qint64 ByteNs = SimulatedPort::ByteNs;

    /// `sentBytes` left the program at `nowNs` and the radio answers them with `replyBytes`
    /// after `replyDelayMs`. Returns when each reply byte has arrived at the program.
    QList<qint64> schedule(qint64 nowNs, qsizetype sentBytes, qsizetype replyBytes,
                           int replyDelayMs);

private:
    qint64 m_lineFreeNs = 0;
};

/// The radio simulator on the master side of a pseudo-terminal; the program opens the slave
/// device as its serial port. Replies are paced by a LinePacer, or written at once when
/// unpaced. Linux only: due bytes are woken by a timerfd, which keeps nanoseconds where a
/// QTimer would round each reply to whole milliseconds.
class PtyLine : public QObject
{
    Q_OBJECT
public:
    PtyLine(RadioSimulator &radio, bool paced, QObject *parent = nullptr);
    ~PtyLine() override;

    /// Creates the pseudo-terminal and starts serving it. On failure returns false and sets
    /// `error` to the system's reason.
    bool open(QString *error);
    /// The device the program opens ("/dev/pts/5"), once open.
    QString devicePath() const { return m_devicePath; }

signals:
    /// The radio has taken an end byte; `ends` counts them from the start.
    void endReceived(int ends);
    /// The master side failed; nothing more will be served.
    void failed(const QString &reason);

private:
    void onReadable();
    void onTimerExpired();
    void armTimer();
    void send(const QByteArray &bytes);
    void fail(const QString &reason);

    RadioSimulator &m_radio;
    bool m_paced;
    int m_master = -1;
    /// Held open so that the line never hangs up while the program has the port closed.
    int m_slave = -1;
    int m_timer = -1;
    QString m_devicePath;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_timerNotifier = nullptr;
    LinePacer m_pacer;
    QList<QPair<qint64, char>> m_due; ///< reply bytes and when they arrive, in order
};
