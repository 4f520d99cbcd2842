/*
 * Keeps the back colour of each of the six picture buttons and emits backColorChanged only when a
 * colour actually changes, so the view repaints just the buttons that differ; tooltips come from a
 * fixed switch on the button and language.
 */
#include "command_buttons.h"

#include "lang/language.h"

CommandButtons::CommandButtons(QObject *parent) : QObject(parent)
{
    m_colors.fill(NormalRgb);
}

unsigned CommandButtons::backColor(int button) const
{
    // An index outside 0..5 reads as the normal colour and never touches the array.
    return (button >= 0 && button < Count) ? m_colors[button] : NormalRgb;
}

void CommandButtons::setBackColor(int button, unsigned rgb)
{
    // Out-of-range buttons are ignored, and a repeat of the current colour emits nothing.
    if (button < 0 || button >= Count || m_colors[button] == rgb)
        return;
    m_colors[button] = rgb;
    emit backColorChanged(button, rgb);
}

void CommandButtons::SetCommandBackcolor(int first, int last)
{
    for (int button = first; button <= last; ++button)
        setBackColor(button, NormalRgb);
}

void CommandButtons::mouseOver(int button)
{
    // Same outcome as resetting 0..4 and highlighting `button`, without switching the button
    // under the mouse off and on again at every mouse move.
    for (int other = New; other <= Write; ++other) {
        if (other != button)
            setBackColor(other, NormalRgb);
    }
    // The lock button (5) is left out of the loop above, so passing over it highlights it while
    // 0..4 return to normal.
    setBackColor(button, HighlightRgb);
}

QString CommandButtons::tooltip(int button, int languageMode)
{
    switch (button) {
    case New:
        return localized(languageMode, QStringLiteral("新建"), QStringLiteral("New"));
    case Open:
        return localized(languageMode, QStringLiteral("打开"), QStringLiteral("Open"));
    case Save:
        return localized(languageMode, QStringLiteral("保存"), QStringLiteral("Save"));
    case Read:
        return localized(languageMode, QStringLiteral("读频"), QStringLiteral("Read Frequency"));
    case Write:
        return localized(languageMode, QStringLiteral("写频"), QStringLiteral("Write Frequency"));
    default:
        return {};
    }
}
