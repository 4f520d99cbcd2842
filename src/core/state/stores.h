#pragma once

#include <QString>
#include <array>

/// Entry numbers of `OptionSettings`. Every value is kept as decimal text.
namespace OptionEntry {
inline constexpr int PttIdMode = 4, VoxFunction = 6, VoxGain = 7, VoxDelay = 8, VoxTone = 9,
                     RogerBeep = 10, PriorityMode = 11, PriorityChannel = 12, RetraceTimeA = 13,
                     RetraceTimeB = 14, ReturnChannel = 15, IdCode = 16, BotCode = 17, EotCode = 18,
                     ScanRxResumeDelay = 19, ScanTxResumeDelay = 20, VoxCancel = 23,
                     VoxInhibitOnRx = 24;
inline constexpr int Count = 24;
} // namespace OptionEntry

/// The optional functions store: 24 numbered text entries (1..24).
class OptionSettings
{
public:
    OptionSettings();

    QString entry(int number) const;
    void setEntry(int number, const QString &text);

    /// An entry holding a list position or check state, as a number (0 for a non-number).
    int position(int number) const { return entry(number).toInt(); }
    void setPosition(int number, int value) { setEntry(number, QString::number(value)); }

private:
    std::array<QString, OptionEntry::Count + 1> m_entries;
};

/// The DTMF settings, decoded and encoded only.
struct DtmfSettings
{
    int DtmfRate = 0;
    int DtmfFirstDigitTime = 1;
    int DtmfFirstDigitDelay = 0; ///< milliseconds
    int DtmfStarHashTone = 1;
    int DtmfDKey = 1;
    int DtmfSideTone = 1;
    int DtmfGroupCode = 0; ///< 0 off, 1..6 for *, #, A, B, C, D
    int DtmfAutoResetTime = 0;
};

/// The eight DTMF code memories, up to 16 characters each.
using DtmfMemories = std::array<QString, 8>;
inline const DtmfMemories DefaultDtmfMemories = {
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};

/// One row of the test frequency table: texts in MHz with five decimals, or empty.
struct TestFrequency
{
    QString TestRxFrequency;
    QString TestTxFrequency;

    bool operator==(const TestFrequency &) const = default;
};
using TestFrequencies = std::array<TestFrequency, 16>;

/// The two lines of embedded text.
struct EmbeddedInfo
{
    QString EmbeddedLine1;
    QString EmbeddedLine2;
};

/// Every store behind the windows, with the values the program starts with.
struct Stores
{
    OptionSettings options;
    DtmfSettings dtmf;
    DtmfMemories dtmfMemories = DefaultDtmfMemories;
    TestFrequencies testFrequencies;
    EmbeddedInfo embedded;
    int KeyPf1 = 10;
    int KeyPf2 = 0;
    int PowerHighLevel = 208;
    int PowerLowLevel = 92;
};
