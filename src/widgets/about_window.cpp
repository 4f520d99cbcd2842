/*
 * Builds the fixed-size about dialog from widgets placed by coordinate, and fills its texts from
 * aboutTexts for the language that the callback reports. The texts are filled in the constructor
 * and again on every show, so a language change made while the dialog is hidden appears the next
 * time it opens. An event filter on the description label turns a left-button release into opening
 * the maker's address with the desktop's handler.
 */
#include "about_window.h"

#include "url_opener.h"

#include "lang/about_texts.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

AboutWindow::AboutWindow(std::function<int()> languageMode, QWidget *parent)
    : QDialog(parent), m_languageMode(std::move(languageMode))
{
    setObjectName(QStringLiteral("frmAbout"));
    // The same title in every language.
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Every widget below is placed by absolute coordinates inside this 420 by 220 area; there is
    // no layout.
    setFixedSize(420, 220);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Picture1"));
    logo->setGeometry(16, 16, 72, 72);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(72, 72));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setGeometry(104, 16, 300, 32);
    QFont large = font();
    // 1.6 times the dialog's font; for example, 9 pt becomes 14.4 pt.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    m_title->setFont(large);
    QPalette darkBlue = m_title->palette();
    darkBlue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_title->setPalette(darkBlue);

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setGeometry(104, 54, 300, 20);

    m_issue = new QLabel(this);
    m_issue->setObjectName(QStringLiteral("Label2"));
    m_issue->setGeometry(104, 78, 300, 20);

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("lblDescription"));
    m_description->setGeometry(16, 112, 388, 40);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    QPalette blue = m_description->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_description->setPalette(blue);
    m_description->setCursor(Qt::PointingHandCursor);
    m_description->installEventFilter(this);

    // The etched line: a grey line with a white one under it.
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(8, 158, 404, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(162, 174, 96, 30);
    // Enter presses the default button; Esc rejects the dialog, which hides it as well.
    m_ok->setDefault(true);
    // OK only hides the dialog, so the object and its widgets remain for the next showing.
    connect(m_ok, &QPushButton::clicked, this, &QWidget::hide);

    showTexts();
}

void AboutWindow::showEvent(QShowEvent *event)
{
    // The texts are refilled before the base class shows the window, so the first painted frame
    // already has the current language.
    showTexts();
    QDialog::showEvent(event);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts, so the page opens once per click. Returning true keeps
    // the label from handling the event itself.
    if (watched == m_description && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openWithDesktop(QUrl(makerAddress()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::showTexts()
{
    // With no callback set, language mode 0 is used.
    const AboutTexts texts = aboutTexts(m_languageMode ? m_languageMode() : 0);
    m_title->setText(texts.title);
    m_version->setText(texts.version);
    m_issue->setText(texts.issue);
    m_description->setText(texts.description);
    m_ok->setText(texts.ok);
}
