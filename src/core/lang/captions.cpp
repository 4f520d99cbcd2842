/*
 * Builds the main window's captions for Simplified or English from a fixed table, then appends
 * generated list items for the time-out, pre-alert and squelch lists. choiceLists reuses those
 * captions to pick out the tone list's no-tone text and the two entries of each of columns 5 to 8.
 * Because form1Captions has no Traditional table, choiceLists reads the Simplified captions and
 * converts the picked texts afterwards.
 */
#include "captions.h"

#include "language.h"
#include "traditional.h"

namespace {

// One caption's two stored texts; Traditional has no column of its own and is made from the
// Simplified text.
struct Pair
{
    const char16_t *simplified;
    const char16_t *english;
};

// Any mode other than English, Traditional included, gets the Simplified text; form1Captions never
// passes Traditional, and choiceLists maps it to Simplified before calling.
QString pick(int languageMode, Pair pair)
{
    return QString::fromUtf16(languageMode == Language::English ? pair.english : pair.simplified);
}

// One table entry: the control it goes to and the heading column or list position, with index left
// at 0 for window titles and plain texts.
struct Row
{
    Caption::Kind kind;
    const char *control;
    int index;
    Pair texts;
};

// The main window's texts, in the order they are applied.
const Row Form1Rows[] = {
    {Caption::WindowTitle, "", 0, {u"KP-7Z 对讲机编程软件 V1.00", u"KP-7Z Radio Software V1.00"}},
    {Caption::Text, "mnuFile", 0, {u"文件(&F)", u"File(&F)"}},
    {Caption::Text, "mnuNew", 0, {u"新建(&N)", u"New(&N)"}},
    {Caption::Text, "mnuOpen", 0, {u"打开(&O)", u"Open(&O)"}},
    {Caption::Text, "mnuAssave", 0, {u"保存(&S)", u"Save(&S)"}},
    {Caption::Text, "mnuQuit", 0, {u"退出(&Q)", u"Quit(&Q)"}},
    {Caption::Text, "mnupro", 0, {u"编程(&P)", u"Programming(&P)"}},
    {Caption::Text, "mnureadFre", 0, {u"读频(&R)", u"Read Frequency(&R)"}},
    {Caption::Text, "mnuwriteFre", 0, {u"写频(&W)", u"Write Frequency(&W)"}},
    {Caption::Text, "mnuCompare", 0, {u"与对讲机比较(&C)", u"Compare with the radio(&C)"}},
    {Caption::Text, "mnuVerifyWrite", 0, {u"备份并校验写频", u"Back up and verify writes"}},
    {Caption::Text, "mnudtmf", 0, {u"可选功能", u"Optional function "}},
    {Caption::Text, "Key_enactment", 0, {u"键设定", u"Keys set "}},
    {Caption::Text, "mnusetin", 0, {u"嵌入信息", u"Embedded information"}},
    {Caption::Text, "mnudebug", 0, {u"调试(&D)", u"Debug(&D)"}},
    {Caption::Text, "mnutestfre", 0, {u"测试频率", u"Debug frequency"}},
    {Caption::Text, "mnucom", 0, {u"通信端口(&V)", u"Communication port(&V)"}},
    {Caption::Text, "mnuLanguage", 0, {u"语言选择(&L)", u"Languages(&L)"}},
    {Caption::Text, "mnuChinese", 0, {u"简体中文", u"Chinese(Simplified)"}},
    {Caption::Text, "mnuChineseF", 0, {u"繁体中文", u"Chinese(Traditional)"}},
    {Caption::Text, "mnuEnglish", 0, {u"英文", u"Englist"}},
    {Caption::Text, "mnuhelp", 0, {u"帮助(&H)", u"Help(&H)"}},
    {Caption::Text, "mnuhelpTopic", 0, {u"帮助主题  F1", u"The help topic  F1"}},
    {Caption::Text, "mnuabout", 0, {u"关于", u"About"}},
    {Caption::Heading, "Grid1", 0, {u"信道", u"CH"}},
    {Caption::Heading, "Grid1", 1, {u"接收频率", u"RX frequency"}},
    {Caption::Heading, "Grid1", 2, {u"亚音频", u"QT/DQT"}},
    {Caption::Heading, "Grid1", 3, {u"发射频率", u"TX frequency"}},
    {Caption::Heading, "Grid1", 4, {u"亚音频", u"QT/DQT"}},
    {Caption::Heading, "Grid1", 5, {u"功率", u"Power"}},
    {Caption::Heading, "Grid1", 6, {u"禁发", u"Forbid"}},
    {Caption::Heading, "Grid1", 7, {u"宽\\窄带", u"Band"}},
    {Caption::Heading, "Grid1", 8, {u"扫描添加", u"Scan"}},
    {Caption::Text, "Frame1", 0, {u"机型选择", u"Model"}},
    {Caption::Text, "Frame2", 0, {u"功能设置", u"Function Set"}},
    {Caption::Text, "Label2", 0, {u"© KP-7Z 软件开发组", u"© KP-7Z Software Team"}},
    {Caption::Text, "Label3", 0, {u"频段", u"Channel"}},
    {Caption::Text, "Label4", 0, {u"语言通知", u"Language"}},
    {Caption::Text, "Label5", 0, {u"发射超时", u"Time-out"}},
    {Caption::Text, "Label1", 0, {u"发射超时预警", u"Time-out Warn"}},
    {Caption::Text, "Label6", 0, {u"静噪等级", u"Squelch Grade"}},
    {Caption::Text, "Label7", 0, {u"省电", u"Battery Save"}},
    {Caption::Text, "Label8", 0, {u"提示音", u"Beep"}},
    {Caption::Item, "Combo8", 0, {u"关闭", u"Off"}},
    {Caption::Item, "Combo5_5", 0, {u"低", u"Low"}},
    {Caption::Item, "Combo5_5", 1, {u"高", u"Hight"}},
    {Caption::Item, "Combo5_6", 1, {u"载波", u"Carrow"}},
    {Caption::Item, "Combo5_6", 0, {u"关闭", u"Off"}},
    {Caption::Item, "Combo5_7", 0, {u"窄带", u"Narrow"}},
    {Caption::Item, "Combo5_7", 1, {u"宽带", u"Wide"}},
    {Caption::Item, "Combo5_8", 0, {u"无", u"No"}},
    {Caption::Item, "Combo5_8", 1, {u"有", u"Have"}},
    {Caption::Item, "Combo2", 0, {u"关", u"Off"}},
    {Caption::Item, "Combo2", 1, {u"中文", u"Chinese"}},
    {Caption::Item, "Combo2", 2, {u"英文", u"Englist"}},
    {Caption::Item, "Combo4", 0, {u"关闭", u"Off"}},
    {Caption::Item, "Combo6", 0, {u"禁止", u"Off"}},
    {Caption::Item, "Combo6", 1, {u"使能", u"On"}},
    {Caption::Item, "Combo7", 0, {u"禁止", u"Off"}},
    {Caption::Item, "Combo7", 1, {u"使能", u"On"}},
};

} // namespace

QList<Caption> form1Captions(int languageMode)
{
    QList<Caption> captions;
    // Traditional and any unknown mode get an empty list rather than converted texts.
    if (languageMode != Language::Simplified && languageMode != Language::English)
        return captions;
    // Rows are appended in table order, which is the order they are applied; for example Combo5_6
    // position 1 is written before position 0.
    for (const Row &row : Form1Rows)
        captions.append(
            {row.kind, QString::fromLatin1(row.control), row.index, pick(languageMode, row.texts)});

    // Generated items: time-out seconds, pre-alert seconds, squelch levels.
    const bool english = languageMode == Language::English;
    const QString seconds = english ? QStringLiteral(" S") : QStringLiteral(" 秒");
    // Combo3 gets 40 items in 15-second steps: position 0 is 15, position 39 is 15 × 40 = 600.
    for (int i = 0; i < 40; ++i)
        captions.append(
            {Caption::Item, QStringLiteral("Combo3"), i, QString::number(15 * (i + 1)) + seconds});
    // Combo4 positions 1..10 are 1..10 seconds; its position 0, Off, comes from the table rows
    // appended above.
    for (int i = 1; i <= 10; ++i)
        captions.append({Caption::Item, QStringLiteral("Combo4"), i, QString::number(i) + seconds});
    const QString level = english ? QStringLiteral(" Group") : QStringLiteral(" 级");
    // Combo9 gets squelch levels 0..9 at positions 0..9.
    for (int i = 0; i <= 9; ++i)
        captions.append({Caption::Item, QStringLiteral("Combo9"), i, QString::number(i) + level});
    return captions;
}

ChoiceLists choiceLists(int languageMode)
{
    // Traditional reads the Simplified table and is converted below, since form1Captions gives
    // nothing for it.
    const int tableLanguage =
        languageMode == Language::English ? Language::English : Language::Simplified;
    ChoiceLists lists;
    for (const Caption &caption : form1Captions(tableLanguage)) {
        if (caption.kind != Caption::Item)
            continue;
        // The no-tone text is Combo8's first item, "Off" in English.
        if (caption.control == QLatin1String("Combo8") && caption.index == 0)
            lists.offText = caption.text;
        // Combo5_5..Combo5_8 fill entries[0..3]; for example Combo5_7 position 1 lands at
        // entries[2][1]. The table gives these controls only positions 0 and 1, which fit the two
        // slots.
        for (int column = 5; column <= 8; ++column) {
            if (caption.control == QStringLiteral("Combo5_%1").arg(column))
                lists.entries[column - 5][caption.index] = caption.text;
        }
    }
    // Conversion runs once every entry is filled, so each text is converted exactly once.
    if (languageMode == Language::Traditional) {
        lists.offText = ToTraditional(lists.offText);
        for (auto &column : lists.entries)
            for (QString &entry : column)
                entry = ToTraditional(entry);
    }
    return lists;
}
