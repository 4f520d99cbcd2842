#pragma once

#include "lang/captions.h"

/// The texts of the optional functions window `Form5` for `languageMode` 0 (Simplified) or 1
/// (English), in the order they are written; other modes give an empty list. The retrace time
/// lists `Combo13` and `Combo14` get all their items from `OptionFunctionsModel::retraceTimeItems`.
/// Not in the table, the same in every language: the frame "VOX", the delay list `Combo8`, the
/// channel list `Combo12` and the gain levels 1..10 of `Combo7`.
QList<Caption> optionFunctionsCaptions(int languageMode);
