/*
 * Implements the auxiliary windows' presentation models as holders that emit changed on updates.
 * OptionFunctionsModel also enforces the priority-channel rules against the channel table and asks
 * the user through UserInteraction. DialogModels::loadFrom fills every model from the stores in
 * one pass.
 */
#include "dialog_models.h"

#include "app/channel_table.h"
#include "lang/user_interaction.h"

OptionFunctionsModel::OptionFunctionsModel(const ChannelTable &channels, UserInteraction &ui,
                                           QObject *parent)
    : QObject(parent), m_channels(channels), m_ui(ui)
{
    // Seeds every list number in Lists with entry 0, so list() and setList() know exactly these
    // numbers; any other number reads as -1 and is ignored by setList.
    for (const auto &[number, entry] : Lists)
        m_lists[number] = 0;
}

int OptionFunctionsModel::list(int number) const
{
    const auto found = m_lists.find(number);
    return found == m_lists.end() ? -1 : found->second;
}

void OptionFunctionsModel::setList(int number, int index)
{
    const auto found = m_lists.find(number);
    // An unchanged selection returns before the checks, so the priority rules run only on a real
    // change.
    if (found == m_lists.end() || found->second == index)
        return;
    found->second = index;
    emit changed();
    if (number == 11)
        checkPriorityMode();
    else if (number == 12)
        checkPriorityChannel();
}

void OptionFunctionsModel::checkPriorityMode()
{
    // List 11 at entry 1 needs a channel in use; list 12 holds the channel number minus one.
    if (list(11) != 1)
        return;
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        if (m_channels.isInUse(channel)) {
            // The first channel in use is picked. If channel 3 is first, LastPriorityChannel
            // becomes 3 and list 12 becomes entry 2. The nested channel check then passes because
            // that channel is in use.
            LastPriorityChannel = channel;
            setList(12, channel - 1);
            return;
        }
    }
    // These two messages exist in Simplified Chinese only.
    m_ui.ShowMessage(QStringLiteral("当设定为‘固定’时信道不可为空，请重设！"), MessageStyle::OkOnly,
                     QStringLiteral("提示"));
    // The nested setList re-enters checkPriorityMode, which returns at once because list 11 is now
    // 0.
    setList(11, 0);
}

void OptionFunctionsModel::checkPriorityChannel()
{
    if (list(11) != 1 || m_channels.isInUse(list(12) + 1))
        return;
    m_ui.ShowMessage(QStringLiteral("不可选择空信道，请重新选择！"), MessageStyle::OkOnly,
                     QString());
    // Falls back to the channel last picked by checkPriorityMode.
    setList(12, LastPriorityChannel - 1);
}

void OptionFunctionsModel::setCheck(int number, int state)
{
    // Any number other than 3 addresses the fourth check box; setText likewise treats any number
    // other than 5 as box 6.
    int &check = number == 3 ? m_check3 : m_check4;
    if (check != state) {
        check = state;
        emit changed();
    }
}

void OptionFunctionsModel::setText(int number, const QString &text)
{
    QString &box = number == 5 ? m_text5 : m_text6;
    if (box != text) {
        box = text;
        emit changed();
    }
}

void OptionFunctionsModel::loadFrom(const OptionSettings &store)
{
    // Lists orders list 11 before list 12. The mode check may therefore pick a channel before list
    // 12 gets its stored value, and setting that value then runs the channel check.
    for (const auto &[number, entry] : Lists)
        setList(number, store.position(entry));
    setText(5, store.entry(OptionEntry::ScanRxResumeDelay));
    setText(6, store.entry(OptionEntry::ScanTxResumeDelay));
    setCheck(3, store.position(OptionEntry::VoxCancel));
    setCheck(4, store.position(OptionEntry::VoxInhibitOnRx));
}

void OptionFunctionsModel::storeTo(OptionSettings &store) const
{
    for (const auto &[number, entry] : Lists)
        store.setPosition(entry, list(number));
    store.setEntry(OptionEntry::ScanRxResumeDelay, m_text5);
    store.setEntry(OptionEntry::ScanTxResumeDelay, m_text6);
    store.setPosition(OptionEntry::VoxCancel, m_check3);
    store.setPosition(OptionEntry::VoxInhibitOnRx, m_check4);
}

void KeySettingsModel::setList(int key, int index)
{
    if (key < 0 || key > 1 || lists[size_t(key)] == index)
        return;
    lists[size_t(key)] = index;
    emit changed();
}

void KeySettingsModel::loadFrom(int keyPf1, int keyPf2)
{
    // A stored 12, for instance, shows as entry 1.
    setList(0, (keyPf1 >= 0 && keyPf1 <= 11) ? keyPf1 : 1);
    setList(1, (keyPf2 >= 0 && keyPf2 <= 11) ? keyPf2 : 1);
}

void EmbeddedInfoModel::setTexts(const QString &line1, const QString &line2)
{
    text1 = line1;
    text2 = line2;
    emit changed();
}

void TestFrequencyModel::setRow(int row, const TestFrequency &texts)
{
    // Rows 1..16 map to cells 0..15; other rows are ignored.
    if (row < 1 || row > 16)
        return;
    cells[size_t(row - 1)] = texts;
    emit changed();
}

void CalibrationModel::setHigh(int value)
{
    slider1 = value;
    lblpower1 = QString::number(value);
    emit changed();
}

void CalibrationModel::setLow(int value)
{
    slider3 = value;
    lblpower3 = QString::number(value);
    emit changed();
}

void DialogModels::loadFrom(const Stores &stores, bool calibrationUnlocked)
{
    options.loadFrom(stores.options);
    keys.loadFrom(stores.KeyPf1, stores.KeyPf2);
    embedded.setTexts(stores.embedded.EmbeddedLine1, stores.embedded.EmbeddedLine2);
    for (int row = 1; row <= 16; ++row)
        testFrequencies.setRow(row, stores.testFrequencies[size_t(row - 1)]);
    // Assigned directly, so this emits no changed; the setHigh and setLow calls that follow do.
    calibration.slidersEnabled = calibrationUnlocked;
    calibration.setHigh(stores.PowerHighLevel);
    calibration.setLow(stores.PowerLowLevel);
}
