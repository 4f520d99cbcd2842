#pragma once

#include "lang/user_interaction.h"

/// The user of the command-line tool, who is never asked anything: a message the program shows
/// is printed on stderr as a warning and answered with its first button (OK, or Yes for a
/// question), and the file dialogs are cancelled.
class ConsoleUser : public UserInteraction
{
public:
    int ShowMessage(const QString &text, int style, const QString &title) override;
    QString askOpenFileName(const QString &filter) override;
    QString askSaveFileName(const QString &filter) override;
};
