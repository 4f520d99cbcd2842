#pragma once

#include <QObject>
#include <QString>

struct ProgramState;
class UserInteraction;

/// What the controls of the optional functions window `Form5` hold: the user's pending choices,
/// copied from `OptionSettings` when the window is created or an image is decoded, and back on OK.
///
/// Choosing fixed priority, or a priority channel while it is fixed, runs the priority channel
/// checks, whether the user or the program makes the choice.
class OptionFunctionsModel : public QObject
{
    Q_OBJECT
public:
    /// Entries of the lists.
    static constexpr int RetraceTimes = 92; ///< "none", then 0.50 s .. 5.00 s
    static constexpr int Channels = 16;

    OptionFunctionsModel(ProgramState &state, UserInteraction &ui, QObject *parent = nullptr);

    int pttIdMode() const { return m_pttIdMode; }
    int voxFunction() const { return m_voxFunction; }
    int voxGain() const { return m_voxGain; }
    int voxDelay() const { return m_voxDelay; }
    int voxTone() const { return m_voxTone; }
    int rogerBeep() const { return m_rogerBeep; }
    /// 0 none, 1 fixed, 2 selected.
    int priorityMode() const { return m_priorityMode; }
    /// List position 0..15: channel 1..16.
    int priorityChannel() const { return m_priorityChannel; }
    int retraceTimeA() const { return m_retraceTimeA; }
    int retraceTimeB() const { return m_retraceTimeB; }
    int returnChannel() const { return m_returnChannel; }
    /// The check boxes, 0 or 1.
    int voxCancel() const { return m_voxCancel; }
    int voxInhibitOnRx() const { return m_voxInhibitOnRx; }
    /// The resume delays as typed, in seconds.
    QString scanRxResumeDelay() const { return m_scanRxResumeDelay; }
    QString scanTxResumeDelay() const { return m_scanTxResumeDelay; }
    /// The channel (1..16) last accepted as fixed priority channel, 0 before the first.
    int LastPriorityChannel() const { return m_lastPriorityChannel; }

    void setPttIdMode(int position);
    void setVoxFunction(int position);
    void setVoxGain(int position);
    void setVoxDelay(int position);
    void setVoxTone(int position);
    void setRogerBeep(int position);
    void setPriorityMode(int position);
    void setPriorityChannel(int position);
    void setRetraceTimeA(int position);
    void setRetraceTimeB(int position);
    void setReturnChannel(int position);
    void setVoxCancel(int checked);
    void setVoxInhibitOnRx(int checked);
    void setScanRxResumeDelay(const QString &text);
    void setScanTxResumeDelay(const QString &text);

    /// Every control from the store, lists first: the window's creation, and after a decode.
    void load();
    /// OK: every control into the store.
    void ok();

signals:
    void changed();

private:
    void assign(int &control, int value);
    void assign(QString &control, const QString &text);
    void checkPriorityMode();
    void checkPriorityChannel();

    ProgramState &m_state;
    UserInteraction &m_ui;
    int m_pttIdMode = 0, m_voxFunction = 0, m_voxGain = 0, m_voxDelay = 0, m_voxTone = 0,
        m_rogerBeep = 0, m_priorityMode = 0, m_priorityChannel = 0, m_retraceTimeA = 0,
        m_retraceTimeB = 0, m_returnChannel = 0, m_voxCancel = 0, m_voxInhibitOnRx = 0;
    QString m_scanRxResumeDelay, m_scanTxResumeDelay;
    int m_lastPriorityChannel = 0;
};
