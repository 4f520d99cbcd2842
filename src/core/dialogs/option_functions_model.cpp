#include "option_functions_model.h"

#include "lang/user_interaction.h"
#include "state/program_state.h"

OptionFunctionsModel::OptionFunctionsModel(ProgramState &state, UserInteraction &ui,
                                           QObject *parent)
    : QObject(parent), m_state(state), m_ui(ui)
{}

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

void OptionFunctionsModel::checkPriorityMode()
{
    if (m_priorityMode != 1)
        return;
    const ChannelTable &channels = m_state.channels;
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
    setPriorityMode(0);
}

void OptionFunctionsModel::checkPriorityChannel()
{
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
    setPriorityMode(store.position(PriorityMode));
    setPriorityChannel(store.position(PriorityChannel));
    setRetraceTimeA(store.position(RetraceTimeA));
    setRetraceTimeB(store.position(RetraceTimeB));
    setReturnChannel(store.position(ReturnChannel));
    setScanRxResumeDelay(store.entry(ScanRxResumeDelay));
    setScanTxResumeDelay(store.entry(ScanTxResumeDelay));
    setVoxCancel(store.position(VoxCancel));
    setVoxInhibitOnRx(store.position(VoxInhibitOnRx));
}

void OptionFunctionsModel::ok()
{
    using namespace OptionEntry;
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
}
