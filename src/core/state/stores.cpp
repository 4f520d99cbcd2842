/*
 * Gives the optional function entries their starting texts; entries not listed start empty. Access
 * is limited to numbers 1..24, and array slot 0 is never used.
 */
#include "stores.h"

OptionSettings::OptionSettings()
{
    using namespace OptionEntry;
    for (int number :
         {PttIdMode, VoxFunction, VoxGain, VoxDelay, VoxTone, RogerBeep, PriorityChannel,
          RetraceTimeA, RetraceTimeB, ReturnChannel, VoxCancel, VoxInhibitOnRx})
        m_entries[size_t(number)] = QStringLiteral("1");
    m_entries[PriorityMode] = QStringLiteral("0");
    m_entries[BotCode] = QStringLiteral("1");
    m_entries[EotCode] = QStringLiteral("2");
}

QString OptionSettings::entry(int number) const
{
    // Numbers out of range read as empty text, which position() turns into 0.
    return (number >= 1 && number <= OptionEntry::Count) ? m_entries[size_t(number)] : QString();
}

void OptionSettings::setEntry(int number, const QString &text)
{
    if (number >= 1 && number <= OptionEntry::Count)
        m_entries[size_t(number)] = text;
}
