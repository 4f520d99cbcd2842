#include "help_window.h"

#include "url_opener.h"

#include "lang/language.h"
#include "lang/traditional.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The texts between the tags are converted one by one: a conversion that cannot keep a text's
// length leaves that text alone, and a single such phrase would otherwise leave the whole page
// Simplified.
QString traditionalPage(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString page;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : tag.globalMatch(html)) {
        page += ToTraditional(html.mid(from, match.capturedStart() - from));
        page += match.captured();
        from = match.capturedEnd();
    }
    return page + ToTraditional(html.mid(from));
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    resize(640, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    // Anchors inside the page scroll the page; addresses outside it go to the desktop.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (url.scheme().isEmpty() && url.path().isEmpty() && !url.fragment().isEmpty())
            m_browser->scrollToAnchor(url.fragment());
        else
            openWithDesktop(url);
    });
    layout->addWidget(m_browser);
}

void HelpWindow::showPage(const QString &page, bool toTraditional, int languageMode)
{
    setWindowTitle(
        localized(languageMode, QStringLiteral("KP-7Z 使用说明"), QStringLiteral("KP-7Z Manual")));
    QFile file(page);
    QString html;
    if (file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    if (toTraditional)
        html = traditionalPage(html);
    m_browser->setHtml(html);
    m_page = page;
}
