/*
 * Sets up a single-shot precise timer whose timeout is re-emitted as expired(); each start()
 * re-arms a full interval.
 */
#include "watchdog.h"

TimerWatchdog::TimerWatchdog(int intervalMs, QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimerWatchdog::expired);
}
