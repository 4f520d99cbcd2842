/*
 * Answers every message box at once with its first button and cancels both file dialogs by giving
 * back an empty name; the report, if set, hears each answer.
 */
#include "automatic_user.h"

#include "message_style.h"

#include <utility>

AutomaticUser::AutomaticUser(Report report) : m_report(std::move(report)) {}

int AutomaticUser::firstButton(int style)
{
    return describeMessageStyle(style).buttons.constFirst();
}

int AutomaticUser::ShowMessage(const QString &text, int style, const QString &title)
{
    Q_UNUSED(title);
    int answer = firstButton(style);
    // A box whose first button is Yes is a question, so the asker, when set, decides instead of
    // the fixed answer.
    if (answer == MessageButton::Yes)
        answer = m_ask ? m_ask(text, style) : m_questionAnswer;
    if (m_report)
        m_report(text, style, answer);
    return answer;
}

QString AutomaticUser::askOpenFileName(const QString &filter)
{
    Q_UNUSED(filter);
    return {};
}

QString AutomaticUser::askSaveFileName(const QString &filter)
{
    Q_UNUSED(filter);
    return {};
}
