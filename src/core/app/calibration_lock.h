#pragma once

#include "state/clock.h"

#include <QObject>

/// The hidden calibration lock button of the main window (`Command1(5)`).
///
/// Two clicks less than a second apart lock the power calibration again and hide the button.
/// `LastLockClick` holds the time of the previous click in whole seconds since midnight
/// (0 = none); the time of the second click is compared unrounded.
class CalibrationLock : public QObject
{
    Q_OBJECT
public:
    explicit CalibrationLock(TimeOfDay clock, QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    int LastLockClick() const { return m_lastLockClick; }

    /// Shows the button; the unlocking gesture calls this while the calibration is unlocked.
    void show();
    /// A click on the button. Returns true when this click locked the calibration.
    bool click();

signals:
    void visibilityChanged(bool visible);
    /// Emitted by a locking click: the owner clears `CalibrationUnlocked`, the unlock progress and
    /// disables the calibration sliders.
    void locked();

private:
    TimeOfDay m_clock;
    int m_lastLockClick = 0;
    bool m_visible = false;
};
