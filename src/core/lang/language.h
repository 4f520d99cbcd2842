#pragma once

#include <QString>

/// The languages of the user interface, as `LanguageMode` holds them.
namespace Language {
enum : int { Simplified = 0, English = 1, Traditional = 2 };
}

/// Picks the text shown for `languageMode`: the Simplified text for 0, the English text for 1,
/// the Simplified text converted to Traditional Chinese for 2.
QString localized(int languageMode, const QString &simplified, const QString &english);
