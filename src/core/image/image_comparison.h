#pragma once

#include "memory_image.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

/// What one memory image holds that another does not, told as the user reads it: the radio's
/// contents against what a write would leave, or one channel data file against another.
namespace ImageComparison {

/// The bytes a comparison looks at.
enum class Scope {
    WriteWalk,                ///< what a write sends: 0x000..0x33F except 0x170..0x1A7
    WriteWalkWithCalibration, ///< what a write sends while calibration is unlocked: also
                              ///< 0x170..0x17F
    WholeImage,               ///< every byte of 0x000..0x33F
};

/// The image byte ranges [first, end) that `scope` covers, in ascending order.
QList<std::pair<int, int>> ranges(Scope scope);

/// One thing that differs.
struct Difference
{
    enum class Kind {
        Band,          ///< the band code (held twice in the image; one row for both)
        Channel,       ///< one field of one channel record, or its scan list bit
        Setting,       ///< a numeric setting of `RadioSettings::settings()`
        Text,          ///< a text of `RadioSettings::textSettings()`
        TestFrequency, ///< the receive or transmit frequency of one test frequency row
        Other,         ///< bytes no setting explains: password, filler, calibration, unknown bits
    };
    Kind kind;
    /// 1..16: the channel of a Channel difference, the row of a TestFrequency one; 0 otherwise.
    int channel = 0;
    /// What differs, as a stable key: "Channel" for a channel emptied or filled (its values are
    /// its receive and transmit frequencies, "446.00625 / 446.00625"), a channel field
    /// ("RxFrequency", "RxTone", "TxFrequency",
    /// "TxTone", "Power", "BusyLockout", "Bandwidth", "ScanAdd"), a `RadioSettings` key ("Band",
    /// "VoxGain", "DtmfMemories 3" for the third DTMF memory), "TestRxFrequency" or
    /// "TestTxFrequency", or for Other the radio address of the first differing byte ("0x01C0").
    QString item;
    /// The value in the first image as the user reads it, in English where it is a word ("High",
    /// "Off"); "" is an empty field or no value. Other differences give the bytes in hex
    /// ("FF FF"); a setting byte the program would not take gives its hex value ("0xFF").
    QString before;
    /// The value in the second image.
    QString after;
    /// The second image loses something the first held: a field of a channel in use, a test
    /// frequency row in use, any setting, text, band or other byte, unless the first image has
    /// it erased (every byte 0xFF).
    bool loses = false;

    friend bool operator==(const Difference &, const Difference &) = default;
};

/// How `after` differs from `before` within `scope`, in the order band, channels 1..16 (each in
/// the order of the grid's columns), settings, texts, test frequencies, other bytes. Images may
/// be of any length: a byte past an image's end counts as 0xFF. Every byte of the scope that
/// differs is reported by some difference.
QList<Difference> compare(const MemoryImage &before, const MemoryImage &after, Scope scope);

/// True when one of `differences` loses something.
bool losesSomething(const QList<Difference> &differences);

/// The differences for showing: three column headings (item, before, after) and one row per
/// difference.
struct Table
{
    QStringList headings;
    QList<QStringList> rows;
};
/// `differences` as a table in `languageMode` 0 (Simplified Chinese) or 1 (English). Mode 2
/// (Traditional) gives the Simplified texts, which the caller converts with the rest of its
/// window.
Table table(const QList<Difference> &differences, int languageMode);

/// The first radio address within `scope` at which `readBack` differs from `written`, -1 when
/// none does; how a write is verified. Bytes past an image's end count as 0xFF.
int firstDifference(const MemoryImage &written, const MemoryImage &readBack, Scope scope);

} // namespace ImageComparison
