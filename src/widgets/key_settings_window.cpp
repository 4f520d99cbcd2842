/*
 * Builds the fixed-size key settings dialog and keeps it in step with a KeySettingsModel. A choice
 * in either list goes straight to the model's setPf1 or setPf2, and focus entering a list tells
 * the model which key is being chosen. Every changed signal from the model rereads both list
 * positions and the picture. OK calls the model's ok() before hiding the dialog, while Cancel only
 * hides it without telling the model anything.
 */
#include "key_settings_window.h"

#include "dialogs/key_settings_model.h"
#include "lang/language.h"

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// The image label's size and the pixmap's size both come from this one value, so the picture fills
// the label exactly.
constexpr QSize PictureSize(120, 240);

QPixmap picture(KeySettingsModel::Picture which)
{
    // Any picture value other than Pf1 shows the PF2 view.
    const QString file = which == KeySettingsModel::Picture::Pf1
                             ? QStringLiteral(":/icons/radio_pf1.svg")
                             : QStringLiteral(":/icons/radio_pf2.svg");
    return QIcon(file).pixmap(PictureSize);
}
} // namespace

KeySettingsWindow::KeySettingsWindow(KeySettingsModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("键设定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(400, 264);

    // Both lists are filled once, here, with the Simplified names.
    const QStringList functions = KeySettingsModel::functionNames(Language::Simplified);
    auto addKey = [&](const char *labelName, const char *comboName, const QString &caption,
                      int top) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(labelName));
        label->setGeometry(16, top + 2, 40, 20);
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(comboName));
        combo->setGeometry(60, top, 190, 24);
        combo->addItems(functions);
        // The dialog filters each list's events, so that eventFilter can report which list gained
        // the focus.
        combo->installEventFilter(this);
        label->setBuddy(combo);
        return combo;
    };
    m_pf1 = addKey("Label1", "Combo1", QStringLiteral("PF1"), 40);
    m_pf2 = addKey("Label2", "Combo2", QStringLiteral("PF2"), 100);
    // activated fires only on a user's choice, not on setCurrentIndex, so the positions that
    // refresh sets are not sent back to the model.
    connect(m_pf1, &QComboBox::activated, &m_model, &KeySettingsModel::setPf1);
    connect(m_pf2, &QComboBox::activated, &m_model, &KeySettingsModel::setPf2);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(QRect(QPoint(266, 12), PictureSize));

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(40, 212, 96, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_model.ok();
        hide();
    });
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(154, 212, 96, 30);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);

    connect(&m_model, &KeySettingsModel::changed, this, &KeySettingsWindow::refresh);
    refresh();
}

bool KeySettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The picture marks the key being chosen, so it is the focus entering a list that tells the
    // model which key this is, not a changed choice.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pf1)
            m_model.pf1Focused();
        else if (watched == m_pf2)
            m_model.pf2Focused();
    }
    // The event is never consumed, so the list still receives its focus.
    return QDialog::eventFilter(watched, event);
}

void KeySettingsWindow::refresh()
{
    // The positions are set with the lists' signals blocked, so that showing the model's state is
    // not reported as a change by the user.
    for (auto [combo, position] : {std::pair{m_pf1, m_model.pf1()}, {m_pf2, m_model.pf2()}}) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(position);
    }
    m_image->setPixmap(picture(m_model.picture()));
}
