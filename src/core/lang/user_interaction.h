#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Identifiers of message box buttons, as `ShowMessage` returns them.
namespace MessageButton {
inline constexpr int Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}

/// Message box styles the program uses (button set | icon | default button | modality).
namespace MessageStyle {
inline constexpr int OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
                     RetryCancel = 5;
inline constexpr int IconStop = 16, IconQuestion = 32, IconExclamation = 48, IconInformation = 64;
inline constexpr int DefaultButton2 = 256, DefaultButton3 = 512, SystemModal = 4096;
} // namespace MessageStyle

/// Every question the program asks the user goes through this interface. The GUI implements it
/// with real dialogs, tests with a scripted fake, the command-line tool from its flags.
class UserInteraction
{
public:
    virtual ~UserInteraction() = default;

    /// Shows `text` in a modal message box of the given `style` (see MessageStyle) with the button
    /// captions of the current language, and returns the identifier of the pressed button (see
    /// MessageButton). An empty `title` stands for the application title "KP-7Z".
    virtual int ShowMessage(const QString &text, int style, const QString &title) = 0;

    /// Asks for a file to open, offering the one file type of `filter` ("KP-7Z(*.DAT)").
    /// Gives an empty text when the user cancels.
    virtual QString askOpenFileName(const QString &filter) = 0;

    /// Asks for a file to save to. The dialog itself asks nothing about existing files (the
    /// program does) and gives an empty text when the user cancels.
    virtual QString askSaveFileName(const QString &filter) = 0;

    /// Shows `text` above a table of `rows` under `headings`, with the buttons of `style`, and
    /// returns the pressed button as ShowMessage does. Unless a user shows tables otherwise, the
    /// table is written out as aligned lines below the text in one message box.
    virtual int ShowTable(const QString &text, const QStringList &headings,
                          const QList<QStringList> &rows, int style, const QString &title)
    {
        return ShowMessage(text + QStringLiteral("\n\n") + plainTable(headings, rows), style,
                           title);
    }

    /// The table as lines of text, the columns padded to line up (one space between them).
    static QString plainTable(const QStringList &headings, const QList<QStringList> &rows)
    {
        QList<qsizetype> widths(headings.size(), 0);
        const auto measure = [&widths](const QStringList &row) {
            for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
                widths[i] = qMax(widths[i], row[i].size());
        };
        measure(headings);
        for (const QStringList &row : rows)
            measure(row);
        QStringList lines;
        const auto line = [&widths](const QStringList &row) {
            QString text;
            for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
                text += i + 1 < widths.size() ? row[i].leftJustified(widths[i] + 1) : row[i];
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            return text;
        };
        lines.append(line(headings));
        for (const QStringList &row : rows)
            lines.append(line(row));
        return lines.join(QLatin1Char('\n'));
    }
};
