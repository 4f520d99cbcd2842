#pragma once

#include "lang/user_interaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

/// A user who answers message boxes from a script and remembers what was asked.
class ScriptedUser : public UserInteraction
{
public:
    struct Question
    {
        QString text;
        int style;
        QString title;
    };

    /// Answers given in order; when the script runs out, the box's first button (OK or Yes).
    QList<int> answers;
    QList<Question> asked;
    /// File names the user picks in the open and save dialogs, in order; empty for Cancel.
    QStringList openNames;
    QStringList saveNames;
    QStringList filters;
    /// Runs while a message box is open, before it is answered.
    std::function<void()> whileAsking;

    int ShowMessage(const QString &text, int style, const QString &title) override
    {
        asked.append({text, style, title});
        if (whileAsking)
            whileAsking();
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (style & 0xF) == 4 || (style & 0xF) == 3 ? 6 : 1;
    }

    QString askOpenFileName(const QString &filter) override
    {
        filters.append(filter);
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }

    QString askSaveFileName(const QString &filter) override
    {
        filters.append(filter);
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
};
