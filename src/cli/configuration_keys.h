#pragma once

#include "image/radio_settings.h"
#include "state/channel_table.h"

// The keys of the JSON configuration that are not settings of the radio's memory (those come
// from RadioSettings), shared by `dump`, which writes them, and `build`, which reads them.

namespace ConfigurationKeys {

/// Channel cells of columns 1..8; also the CSV headings after "Channel".
inline constexpr const char *ChannelCells[8] = {"RxFrequency", "RxTone", "TxFrequency",
                                                "TxTone",      "Power",  "BusyLockout",
                                                "Bandwidth",   "ScanAdd"};

inline const char *channelCell(int column)
{
    return ChannelCells[column - Column::RxFrequency];
}

inline constexpr const char *TestFrequencyCells[2] = {"TestRxFrequency", "TestTxFrequency"};

/// The object or array of the document that holds a group of settings; empty for the top level.
inline const char *groupKey(RadioSettings::Group group)
{
    switch (group) {
    case RadioSettings::Group::Options:
        return "OptionSettings";
    case RadioSettings::Group::Dtmf:
        return "DtmfSettings";
    case RadioSettings::Group::Embedded:
        return "EmbeddedInfo";
    case RadioSettings::Group::DtmfMemories:
        return "DtmfMemories";
    case RadioSettings::Group::Main:
    case RadioSettings::Group::Stores:
        break;
    }
    return "";
}

} // namespace ConfigurationKeys
