/*
 * Supplies the test frequency window's captions from one fixed table: the three grid headings for
 * row 0 of mfgrid1, then the OK and Cancel buttons.
 */
#include "test_frequency_captions.h"

#include "caption_rows.h"

namespace {
const CaptionRow Rows[] = {
    {Caption::Heading, "mfgrid1", 0, u"频道", u"Channel"},
    {Caption::Heading, "mfgrid1", 1, u"接收频率", u"RX Frequency"},
    {Caption::Heading, "mfgrid1", 2, u"发射频率", u"TX Frequency"},
    {Caption::Text, "Command1", 0, u"确定", u"OK"},
    {Caption::Text, "Command2", 0, u"取消", u"Cancel"},
};
} // namespace

QList<Caption> testFrequencyCaptions(int languageMode)
{
    return captionsFrom(Rows, languageMode);
}
