#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

/// The tone list of the tone editor: the no-tone entry `offText`, the 50 CTCSS tones, the 105 DCS
/// codes with normal polarity and the same codes inverted; 261 entries.
QStringList toneList(const QString &offText);

inline constexpr int ToneListSize = 261;

/// The key filter of the tone editor: digits, the point, Backspace and the letters D, N and I pass,
/// lower-case letters as upper case. Gives nothing for a key that is dropped.
std::optional<QChar> filterToneKey(QChar key);

/// The text a tone cell gets when the tone editor is left with `typed` in it, or nothing when the
/// cell keeps its text. `offText` is the no-tone entry of the current language.
///
/// A CTCSS value from 67 to 254.1 Hz is written with one decimal; a DCS entry "D", a number, "N" or
/// "I" gets a three-digit code (padded with zeros, cut to 777, long codes without their leading
/// zeros) when those digits are octal. Anything else, the no-tone entry included, leaves the cell
/// alone.
std::optional<QString> normalizeToneEntry(const QString &typed, const QString &offText);
