#pragma once

#include "user_interaction.h"

#include <functional>
#include <utility>

/// A user who is never asked: every message box is answered at once with its first button (OK,
/// or Yes for a question) and the file dialogs are cancelled. The command-line tool, the
/// simulator, the fuzz target and the benchmarks run the program with it.
class AutomaticUser : public UserInteraction
{
public:
    /// Told of every box with the button it was answered with, for example to print it.
    using Report = std::function<void(const QString &text, int style, int answer)>;

    explicit AutomaticUser(Report report = {});

    /// The answer to Yes/No questions from now on (MessageButton::Yes or No).
    void setQuestionAnswer(int button) { m_questionAnswer = button; }
    /// Who answers Yes/No questions from now on instead of the fixed answer: given the text and
    /// the style, gives MessageButton::Yes or No.
    using Ask = std::function<int(const QString &text, int style)>;
    void setAsk(Ask ask) { m_ask = std::move(ask); }

    int ShowMessage(const QString &text, int style, const QString &title) override;
    QString askOpenFileName(const QString &filter) override;
    QString askSaveFileName(const QString &filter) override;

    /// The button a box of `style` is answered with when nobody says otherwise: its first one.
    static int firstButton(int style);

private:
    Report m_report;
    int m_questionAnswer = MessageButton::Yes;
    Ask m_ask;
};
