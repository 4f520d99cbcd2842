#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

/// The about window `frmAbout`: the program's title, language edition, issue date and the line
/// naming the maker, which opens the maker's web page when clicked. `cmdOK`, Enter and Esc hide
/// it; it is opened modeless and lives as long as the main window.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    /// `languageMode` tells the language in force; the texts follow it each time the window
    /// opens.
    explicit AboutWindow(std::function<int()> languageMode, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTexts();

    std::function<int()> m_languageMode;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_issue = nullptr;
    QLabel *m_description = nullptr;
    QPushButton *m_ok = nullptr;
};
