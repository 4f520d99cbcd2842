/*
 * Builds the embedded-information dialog: two line edits and a hint label, all bound to
 * EmbeddedInfoModel. Each user edit goes to the model's edit, which returns the text it kept and a
 * cursor position. The model's changed signal triggers refresh, which writes the kept lines and
 * the hint back. OK calls the model's ok and hides the dialog; Cancel only hides it, leaving
 * whatever the model already holds.
 */
#include "embedded_info_window.h"

#include "dialogs/embedded_info_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

EmbeddedInfoWindow::EmbeddedInfoWindow(EmbeddedInfoModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("嵌入信息"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(480, 190);

    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    auto addLine = [&](const char *name, int line, int top) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(12, top, 456, 36);
        box->setFont(large);
        // Every change the user makes, however it is made, goes through the model's rule.
        connect(box, &QLineEdit::textEdited, this,
                [this, line, box](const QString &text) { edited(line, box, text); });
        return box;
    };
    m_line1 = addLine("Text1", 1, 12);
    m_line2 = addLine("Text2", 2, 56);

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("LabelHint"));
    m_hint->setGeometry(12, 98, 456, 36);
    m_hint->setWordWrap(true);
    QPalette red = m_hint->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_hint->setPalette(red);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(268, 146, 96, 30);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_model.ok();
        hide();
    });
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(372, 146, 96, 30);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);

    connect(&m_model, &EmbeddedInfoModel::changed, this, &EmbeddedInfoWindow::refresh);
    refresh();
}

void EmbeddedInfoWindow::showEvent(QShowEvent *event)
{
    // The hint speaks the language in force when the window opens.
    refresh();
    QDialog::showEvent(event);
}

void EmbeddedInfoWindow::edited(int line, QLineEdit *box, const QString &text)
{
    const EmbeddedInfoModel::Entry entry = m_model.edit(line, text);
    // If the model changed the text, the cursor goes where the model puts it; otherwise the user's
    // cursor stays where it is.
    if (entry.text != text)
        box->setCursorPosition(entry.cursor);
}

void EmbeddedInfoWindow::refresh()
{
    // The pairs are built on each call, so the model's current lines are read every time.
    for (auto [box, text] : {std::pair{m_line1, m_model.line1()}, {m_line2, m_model.line2()}}) {
        // Writing only what differs keeps the cursor where the user is typing.
        if (box->text() != text) {
            // The blocker keeps the box from signalling while refresh writes the model's text into
            // it.
            const QSignalBlocker blocker(box);
            box->setText(text);
        }
    }
    const QString hint = m_model.hint();
    m_hint->setText(hint);
    // The hint label takes up no visible space while the model has nothing to say.
    m_hint->setVisible(!hint.isEmpty());
}
