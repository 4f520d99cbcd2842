#pragma once

#include <QObject>
#include <QTimer>

/// The 3000 ms watchdog of a radio session: every frame sent restarts it, every accepted reply
/// stops it, and its expiry ends the session.
class Watchdog
{
public:
    static constexpr int IntervalMs = 3000;

    virtual ~Watchdog() = default;
    /// Starts a full interval from now, also when already running.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

/// The watchdog on a QTimer; `expired` is emitted on the event loop.
class TimerWatchdog : public QObject, public Watchdog
{
    Q_OBJECT
public:
    /// `intervalMs` other than the radio's 3000 ms serves tests that wait for the expiry.
    explicit TimerWatchdog(int intervalMs = IntervalMs, QObject *parent = nullptr);
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isRunning() const override { return m_timer.isActive(); }

signals:
    void expired();

private:
    QTimer m_timer;
};
