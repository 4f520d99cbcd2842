#pragma once

#include "lang/captions.h"

/// The texts of the key settings window `Form6` for `languageMode` 0 (Simplified) or 1
/// (English), in the order they are written: title, buttons, then the function names of both key
/// lists (`KeySettingsModel::functionNames`). Other modes give an empty list. The key labels
/// "PF1" and "PF2" are the same in every language and are not in the table.
QList<Caption> keySettingsCaptions(int languageMode);
