#pragma once

#include <QString>

/// Simplified-to-Traditional Chinese conversion of one text.
///
/// Characters that are not Simplified Chinese come back unchanged. The result always has as many
/// characters as the input: a conversion that would change the length (a phrase mapped to a
/// longer or shorter one) leaves the text as it was, so fixed-width texts and list positions keep
/// their shape. The conversion tables are loaded once, on the first call. When they cannot be
/// loaded, every text comes back unchanged.
QString ToTraditional(const QString &text);

/// True when the conversion tables could be loaded (loads them if needed).
bool traditionalConversionAvailable();
