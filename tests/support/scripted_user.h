#pragma once

#include "lang/automatic_user.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

/// A user who answers message boxes from a script and remembers what was asked. When the script
/// runs out, boxes are answered as the automatic user answers them: with their first button.
class ScriptedUser : public AutomaticUser
{
public:
    struct Question
    {
        QString text;
        int style;
        QString title;
    };

    /// Answers given in order (MessageButton ids).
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
        return AutomaticUser::ShowMessage(text, style, title);
    }

    /// The rows of every table shown, in order (the box itself is recorded in `asked`).
    QList<QList<QStringList>> tables;

    int ShowTable(const QString &text, const QStringList &headings, const QList<QStringList> &rows,
                  int style, const QString &title) override
    {
        tables.append(rows);
        return AutomaticUser::ShowTable(text, headings, rows, style, title);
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
