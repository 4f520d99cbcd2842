#pragma once

#include <QObject>
#include <QString>

struct ProgramState;

/// What the power calibration window `Form2` holds: the sliders of the high and the low power
/// level (0..255) with their value labels, and whether the sliders may be moved.
class CalibrationModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int Maximum = 255;

    explicit CalibrationModel(ProgramState &state, QObject *parent = nullptr);

    /// `Slider1` and `Lblpower1`.
    int highLevel() const { return m_highLevel; }
    QString highLabel() const { return m_highLabel; }
    /// `Slider3` and `Lblpower3`.
    int lowLevel() const { return m_lowLevel; }
    QString lowLabel() const { return m_lowLabel; }
    bool slidersEnabled() const { return m_slidersEnabled; }

    /// A slider moves; its label follows.
    void setHighLevel(int value);
    void setLowLevel(int value);
    void setSlidersEnabled(bool enabled);

    /// The window's creation: the sliders enabled as `CalibrationUnlocked` says, both levels
    /// from the stores.
    void load();
    /// After a decode: both levels from the stores; the sliders stay enabled or disabled.
    void reload();
    /// OK: both levels into the stores.
    void ok();

signals:
    void changed();
    /// OK has copied the window's choices into the program's stores.
    void stored();

private:
    ProgramState &m_state;
    int m_highLevel = 0;
    int m_lowLevel = 0;
    QString m_highLabel;
    QString m_lowLabel;
    bool m_slidersEnabled = false;
};
