/*
 * Converts frequency texts in MHz to and from whole 10 Hz units, and does channel-step arithmetic
 * on those units. parseFrequency and formatFrequency are the two ends of that conversion. The text
 * form of RoundToChannelStep parses, rounds the units, then formats them again. FrequencyRemainder
 * takes doubles but snaps to the unit grid whenever the step is a whole number of units.
 */
#include "frequency.h"

#include <cmath>

std::optional<FrequencyUnits> parseFrequency(const QString &text)
{
    FrequencyUnits whole = 0;
    FrequencyUnits fraction = 0;
    int decimals = 0;
    bool roundUp = false;
    bool seenPoint = false;
    bool seenDigit = false;
    for (QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        // isDigit also accepts non-ASCII digits, so the upper bound keeps only '0'..'9'.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        seenDigit = true;
        const int digit = c.unicode() - '0';
        if (!seenPoint) {
            whole = whole * 10 + digit;
            // The limit is checked after every digit, so the value cannot overflow. 100000000 MHz
            // times 100000 units is 1e13, which fits in qint64.
            if (whole > 100000000)
                return std::nullopt;
        } else if (decimals < 5) {
            fraction = fraction * 10 + digit;
            ++decimals;
        } else if (decimals == 5) {
            // Only the sixth decimal decides rounding, and later digits are ignored. "435.006255"
            // gives 43500626 units, while "0.0000049" rounds down because its sixth digit is 4.
            roundUp = digit >= 5;
            ++decimals;
        }
    }
    // An empty text or a lone "." gives nothing.
    if (!seenDigit)
        return std::nullopt;
    // Short fractions are padded: "435.5" has fraction 5 with one decimal, which becomes 50000,
    // giving 43550000 units.
    for (; decimals < 5; ++decimals)
        fraction *= 10;
    return whole * UnitsPerMHz + fraction + (roundUp ? 1 : 0);
}

bool isPlainDecimal(const QString &text)
{
    bool seenPoint = false;
    bool seenDigit = false;
    for (QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (seenPoint)
                return false;
            seenPoint = true;
        } else if (c.unicode() >= '0' && c.unicode() <= '9') {
            seenDigit = true;
        } else {
            return false;
        }
    }
    return seenDigit;
}

QString formatFrequency(FrequencyUnits units)
{
    return QStringLiteral("%1.%2")
        .arg(units / UnitsPerMHz)
        .arg(units % UnitsPerMHz, 5, 10, QLatin1Char('0'));
}

FrequencyUnits RoundToChannelStep(FrequencyUnits units)
{
    // Both steps divide 100 kHz, so only the part below 100 kHz matters.
    const FrequencyUnits below100k = units % 10000;
    // 500 units is 5 kHz and 625 units is 6.25 kHz. For 435.007 MHz, below100k is 700, r5 is 200
    // and r6 is 75, so the result is 43500625 units (435.00625 MHz).
    const FrequencyUnits r5 = below100k % 500;
    const FrequencyUnits r6 = below100k % 625;
    if (r5 == 0 || r6 == 0)
        return units;
    return units - (r6 <= r5 ? r6 : r5);
}

QString RoundToChannelStep(const QString &text)
{
    const std::optional<FrequencyUnits> units = parseFrequency(text);
    return units ? formatFrequency(RoundToChannelStep(*units)) : text;
}

double FrequencyRemainder(double step, double value)
{
    if (value < step)
        return value;
    const double stepUnits = step * UnitsPerMHz;
    const FrequencyUnits wholeStep = std::llround(stepUnits);
    // A step that is not a whole number of 10 Hz units falls back to plain fmod.
    if (wholeStep <= 0 || std::abs(stepUnits - double(wholeStep)) > 1e-6)
        return std::fmod(value, step);
    // A tiny allowance keeps values that are meant to lie on the 10 Hz grid from falling just
    // below it through binary rounding.
    const auto units = FrequencyUnits(std::floor(value * UnitsPerMHz + 1e-6));
    // With step 0.0125 MHz (1250 units) and value 435.01 MHz, units is 43501000 and grid is
    // 43500000, leaving a remainder of 0.01.
    const FrequencyUnits grid = units - units % wholeStep;
    const double remainder = value - double(grid) / UnitsPerMHz;
    // The allowance can put grid just above value, and that tiny negative result is clamped to 0.
    return remainder < 0 ? 0 : remainder;
}
