/*
 * Turns a message box style number into its buttons, escape button, icon, default button and
 * modality, names each button in the three languages, and supplies a title when the caller gives
 * none. The style is read in nibbles: the lowest picks the buttons, the next the icon, the third
 * the default button's index.
 */
#include "message_style.h"

#include "language.h"
#include "user_interaction.h"

MessageBoxLayout describeMessageStyle(int style)
{
    using namespace MessageButton;
    MessageBoxLayout layout;
    // An unknown button code gives a lone OK; AbortRetryIgnore and YesNo leave the escape button
    // as the layout starts it.
    switch (style & 0xF) {
    case MessageStyle::OkCancel:
        layout.buttons = {Ok, Cancel};
        layout.escapeButton = Cancel;
        break;
    case MessageStyle::AbortRetryIgnore:
        layout.buttons = {Abort, Retry, Ignore};
        break;
    case MessageStyle::YesNoCancel:
        layout.buttons = {Yes, No, Cancel};
        layout.escapeButton = Cancel;
        break;
    case MessageStyle::YesNo:
        layout.buttons = {Yes, No};
        break;
    case MessageStyle::RetryCancel:
        layout.buttons = {Retry, Cancel};
        layout.escapeButton = Cancel;
        break;
    default:
        layout.buttons = {Ok};
        layout.escapeButton = Ok;
        break;
    }
    // An unknown icon code leaves the icon as the layout starts it.
    switch (style & 0xF0) {
    case MessageStyle::IconStop:
        layout.icon = MessageIcon::Stop;
        break;
    case MessageStyle::IconQuestion:
        layout.icon = MessageIcon::Question;
        break;
    case MessageStyle::IconExclamation:
        layout.icon = MessageIcon::Exclamation;
        break;
    case MessageStyle::IconInformation:
        layout.icon = MessageIcon::Information;
        break;
    default:
        break;
    }
    // A default button beyond the last one falls back to the first, as the system box does.
    const int defaultIndex = (style & 0xF00) >> 8;
    layout.defaultButton =
        layout.buttons.value(defaultIndex < layout.buttons.size() ? defaultIndex : 0);
    layout.systemModal = (style & MessageStyle::SystemModal) != 0;
    return layout;
}

QString buttonCaption(int id, int languageMode)
{
    struct Row
    {
        int id;
        const char16_t *captions[3];
    };
    static const Row rows[] = {
        {MessageButton::Ok, {u"确定", u"OK", u"確定"}},
        {MessageButton::Cancel, {u"取消", u"Cancel", u"取消"}},
        {MessageButton::Yes, {u"是", u"Yes", u"是"}},
        {MessageButton::No, {u"否", u"No", u"否"}},
        {MessageButton::Abort, {u"放弃", u"Abort", u"放棄"}},
        {MessageButton::Ignore, {u"忽略", u"Ignore", u"忽略"}},
        {MessageButton::Retry, {u"重试", u"Retry", u"重試"}},
    };
    // Modes outside 0..2 use the Simplified column; an id not in the table gives an empty caption.
    const int language = (languageMode >= 0 && languageMode <= 2) ? languageMode : 0;
    for (const Row &row : rows) {
        if (row.id == id)
            return QString::fromUtf16(row.captions[language]);
    }
    return {};
}

QString messageTitle(const QString &title)
{
    // An empty title gives the program's own title.
    return title.isEmpty() ? QString::fromUtf16(ApplicationTitle) : title;
}
