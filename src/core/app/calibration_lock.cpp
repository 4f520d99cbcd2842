/*
 * Tracks double clicks on the hidden calibration lock button and emits locked() when two come
 * within a second.
 */
#include "calibration_lock.h"

#include <cmath>
#include <utility>

CalibrationLock::CalibrationLock(TimeOfDay clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock))
{}

void CalibrationLock::show()
{
    if (m_visible)
        return;
    m_visible = true;
    emit visibilityChanged(true);
}

bool CalibrationLock::click()
{
    const double now = m_clock();
    // The previous click is stored rounded, so the gap is measured from the nearest whole second.
    // For example, a click at 10.6 s stores 11, and a click at 11.5 s gives 0.5, which locks. A
    // locking click resets the stored time, so a third click starts a new pair.
    if (m_lastLockClick != 0 && now - m_lastLockClick < 1.0) {
        m_lastLockClick = 0;
        emit locked();
        if (m_visible) {
            m_visible = false;
            emit visibilityChanged(false);
        }
        return true;
    }
    m_lastLockClick = int(std::lround(now));
    return false;
}
