#pragma once

#include "lang/captions.h"

/// The texts of the power calibration window `Form2` for `languageMode` 0 (Simplified) or 1
/// (English), in the order they are written; other modes give an empty list. Its title "Debug"
/// is the same in every language and is not in the table.
QList<Caption> calibrationCaptions(int languageMode);
