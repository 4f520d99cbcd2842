#pragma once

#include <QWidget>

class QTextBrowser;

/// The help window `frmHelp`: the program's own manual, shown when no help file lies next to
/// the program. A plain page viewer, so it works without a desktop or a browser.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    /// Shows the manual page at the resource path `page`, converted to Traditional Chinese when
    /// `toTraditional` is set, under the title of `languageMode`.
    void showPage(const QString &page, bool toTraditional, int languageMode);

    /// The resource path of the page shown.
    QString page() const { return m_page; }
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
    QString m_page;
};
