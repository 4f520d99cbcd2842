/*
 * Supplies the embedded information window's title and button captions in Simplified Chinese or
 * English through captionsFrom.
 */
#include "embedded_info_captions.h"

#include "caption_rows.h"

namespace {
const CaptionRow Rows[] = {
    {Caption::WindowTitle, "", 0, u"嵌入信息", u"Embedded Information"},
    {Caption::Text, "Command1", 0, u"确定", u"OK"},
    {Caption::Text, "Command2", 0, u"取消", u"Cancel"},
};
} // namespace

QList<Caption> embeddedInfoCaptions(int languageMode)
{
    return captionsFrom(Rows, languageMode);
}
