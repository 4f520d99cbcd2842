#include "message_boxes.h"

#include "lang/message_style.h"

#include <QMessageBox>
#include <QPushButton>

MessageBoxes::MessageBoxes(QWidget *owner, std::function<int()> languageMode)
    : m_owner(owner), m_languageMode(std::move(languageMode))
{}

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole buttonRole(int id)
{
    switch (id) {
    case MessageButton::Ok:
    case MessageButton::Yes:
    case MessageButton::Retry:
        return QMessageBox::AcceptRole;
    case MessageButton::No:
        return QMessageBox::NoRole;
    case MessageButton::Cancel:
    case MessageButton::Abort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}

} // namespace

int MessageBoxes::ShowMessage(const QString &text, int style, const QString &title)
{
    const MessageBoxLayout layout = describeMessageStyle(style);
    const int language = m_languageMode ? m_languageMode() : 0;

    QMessageBox box(m_owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(messageTitle(title));
    box.setText(text);
    box.setIcon(boxIcon(layout.icon));
    box.setWindowModality(Qt::ApplicationModal);
    for (int id : layout.buttons) {
        QPushButton *button = box.addButton(buttonCaption(id, language), buttonRole(id));
        button->setObjectName(QStringLiteral("MessageButton%1").arg(id));
        button->setProperty("messageButton", id);
        if (id == layout.defaultButton)
            box.setDefaultButton(button);
        if (id == layout.escapeButton)
            box.setEscapeButton(button);
    }
    box.exec();
    if (QAbstractButton *clicked = box.clickedButton())
        return clicked->property("messageButton").toInt();
    // Closed without a button (the window manager's close): the escape answer, else the last
    // button, which is the declining one in every style.
    return layout.escapeButton ? layout.escapeButton : layout.buttons.last();
}
