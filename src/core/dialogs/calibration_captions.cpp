/*
 * Supplies the power calibration window's captions in Simplified Chinese or English through
 * captionsFrom.
 */
#include "calibration_captions.h"

#include "caption_rows.h"

namespace {
// Each row writes a control's Text at index 0; Label3 and Label6 share one text, as do Label7 and
// Label8.
const CaptionRow Rows[] = {
    {Caption::Text, "Frame1", 0, u"发射高功率", u"TX-Hight Power"},
    {Caption::Text, "Frame2", 0, u"发射低功率", u"TX-Low Power"},
    {Caption::Text, "Label3", 0, u"最小", u"Low"},
    {Caption::Text, "Label6", 0, u"最小", u"Low"},
    {Caption::Text, "Label7", 0, u"最大", u"Hight"},
    {Caption::Text, "Label8", 0, u"最大", u"Hight"},
    {Caption::Text, "Command1", 0, u"确定", u"OK"},
};
} // namespace

QList<Caption> calibrationCaptions(int languageMode)
{
    return captionsFrom(Rows, languageMode);
}
