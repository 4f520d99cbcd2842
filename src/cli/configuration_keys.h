#pragma once

#include "app/band_settings.h"
#include "app/channel_table.h"
#include "image/memory_layout.h"
#include "image/stores.h"

// The keys of the JSON configuration, shared by `dump`, which writes them in the order listed
// here, and `build`, which reads them with the value ranges given here.

namespace ConfigurationKeys {

/// The function settings, in FunctionSetting order. Their highest value is the last entry of
/// their list; TxTimeout alone may also have no entry selected (-1), as the radio stores it.
inline constexpr const char *Functions[FunctionSetting::Count] = {
    "VoicePrompt", "TxTimeout", "TimeoutPreAlert", "SquelchLevel", "BatterySave", "Beep"};

inline constexpr int lowestFunctionValue(int id)
{
    return id == FunctionSetting::TxTimeout ? -1 : 0;
}

/// Channel cells of columns 1..8; also the CSV headings after "Channel".
inline constexpr const char *ChannelCells[8] = {"RxFrequency", "RxTone", "TxFrequency",
                                                "TxTone",      "Power",  "BusyLockout",
                                                "Bandwidth",   "ScanAdd"};

inline const char *channelCell(int column)
{
    return ChannelCells[column - Column::RxFrequency];
}

/// An option store entry holding a list position 0..high.
struct OptionPosition
{
    const char *key;
    int entry;
    int high;
};

inline constexpr OptionPosition OptionPositions[] = {
    {"PttIdMode", OptionEntry::PttIdMode, 2},
    {"VoxFunction", OptionEntry::VoxFunction, 1},
    {"VoxGain", OptionEntry::VoxGain, 10},
    {"VoxDelay", OptionEntry::VoxDelay, 5},
    {"VoxTone", OptionEntry::VoxTone, 1},
    {"RogerBeep", OptionEntry::RogerBeep, 1},
    {"PriorityMode", OptionEntry::PriorityMode, 2},
    {"PriorityChannel", OptionEntry::PriorityChannel, 15},
    {"RetraceTimeA", OptionEntry::RetraceTimeA, 91},
    {"RetraceTimeB", OptionEntry::RetraceTimeB, 91},
    {"ReturnChannel", OptionEntry::ReturnChannel, 3},
    {"VoxCancel", OptionEntry::VoxCancel, 1},
    {"VoxInhibitOnRx", OptionEntry::VoxInhibitOnRx, 1},
};

/// An option store entry holding text. A field of the radio takes at most `bytes` characters,
/// one byte each; the resume delays are numbers typed as text and take any text.
struct OptionText
{
    const char *key;
    int entry;
    int bytes; ///< 0 for any text
};

inline constexpr OptionText OptionTexts[] = {
    {"ScanRxResumeDelay", OptionEntry::ScanRxResumeDelay, 0},
    {"ScanTxResumeDelay", OptionEntry::ScanTxResumeDelay, 0},
    {"IdCode", OptionEntry::IdCode, Layout::IdCodeBytes},
    {"BotCode", OptionEntry::BotCode, Layout::SignalCodeBytes},
    {"EotCode", OptionEntry::EotCode, Layout::SignalCodeBytes},
};

struct DtmfField
{
    const char *key;
    int DtmfSettings::*value;
    int high;
};

inline constexpr DtmfField DtmfFields[] = {
    {"DtmfRate", &DtmfSettings::DtmfRate, 3},
    {"DtmfFirstDigitTime", &DtmfSettings::DtmfFirstDigitTime, 3},
    {"DtmfFirstDigitDelay", &DtmfSettings::DtmfFirstDigitDelay, 1000},
    {"DtmfStarHashTone", &DtmfSettings::DtmfStarHashTone, 3},
    {"DtmfDKey", &DtmfSettings::DtmfDKey, 16},
    {"DtmfSideTone", &DtmfSettings::DtmfSideTone, 1},
    {"DtmfGroupCode", &DtmfSettings::DtmfGroupCode, 9},
    {"DtmfAutoResetTime", &DtmfSettings::DtmfAutoResetTime, 15},
};

/// The settings written after everything else, at the end of the document.
struct StoreField
{
    const char *key;
    int Stores::*value;
    int high;
};

inline constexpr StoreField TrailingFields[] = {
    {"KeyPf1", &Stores::KeyPf1, 11},
    {"KeyPf2", &Stores::KeyPf2, 11},
    {"PowerHighLevel", &Stores::PowerHighLevel, 255},
    {"PowerLowLevel", &Stores::PowerLowLevel, 255},
};

inline constexpr const char *TestFrequencyCells[2] = {"TestRxFrequency", "TestTxFrequency"};
inline constexpr const char *EmbeddedLines[2] = {"EmbeddedLine1", "EmbeddedLine2"};

} // namespace ConfigurationKeys
