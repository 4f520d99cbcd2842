#pragma once

#include "band_settings.h"
#include "channel_table.h"
#include "stores.h"

/// What the program knows: the channel table and the program-wide values. Front ends and tests
/// share one instance; every rule of the program reads and writes it.
struct ProgramState
{
    ChannelTable channels;
    BandSelection band;
    FunctionSettings functions = DefaultFunctionSettings;
    Stores stores;
    int RadioBand = 0;    ///< band list position last reported by a radio
    int LanguageMode = 0; ///< 0 Simplified Chinese, 1 English, 2 Traditional Chinese
    int CurrentPort = 0;  ///< 1..20 for COM1..COM20, 0 for none
    bool CalibrationUnlocked = false;
};
