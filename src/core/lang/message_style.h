#pragma once

#include <QList>
#include <QString>

enum class MessageIcon { None, Stop, Question, Exclamation, Information };

/// What a message box of a given style shows: its buttons in order, its icon, the button that
/// Enter presses and the one that Esc presses (0 for none).
struct MessageBoxLayout
{
    QList<int> buttons;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0;
    int escapeButton = 0;
    bool systemModal = false;
};

MessageBoxLayout describeMessageStyle(int style);

/// Caption of button `id` (MessageButton) in `languageMode`; the Traditional captions are fixed
/// texts, not conversions. Unknown languages fall back to Simplified Chinese.
QString buttonCaption(int id, int languageMode);

/// The title a message box carries: `title`, or the application title when it is empty.
QString messageTitle(const QString &title);

inline constexpr char16_t ApplicationTitle[] = u"KP-7Z";
