/*
 * Keeps the optional functions window's choices apart from OptionSettings. load pushes each stored
 * entry through its setter, and the setters emit changed only on a real change. ok validates both
 * resume delay texts before copying everything back and emitting stored. The priority mode and
 * channel setters also check the channel table and may show a message and move the choice again,
 * so their order matters. A three-label click gesture, timed through the injected clock, emits
 * unlocked.
 */
#include "option_functions_model.h"

#include "lang/language.h"
#include "lang/user_interaction.h"
#include "state/program_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// The gesture counts clicks this many seconds after its first one.
constexpr int UnlockWindowSeconds = 5;
} // namespace

OptionFunctionsModel::OptionFunctionsModel(ProgramState &state, UserInteraction &ui,
                                           TimeOfDay clock, QObject *parent)
    : QObject(parent), m_state(state), m_ui(ui), m_clock(std::move(clock))
{}

QStringList OptionFunctionsModel::retraceTimeItems(int languageMode)
{
    // Position 0 is none; the next 91 entries, 0.50 through 5.00 in 0.05 steps, make up the 92 of
    // RetraceTimes. Example: 55 hundredths gives 0 and 55, "0.55 S"; 500 gives 5 and 0 padded to
    // "00", "5.00 S".
    QStringList items{localized(languageMode, QStringLiteral("空"), QStringLiteral("Empty"))};
    // Whole hundredths of a second, so that no step drifts off its two decimals.
    for (int hundredths = 50; hundredths <= 500; hundredths += 5)
        items.append(QStringLiteral("%1.%2 S")
                         .arg(hundredths / 100)
                         .arg(hundredths % 100, 2, 10, QLatin1Char('0')));
    return items;
}

QString OptionFunctionsModel::delayProblemText(int languageMode)
{
    return localized(languageMode, QStringLiteral("延时时间须为0到300的整数"),
                     QStringLiteral("Delays must be whole numbers 0 to 300"));
}

QString OptionFunctionsModel::delayProblem() const
{
    return delayProblemText(m_state.LanguageMode);
}

bool OptionFunctionsModel::isValidResumeDelay(const QString &text)
{
    int value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        // Capping at 301 keeps a long digit run from overflowing while still failing it: "0000300"
        // passes, "301" and "99999999999" fail, and an empty text stays 0 and passes.
        value = std::min(value * 10 + (ch.unicode() - '0'), MaxResumeDelay + 1);
    }
    return value <= MaxResumeDelay;
}

void OptionFunctionsModel::assign(int &control, int value)
{
    if (control == value)
        return;
    control = value;
    emit changed();
}

void OptionFunctionsModel::assign(QString &control, const QString &text)
{
    if (control == text)
        return;
    control = text;
    emit changed();
}

void OptionFunctionsModel::setPttIdMode(int position)
{
    assign(m_pttIdMode, position);
}

void OptionFunctionsModel::setVoxFunction(int position)
{
    assign(m_voxFunction, position);
}

void OptionFunctionsModel::setVoxGain(int position)
{
    assign(m_voxGain, position);
}

void OptionFunctionsModel::setVoxDelay(int position)
{
    assign(m_voxDelay, position);
}

void OptionFunctionsModel::setVoxTone(int position)
{
    assign(m_voxTone, position);
}

void OptionFunctionsModel::setRogerBeep(int position)
{
    assign(m_rogerBeep, position);
}

// Checked here rather than left to assign, so that checkPriorityMode runs only on a real change,
// not on every reload of the same mode.
void OptionFunctionsModel::setPriorityMode(int position)
{
    if (m_priorityMode == position)
        return;
    assign(m_priorityMode, position);
    checkPriorityMode();
}

void OptionFunctionsModel::setPriorityChannel(int position)
{
    if (m_priorityChannel == position)
        return;
    assign(m_priorityChannel, position);
    checkPriorityChannel();
}

void OptionFunctionsModel::setRetraceTimeA(int position)
{
    assign(m_retraceTimeA, position);
}

void OptionFunctionsModel::setRetraceTimeB(int position)
{
    assign(m_retraceTimeB, position);
}

void OptionFunctionsModel::setReturnChannel(int position)
{
    assign(m_returnChannel, position);
}

void OptionFunctionsModel::setVoxCancel(int checked)
{
    assign(m_voxCancel, checked);
}

void OptionFunctionsModel::setVoxInhibitOnRx(int checked)
{
    assign(m_voxInhibitOnRx, checked);
}

void OptionFunctionsModel::setScanRxResumeDelay(const QString &text)
{
    assign(m_scanRxResumeDelay, text);
}

void OptionFunctionsModel::setScanTxResumeDelay(const QString &text)
{
    assign(m_scanTxResumeDelay, text);
}

void OptionFunctionsModel::setRxScroll(int value)
{
    assign(m_rxScroll, std::clamp(value, 0, RxScrollMax));
    // The text is rewritten from the bar on every call, even when the clamped position is
    // unchanged, so moving the bar replaces whatever was typed; setRxScroll(400) gives 300 and
    // "300".
    setScanRxResumeDelay(QString::number(m_rxScroll));
}

void OptionFunctionsModel::setTxScroll(int value)
{
    assign(m_txScroll, std::clamp(value, 0, TxScrollMax));
    setScanTxResumeDelay(QString::number(m_txScroll));
}

void OptionFunctionsModel::clickUnlockLabel(int label)
{
    if (label < 0 || label >= int(m_unlockClicks.size()))
        return;
    // Example: a first click at 100.6 sets a start of 101. Clicks at 104.0 and 106.0 lie 3 and 5
    // seconds after it, still inside because only more than 5 starts over, and the third distinct
    // label grants the unlock.
    const double now = m_clock();
    const bool started = std::any_of(m_unlockClicks.begin(), m_unlockClicks.end(),
                                     [](bool clicked) { return clicked; });
    if (!started)
        m_unlockStart = int(std::lround(now));
    // A click past the window discards earlier clicks and becomes the first of a new window,
    // without emitting.
    if (now - m_unlockStart > UnlockWindowSeconds) {
        m_unlockClicks = {};
        m_unlockClicks[size_t(label)] = true;
        m_unlockStart = int(std::lround(now));
        return;
    }
    m_unlockClicks[size_t(label)] = true;
    if (std::all_of(m_unlockClicks.begin(), m_unlockClicks.end(),
                    [](bool clicked) { return clicked; }))
        m_unlockGranted = true;
    // Only resetUnlock clears the flag, so once it is set, every click that stays inside a window
    // emits unlocked again.
    if (m_unlockGranted)
        emit unlocked();
}

void OptionFunctionsModel::resetUnlock()
{
    m_unlockClicks = {};
    m_unlockGranted = false;
}

void OptionFunctionsModel::checkPriorityMode()
{
    if (m_priorityMode != 1)
        return;
    const ChannelTable &channels = m_state.channels;
    // Takes the lowest channel in use: with channels 1 and 2 empty and 3 in use, position 2 is
    // chosen and 3 is remembered.
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        if (channels.isInUse(channel)) {
            m_lastPriorityChannel = channel;
            setPriorityChannel(channel - 1);
            return;
        }
    }
    // These two messages exist in Simplified Chinese only.
    m_ui.ShowMessage(QStringLiteral("当设定为‘固定’时信道不可为空，请重设！"), MessageStyle::OkOnly,
                     QStringLiteral("提示"));
    // Falls back to none; the nested setPriorityMode sees mode 0, so its check returns at once.
    setPriorityMode(0);
}

void OptionFunctionsModel::checkPriorityChannel()
{
    // A channel picked in fixed mode must be in use; otherwise the choice goes back to the channel
    // that checkPriorityMode last accepted.
    if (m_priorityMode != 1 || m_state.channels.isInUse(m_priorityChannel + 1))
        return;
    m_ui.ShowMessage(QStringLiteral("不可选择空信道，请重新选择！"), MessageStyle::OkOnly,
                     QString());
    setPriorityChannel(m_lastPriorityChannel - 1);
}

void OptionFunctionsModel::load()
{
    using namespace OptionEntry;
    const OptionSettings &store = m_state.stores.options;
    setPttIdMode(store.position(PttIdMode));
    setVoxFunction(store.position(VoxFunction));
    setVoxGain(store.position(VoxGain));
    setVoxDelay(store.position(VoxDelay));
    setVoxTone(store.position(VoxTone));
    setRogerBeep(store.position(RogerBeep));
    // Mode comes before channel. When the stored mode switches the model to fixed, the lowest
    // channel in use is picked first. The stored channel then replaces it and is checked itself,
    // falling back to that lowest channel if it is empty.
    setPriorityMode(store.position(PriorityMode));
    setPriorityChannel(store.position(PriorityChannel));
    setRetraceTimeA(store.position(RetraceTimeA));
    setRetraceTimeB(store.position(RetraceTimeB));
    setReturnChannel(store.position(ReturnChannel));
    // The delay texts are loaded unchecked; only ok refuses an invalid one.
    setScanRxResumeDelay(store.entry(ScanRxResumeDelay));
    setScanTxResumeDelay(store.entry(ScanTxResumeDelay));
    setVoxCancel(store.position(VoxCancel));
    setVoxInhibitOnRx(store.position(VoxInhibitOnRx));
}

bool OptionFunctionsModel::ok()
{
    using namespace OptionEntry;
    // Both delays are checked before anything is written, so a refused OK leaves every stored
    // option as it was.
    if (!scanRxResumeDelayValid() || !scanTxResumeDelayValid()) {
        m_ui.ShowMessage(localized(m_state.LanguageMode,
                                   QStringLiteral("扫描恢复延时时间须为0到300的整数（秒）！"),
                                   QStringLiteral("The scan delay times must be whole numbers "
                                                  "from 0 to 300 (seconds)!")),
                         MessageStyle::OkOnly, QString());
        return false;
    }
    OptionSettings &store = m_state.stores.options;
    store.setPosition(PttIdMode, m_pttIdMode);
    store.setPosition(VoxFunction, m_voxFunction);
    store.setPosition(VoxGain, m_voxGain);
    store.setPosition(VoxDelay, m_voxDelay);
    store.setPosition(VoxTone, m_voxTone);
    store.setPosition(RogerBeep, m_rogerBeep);
    store.setPosition(PriorityMode, m_priorityMode);
    store.setPosition(PriorityChannel, m_priorityChannel);
    store.setPosition(RetraceTimeA, m_retraceTimeA);
    store.setPosition(RetraceTimeB, m_retraceTimeB);
    store.setPosition(ReturnChannel, m_returnChannel);
    store.setEntry(ScanRxResumeDelay, m_scanRxResumeDelay);
    store.setEntry(ScanTxResumeDelay, m_scanTxResumeDelay);
    store.setPosition(VoxCancel, m_voxCancel);
    store.setPosition(VoxInhibitOnRx, m_voxInhibitOnRx);
    emit stored();
    return true;
}
