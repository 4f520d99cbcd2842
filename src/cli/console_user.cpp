/*
 * Answers the program's messages without asking anyone: each message is printed on stderr as a
 * warning, and both file dialogs give an empty name.
 */
#include "console_user.h"

#include "command_line.h"

int ConsoleUser::ShowMessage(const QString &text, int style, const QString &title)
{
    Q_UNUSED(title);
    printError(QStringLiteral("warning: %1").arg(text));
    // The low four bits of the style choose the button set.
    const int buttons = style & 0xF;
    // Only the Yes/No button sets count as questions and are answered Yes; any other set is
    // answered Ok.
    const bool question = buttons == MessageStyle::YesNo || buttons == MessageStyle::YesNoCancel;
    return question ? MessageButton::Yes : MessageButton::Ok;
}

QString ConsoleUser::askOpenFileName(const QString &filter)
{
    Q_UNUSED(filter);
    return {};
}

QString ConsoleUser::askSaveFileName(const QString &filter)
{
    Q_UNUSED(filter);
    return {};
}
