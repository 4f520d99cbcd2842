#pragma once

#include "lang/user_interaction.h"

#include <functional>
#include <utility>

class QWidget;

/// The GUI's questions: a QMessageBox with the style's buttons, icon and default button, the
/// button captions of the current language and the application title when none is given; file
/// dialogs for opening and saving channel data files.
class MessageBoxes : public UserInteraction
{
public:
    MessageBoxes(QWidget *owner, std::function<int()> languageMode);
    /// Boxes without an owner in Simplified Chinese until told otherwise.
    MessageBoxes() : MessageBoxes(nullptr, [] { return 0; }) {}

    /// The window that owns the boxes (they are centred on it).
    void setOwner(QWidget *owner) { m_owner = owner; }
    /// Where the language of the button captions comes from.
    void setLanguageMode(std::function<int()> languageMode)
    {
        m_languageMode = std::move(languageMode);
    }

    int ShowMessage(const QString &text, int style, const QString &title) override;
    /// A dialog `DifferenceBox`: the text, the table `DifferenceTable` and the style's buttons.
    int ShowTable(const QString &text, const QStringList &headings, const QList<QStringList> &rows,
                  int style, const QString &title) override;
    QString askOpenFileName(const QString &filter) override;
    QString askSaveFileName(const QString &filter) override;

private:
    QWidget *m_owner;
    std::function<int()> m_languageMode;
};
