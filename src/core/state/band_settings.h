#pragma once

#include <QString>
#include <array>

/// The radio bands of the band list `Combo1`, by list position.
inline constexpr int BandCount = 7;

/// Text of band `position` ("400-500MHz"); empty outside 0..6.
QString bandText(int position);

/// The limits of a band in MHz, read from its list text: the number in characters 1..3 and the
/// number in characters 5..7 ("136-174MHz" gives 136 and 174).
struct BandLimits
{
    int low = 0;
    int high = 0;
};
BandLimits bandLimits(const QString &text);

/// The band selection of the main window.
struct BandSelection
{
    int Band = 0;                  ///< list position 0..6
    int BandLow = 400;             ///< MHz, lowest frequency accepted
    int BandHigh = 500;            ///< MHz, first frequency refused
    int PreviousBand = 0;          ///< the band in force before the user's change
    bool BandChangeSilent = false; ///< a selection made now neither asks nor clears

    /// Whether a frequency in units of 10 Hz lies in the band: from BandLow up to, not
    /// including, BandHigh.
    bool accepts(qint64 units) const
    {
        constexpr qint64 unitsPerMHz = 100000;
        return units >= BandLow * unitsPerMHz && units < BandHigh * unitsPerMHz;
    }

    /// Takes band `position` (0..6) as the one a radio or a file holds: no question, the channels
    /// stay, and the next change by code asks nothing either. Other positions change nothing.
    void adopt(int position);
};

/// The six function settings of the main window, as list positions (-1 for no selection).
namespace FunctionSetting {
enum Id : int { VoicePrompt, TxTimeout, TimeoutPreAlert, SquelchLevel, BatterySave, Beep, Count };
}

struct FunctionSettingInfo
{
    const char *control; ///< objectName of its list
    int entries;         ///< number of list entries
};

/// The list control and entry count of each function setting.
FunctionSettingInfo functionSettingInfo(int id);

/// Start-up values: every function setting at list position 1.
using FunctionSettings = std::array<int, FunctionSetting::Count>;
inline constexpr FunctionSettings DefaultFunctionSettings = {1, 1, 1, 1, 1, 1};
