#pragma once

#include "lang/captions.h"

/// The texts of the embedded information window `Form7` for `languageMode` 0 (Simplified) or 1
/// (English), in the order they are written; other modes give an empty list. The hint under the
/// boxes is the model's (`EmbeddedInfoModel::hint`).
QList<Caption> embeddedInfoCaptions(int languageMode);
