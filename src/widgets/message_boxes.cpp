#include "message_boxes.h"

#include "lang/message_style.h"

#include <QFileDialog>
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

namespace {

QString askFileName(QWidget *owner, const QString &filter, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // The program asks before it replaces a file; a name typed without extension gets ".DAT".
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, mode == QFileDialog::AcceptOpen);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("DAT"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString MessageBoxes::askOpenFileName(const QString &filter)
{
    return askFileName(m_owner, filter, QFileDialog::AcceptOpen);
}

QString MessageBoxes::askSaveFileName(const QString &filter)
{
    return askFileName(m_owner, filter, QFileDialog::AcceptSave);
}
