/*
 * Builds the optional functions window's captions in three parts. First comes the Head table
 * (title, labels, buttons and the fixed list items), then the generated retrace times for Combo13
 * and Combo14, then the Tail table of Combo15. The middle part is one item list added twice, so
 * both retrace lists hold identical entries at identical positions.
 */
#include "option_functions_captions.h"

#include "caption_rows.h"
#include "option_functions_model.h"

namespace {
// Rows are written in this order; Combo6, Combo9 and Combo10 share the same Off/On pair at
// positions 0 and 1.
const CaptionRow Head[] = {
    {Caption::WindowTitle, "", 0, u"可选功能", u"Optional Function"},
    {Caption::Text, "Frame2", 0, u"扫描", u"Scan"},
    {Caption::Text, "Check3", 0, u"取消操作", u"Cancel operation"},
    {Caption::Text, "Check4", 0, u"接收时禁止VOX", u"Received banned VOX"},
    {Caption::Text, "Label8", 0, u"VOX功能", u"VOX Function"},
    {Caption::Text, "Label10", 0, u"VOX增益电平", u"VOX GBIN"},
    {Caption::Text, "Label9", 0, u"VOX延迟时间", u"VOX Delay time"},
    {Caption::Text, "Label7", 0, u"VOX可进行音调", u"VOX volume control"},
    {Caption::Text, "Label4", 0, u"PTT ID", u"PTT ID"},
    {Caption::Text, "Label11", 0, u"发射结束提示音", u"Launch end prompt"},
    {Caption::Text, "Label14", 0, u"优先", u"Priority"},
    {Caption::Text, "Label15", 0, u"优先信道", u"Preferred channel"},
    {Caption::Text, "Label17", 0, u"回扫时间A", u"Retrace Time A"},
    {Caption::Text, "Label16", 0, u"回扫时间B", u"Retrace Time B"},
    {Caption::Text, "Label18", 0, u"返回信道", u"Return channel"},
    {Caption::Text, "Label19", 0, u"扫描接收恢复延时时间(秒)", u"Scan receive delay time(S)"},
    {Caption::Text, "Label20", 0, u"扫描发射恢复延时时间(秒)", u"Scan launch delay time(S)"},
    {Caption::Text, "Command1", 0, u"确定", u"OK"},
    {Caption::Text, "Command2", 0, u"取消", u"Cancel"},
    {Caption::Item, "Combo4", 0, u"发射开始", u"Launch Start"},
    {Caption::Item, "Combo4", 1, u"发射结束", u"Launch End"},
    {Caption::Item, "Combo4", 2, u"两者", u"Both"},
    {Caption::Item, "Combo6", 0, u"禁止", u"Off"},
    {Caption::Item, "Combo6", 1, u"使能", u"On"},
    {Caption::Item, "Combo7", 0, u"关闭", u"Off"},
    {Caption::Item, "Combo9", 0, u"禁止", u"Off"},
    {Caption::Item, "Combo9", 1, u"使能", u"On"},
    {Caption::Item, "Combo10", 0, u"禁止", u"Off"},
    {Caption::Item, "Combo10", 1, u"使能", u"On"},
    {Caption::Item, "Combo11", 0, u"无", u"No"},
    {Caption::Item, "Combo11", 1, u"固定", u"Fixed"},
    {Caption::Item, "Combo11", 2, u"选定", u"Selected"},
};

// Kept apart from Head so that Combo15's items come after the retrace time items in the written
// order.
const CaptionRow Tail[] = {
    {Caption::Item, "Combo15", 0, u"选定", u"Selected"},
    {Caption::Item, "Combo15", 1, u"选定+当前", u"Selected+Current"},
    {Caption::Item, "Combo15", 2, u"优先", u"priority"},
    {Caption::Item, "Combo15", 3, u"优先+当前", u"priority+Current"},
};
} // namespace

QList<Caption> optionFunctionsCaptions(int languageMode)
{
    QList<Caption> captions = captionsFrom(Head, languageMode);
    // Nothing from Head means nothing at all: neither the retrace items nor Tail are added.
    if (captions.isEmpty())
        return captions;
    // These are 92 items, with position 0 being none, then 0.50 S to 5.00 S; only the first
    // depends on the language.
    const QStringList retraceTimes = OptionFunctionsModel::retraceTimeItems(languageMode);
    for (const char *list : {"Combo13", "Combo14"})
        for (int i = 0; i < retraceTimes.size(); ++i)
            captions.append({Caption::Item, QString::fromLatin1(list), i, retraceTimes[i]});
    return captions + captionsFrom(Tail, languageMode);
}
