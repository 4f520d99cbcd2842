#pragma once

#include "state/clock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

struct ProgramState;
class UserInteraction;

/// What the controls of the optional functions window `Form5` hold: the user's pending choices,
/// copied from `OptionSettings` when the window is created or an image is decoded, and back on OK.
///
/// Choosing fixed priority, or a priority channel while it is fixed, runs the priority channel
/// checks, whether the user or the program makes the choice.
///
/// Three labels of the scan frame carry a hidden gesture that unlocks the transmit power
/// calibration: each of them clicked once within five seconds.
class OptionFunctionsModel : public QObject
{
    Q_OBJECT
public:
    /// Entries of the lists.
    static constexpr int RetraceTimes = 92; ///< "none", then 0.50 s .. 5.00 s
    static constexpr int Channels = 16;
    /// The range the radio takes for a resume delay; the decoder drops anything else.
    static constexpr int MaxResumeDelay = 300;
    /// The scroll bars beside the resume delays.
    static constexpr int RxScrollMax = 300, TxScrollMax = 32767;
    /// The labels that carry the unlock gesture, in the order of `UnlockClicks`.
    enum UnlockLabel : int { PriorityLabel = 0, PriorityChannelLabel = 1, RetraceTimeALabel = 2 };

    OptionFunctionsModel(ProgramState &state, UserInteraction &ui,
                         TimeOfDay clock = systemTimeOfDay, QObject *parent = nullptr);

    /// The items of both retrace time lists in `languageMode`: none ("空" / "Empty"), then
    /// "0.50 S" .. "5.00 S" in steps of 0.05 s.
    static QStringList retraceTimeItems(int languageMode = 0);
    /// The line under the resume delays that says one of them will not reach the radio.
    static QString delayProblemText(int languageMode);
    QString delayProblem() const;
    /// Whether a resume delay text survives an encode and a decode unchanged in value: empty, or
    /// a plain whole number 0..300 (ASCII digits only).
    static bool isValidResumeDelay(const QString &text);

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
    bool scanRxResumeDelayValid() const { return isValidResumeDelay(m_scanRxResumeDelay); }
    bool scanTxResumeDelayValid() const { return isValidResumeDelay(m_scanTxResumeDelay); }
    /// The scroll bars' positions; text typed or loaded never moves them.
    int rxScroll() const { return m_rxScroll; }
    int txScroll() const { return m_txScroll; }
    /// The channel (1..16) last accepted as fixed priority channel, 0 before the first.
    int LastPriorityChannel() const { return m_lastPriorityChannel; }
    /// The unlock gesture: which labels were clicked since `UnlockStart` (whole seconds since
    /// midnight), and whether all three were.
    std::array<bool, 3> UnlockClicks() const { return m_unlockClicks; }
    int UnlockStart() const { return m_unlockStart; }
    bool UnlockGranted() const { return m_unlockGranted; }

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
    /// A scroll bar moved: its value replaces the delay text (clamped to the bar's range).
    void setRxScroll(int value);
    void setTxScroll(int value);

    /// A click on one of the designated labels of the scan frame.
    void clickUnlockLabel(int label);
    /// The main window's lock button: the gesture starts over.
    void resetUnlock();

    /// Every control from the store, lists first: the window's creation, and after a decode.
    void load();
    /// OK: every control into the store. A resume delay that is not valid is reported, and then
    /// nothing is stored (false).
    bool ok();

signals:
    void changed();
    /// OK has copied the window's choices into the program's stores.
    void stored();
    /// The gesture is complete: the owner unlocks the calibration. Emitted again by every
    /// further click within the gesture's five seconds.
    void unlocked();

private:
    void assign(int &control, int value);
    void assign(QString &control, const QString &text);
    void checkPriorityMode();
    void checkPriorityChannel();

    ProgramState &m_state;
    UserInteraction &m_ui;
    TimeOfDay m_clock;
    int m_pttIdMode = 0, m_voxFunction = 0, m_voxGain = 0, m_voxDelay = 0, m_voxTone = 0,
        m_rogerBeep = 0, m_priorityMode = 0, m_priorityChannel = 0, m_retraceTimeA = 0,
        m_retraceTimeB = 0, m_returnChannel = 0, m_voxCancel = 0, m_voxInhibitOnRx = 0;
    QString m_scanRxResumeDelay, m_scanTxResumeDelay;
    int m_lastPriorityChannel = 0;
    int m_rxScroll = 0, m_txScroll = 0;
    std::array<bool, 3> m_unlockClicks{};
    int m_unlockStart = 0;
    bool m_unlockGranted = false;
};
