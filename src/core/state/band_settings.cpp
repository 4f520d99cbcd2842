/*
 * Holds the band list texts and the function-setting table, answering out-of-range lookups with an
 * empty text or entry. adopt() takes a band's MHz limits from its list text.
 */
#include "band_settings.h"

namespace {
const char *const BandTexts[BandCount] = {"400-500MHz", "450-490MHz", "400-430MHz", "370-390MHz",
                                          "350-370MHz", "136-174MHz", "600-720MHz"};

const FunctionSettingInfo Settings[FunctionSetting::Count] = {
    {"Combo2", 3}, {"Combo3", 40}, {"Combo4", 11}, {"Combo9", 10}, {"Combo6", 2}, {"Combo7", 2},
};
} // namespace

QString bandText(int position)
{
    return (position >= 0 && position < BandCount) ? QLatin1String(BandTexts[position]) : QString();
}

BandLimits bandLimits(const QString &text)
{
    // Reads characters 0..2 and 4..6, so "350-370MHz" gives 350 and 370; a short or non-numeric
    // text gives 0 from toInt().
    return {text.mid(0, 3).toInt(), text.mid(4, 3).toInt()};
}

FunctionSettingInfo functionSettingInfo(int id)
{
    return (id >= 0 && id < FunctionSetting::Count) ? Settings[id] : FunctionSettingInfo{"", 0};
}

void BandSelection::adopt(int position)
{
    // An out-of-range position returns before any field changes, leaving the previous band and
    // limits in force.
    if (position < 0 || position >= BandCount)
        return;
    const BandLimits limits = bandLimits(bandText(position));
    Band = position;
    // Setting PreviousBand to the same position means the adopted band is also the one a later
    // change goes back to.
    PreviousBand = position;
    BandLow = limits.low;
    BandHigh = limits.high;
    BandChangeSilent = true;
}
