/*
 * Builds the key settings window's captions: the table's rows, then every function name as an Item
 * of Combo1 and again of Combo2, at matching positions.
 */
#include "key_settings_captions.h"

#include "caption_rows.h"
#include "key_settings_model.h"

namespace {
const CaptionRow Rows[] = {
    {Caption::WindowTitle, "", 0, u"键设定", u"Keys Set"},
    {Caption::Text, "Command1", 0, u"确定", u"OK"},
    {Caption::Text, "Command2", 0, u"取消", u"Cancel"},
};
} // namespace

QList<Caption> keySettingsCaptions(int languageMode)
{
    QList<Caption> captions = captionsFrom(Rows, languageMode);
    // No table rows means no list items either.
    if (captions.isEmpty())
        return captions;
    const QStringList names = KeySettingsModel::functionNames(languageMode);
    for (const char *list : {"Combo1", "Combo2"})
        for (int i = 0; i < names.size(); ++i)
            captions.append({Caption::Item, QString::fromLatin1(list), i, names[i]});
    return captions;
}
