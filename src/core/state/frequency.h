#pragma once

#include <QString>
#include <optional>

/// Frequencies are handled in whole units of 10 Hz (the radio's resolution), so that a value on a
/// channel step grid stays exactly on it. 435.00625 MHz is 43500625 units.
using FrequencyUnits = qint64;

inline constexpr FrequencyUnits UnitsPerMHz = 100000;

/// Parses a frequency text in MHz ("435.00625", "435", ".5") into units of 10 Hz. Decimals beyond
/// the fifth are rounded half up. Gives nothing for a text that is not a plain decimal number, nor
/// for a number of more than 100000000 MHz.
std::optional<FrequencyUnits> parseFrequency(const QString &text);

/// Whether `text` is a plain decimal number (digits with at most one point, at least one digit),
/// however large.
bool isPlainDecimal(const QString &text);

/// Formats units of 10 Hz as MHz with exactly five decimals ("435.00625").
QString formatFrequency(FrequencyUnits units);

/// Rounds a frequency down to the nearer of the 5 kHz and 6.25 kHz channel grids below it; on equal
/// distances the 6.25 kHz grid wins. A frequency on either grid is returned unchanged.
FrequencyUnits RoundToChannelStep(FrequencyUnits units);

/// The same on a text with five decimals, giving a text with five decimals. A text that is not a
/// frequency comes back unchanged.
QString RoundToChannelStep(const QString &text);

/// The remainder of `value` divided by `step` (both in MHz), that is what lies above the last
/// multiple of `step` at or below `value`. Computed on the 10 Hz grid, so `value - remainder` is
/// exactly a multiple of the step for steps that are whole multiples of 10 Hz.
double FrequencyRemainder(double step, double value);
