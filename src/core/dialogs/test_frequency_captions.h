#pragma once

#include "lang/captions.h"

/// The texts of the test frequency window `Form4` for `languageMode` 0 (Simplified) or 1
/// (English), in the order they are written; other modes give an empty list. Its title
/// "测试频率" stays in every language and is not in the table.
QList<Caption> testFrequencyCaptions(int languageMode);
