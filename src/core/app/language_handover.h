#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

/// The one-time hand-over of the language: an installer or a dealer's script may leave the value
/// `Languages` ("english" or "chinesetrad") under a key named after the program. The program
/// reads it once at start-up, in place of the remembered language, and deletes it.
///
/// On Windows the key is HKEY_CURRENT_USER\KP-7Z in the registry; elsewhere it is the INI file
/// KP-7Z.ini in the user's configuration folder (~/.config/KP-7Z.ini on Linux).
std::unique_ptr<QSettings> languageHandoverSettings();

/// The text of a hand-over value as the registry would give it: a string up to its first NUL
/// character; binary data of at most four bytes as the decimal text of its low 16 bits taken as
/// a signed number; anything else as the empty text.
QString handoverText(const QVariant &value);

/// `LanguageMode` at start-up: decided by the hand-over value when it holds text (1 for
/// "english", 2 for "chinesetrad", 0 for any other text, compared exactly), which is then
/// deleted; otherwise `fallback`, the language remembered in the parameter file, and an empty
/// value stays where it is.
int LoadLanguage(QSettings &settings, int fallback);
