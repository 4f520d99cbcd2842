/*
 * Implements the GUI side of the user-interaction interface: message boxes, a table box and file
 * dialogs, all parented to m_owner. ShowMessage and ShowTable both turn a style number into a
 * layout through describeMessageStyle and caption each button for the language m_languageMode
 * reports at call time. Each returns the id of the button the user chose. Every box runs through
 * exec, so the caller waits until it is answered. The two file dialogs share askFileName, which
 * differs between open and save only in file mode, read-only option and default suffix.
 */
#include "message_boxes.h"

#include "lang/message_style.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

MessageBoxes::MessageBoxes(QWidget *owner, std::function<int()> languageMode)
    : m_owner(owner), m_languageMode(std::move(languageMode))
{}

namespace {

// Maps the program's icon kinds onto Qt's; None and any value not listed end at NoIcon.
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

// Qt places and treats buttons by role: Ok, Yes and Retry accept, No declines, Cancel and Abort
// reject, and every other id becomes an action button.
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
    // Without a language function the captions use language 0.
    const int language = m_languageMode ? m_languageMode() : 0;

    QMessageBox box(m_owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(messageTitle(title));
    box.setText(text);
    box.setIcon(boxIcon(layout.icon));
    box.setWindowModality(Qt::ApplicationModal);
    // Buttons are added in the layout's order; each keeps its id in the messageButton property,
    // which is how the clicked button is turned back into the answer.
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

// Built by hand as a QDialog so a table fits between the text and the buttons. The answer lives in
// pressed: a button click overwrites it before closing the dialog, and any other close leaves the
// escape answer, else the last button, as ShowMessage does.
int MessageBoxes::ShowTable(const QString &text, const QStringList &headings,
                            const QList<QStringList> &rows, int style, const QString &title)
{
    const MessageBoxLayout layout = describeMessageStyle(style);
    const int language = m_languageMode ? m_languageMode() : 0;

    QDialog box(m_owner);
    box.setObjectName(QStringLiteral("DifferenceBox"));
    box.setWindowTitle(messageTitle(title));
    box.setWindowModality(Qt::ApplicationModal);
    auto *layoutBox = new QVBoxLayout(&box);
    auto *top = new QHBoxLayout;
    // Any icon without a case here, None included, shows the information icon, whereas ShowMessage
    // shows no icon for None.
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    switch (layout.icon) {
    case MessageIcon::Stop:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case MessageIcon::Exclamation:
        pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case MessageIcon::Question:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        break;
    }
    auto *icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(box.style()->standardIcon(pixmap).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto *label = new QLabel(text, &box);
    label->setObjectName(QStringLiteral("DifferenceText"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(label, 1);
    layoutBox->addLayout(top);

    auto *table = new QTableWidget(int(rows.size()), int(headings.size()), &box);
    table->setObjectName(QStringLiteral("DifferenceTable"));
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    // Cells beyond the heading count are dropped and short rows leave their remaining cells empty.
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < headings.size() && column < rows[row].size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // The minimum width sums the vertical header, 4 pixels, every column and 24 more, capped at
    // 900: columns of 120, 200 and 300 ask for header + 648.
    int width = table->verticalHeader()->width() + 4;
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    table->setMinimumWidth(qMin(width + 24, 900));
    // A few rows show at once; longer tables scroll.
    const int shown = int(qMin<qsizetype>(rows.size(), 12));
    // Five rows ask for five rows of height; thirty rows still ask for only twelve.
    table->setMinimumHeight(table->horizontalHeader()->height() +
                            shown * table->verticalHeader()->defaultSectionSize() + 4);
    layoutBox->addWidget(table, 1);

    auto *buttons = new QDialogButtonBox(&box);
    int pressed = layout.escapeButton ? layout.escapeButton : layout.buttons.last();
    for (int id : layout.buttons) {
        QPushButton *button = buttons->addButton(buttonCaption(id, language),
                                                 QDialogButtonBox::ButtonRole(buttonRole(id)));
        button->setObjectName(QStringLiteral("MessageButton%1").arg(id));
        button->setAutoDefault(id == layout.defaultButton);
        button->setDefault(id == layout.defaultButton);
        // box and pressed are locals captured by reference; clicks arrive only while exec runs.
        // Every button ends the dialog with Accepted, so pressed, not the dialog result, is the
        // answer.
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &pressed, id] {
            pressed = id;
            box.done(QDialog::Accepted);
        });
    }
    layoutBox->addWidget(buttons);
    box.setMinimumWidth(480);
    // Focus goes to the button carrying the default id; with no such button Qt's own focus stays.
    if (QPushButton *chosen = box.findChild<QPushButton *>(
            QStringLiteral("MessageButton%1").arg(layout.defaultButton)))
        chosen->setFocus();
    box.exec();
    return pressed;
}

namespace {

// Opening requires an existing file and is read-only; saving accepts any name. Returns the first
// selected path, or an empty string when cancelled or nothing was selected.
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

// An empty result from either wrapper means the user chose no file.
QString MessageBoxes::askOpenFileName(const QString &filter)
{
    return askFileName(m_owner, filter, QFileDialog::AcceptOpen);
}

QString MessageBoxes::askSaveFileName(const QString &filter)
{
    return askFileName(m_owner, filter, QFileDialog::AcceptSave);
}
