/*
 * Tests MessageBoxes: message boxes with captions in the chosen language, icons and default
 * buttons taken from the style bits, a difference table with yes/no buttons, and file dialogs
 * filtered by extension. Each test shows one modal dialog, and the call that shows it blocks until
 * the dialog closes. So before that call, each test schedules a zero-delay timer. The timer runs
 * inside the dialog's own event loop, reads the active modal widget, records what it shows and
 * then closes it.
 */
#include "message_boxes.h"

#include "lang/message_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// What the timer callback records from a box, compared field by field against each row's
// expectations.
struct Seen
{
    QString title;
    // Sorted after recording, so the comparison does not depend on the order in which the box lays
    // out its buttons.
    QStringList captions;
    QString defaultCaption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

using namespace MessageButton;
using namespace MessageStyle;

// Not button identifiers: keys pressed instead of a button.
constexpr int PressEnter = 0;
// Any value above zero is taken as a button identifier, so these two must not collide with one;
// any negative value ends up as Escape.
constexpr int PressEscape = -1;

// Presses the button with identifier `press` (or Enter or Esc) on the next message box, after
// recording what it shows.
void answerNextBox(Seen &seen, int press)
{
    // A zero delay fires only once an event loop runs, which here is the modal box's own loop.
    // That is why this must be set up before ShowMessage, and why capturing seen by reference is
    // fine: ShowMessage returns only after the box is closed.
    QTimer::singleShot(0, [&seen, press] {
        // If the active modal widget is not a QMessageBox, nothing is recorded and seen keeps its
        // defaults.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.captions.append(button->text());
        seen.captions.sort();
        if (box->defaultButton())
            seen.defaultCaption = box->defaultButton()->text();
        // Buttons are found by object name, "MessageButton" followed by the identifier, not by
        // their translated text.
        if (press > 0)
            box->findChild<QPushButton *>(QStringLiteral("MessageButton%1").arg(press))->click();
        else if (press == PressEnter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    // language is what the MessageBoxes language callback returns. An empty title is expected to
    // show "KP-7Z". Without a DefaultButton flag the default is Yes; with DefaultButton2 it is
    // Cancel. Escape on an OK-only box still returns Ok.
    void boxes_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("defaultCaption");
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("ok cancel simplified, cancel pressed")
            << 0 << (OkCancel | IconExclamation | DefaultButton2) << "警告" << Cancel << Cancel
            << QStringList{"取消", "确定"} << "取消"
            << "警告";
        QTest::newRow("enter presses the default cancel")
            << 1 << (OkCancel | IconQuestion | DefaultButton2 | SystemModal) << "Attention!"
            << PressEnter << Cancel << QStringList{"Cancel", "OK"} << "Cancel"
            << "Attention!";
        QTest::newRow("yes no english, no pressed")
            << 1 << (YesNo | IconInformation) << "" << No << No << QStringList{"No", "Yes"} << "Yes"
            << "KP-7Z";
        QTest::newRow("yes no traditional")
            << 2 << (YesNo | IconQuestion) << "" << Yes << Yes << QStringList{"否", "是"} << "是"
            << "KP-7Z";
        QTest::newRow("ok only, escape answers ok")
            << 2 << (OkOnly | IconStop) << "" << PressEscape << Ok << QStringList{"確定"} << "確定"
            << "KP-7Z";
    }
    void boxes()
    {
        QFETCH(int, language);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(int, press);
        QFETCH(int, result);
        QFETCH(QStringList, captions);
        QFETCH(QString, defaultCaption);
        QFETCH(QString, shownTitle);
        // The callable is asked for the language; the row's value is captured by copy.
        MessageBoxes boxes(nullptr, [language] { return language; });
        Seen seen;
        answerNextBox(seen, press);
        // Blocks until the scheduled callback answers; the value returned is the identifier of the
        // button that closed the box.
        QCOMPARE(boxes.ShowMessage(QStringLiteral("text"), style, title), result);
        QCOMPARE(seen.captions, captions);
        QCOMPARE(seen.defaultCaption, defaultCaption);
        QCOMPARE(seen.title, shownTitle);
    }

    // Each icon flag maps to one QMessageBox icon; a style with no icon flag gives NoIcon.
    void iconFollowsTheStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::newRow("plain") << OkOnly << int(QMessageBox::NoIcon);
        QTest::newRow("stop") << (OkOnly | IconStop) << int(QMessageBox::Critical);
        QTest::newRow("question") << (YesNo | IconQuestion) << int(QMessageBox::Question);
        QTest::newRow("exclamation")
            << (OkCancel | IconExclamation | DefaultButton2) << int(QMessageBox::Warning);
        QTest::newRow("information") << (OkOnly | IconInformation) << int(QMessageBox::Information);
    }
    void iconFollowsTheStyle()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        MessageBoxes boxes(nullptr, [] { return 1; });
        Seen seen;
        answerNextBox(seen, PressEnter);
        // Only the icon is checked here, so the empty title and the returned value are ignored.
        boxes.ShowMessage(QStringLiteral("text"), style, QString());
        QCOMPARE(int(seen.icon), icon);
    }

    // The differences of a write: the rows in a table, the question's buttons in the language,
    // No the default, and Esc or the close box declines.
    void differenceTable_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes clicked") << int(Yes) << int(Yes);
        QTest::newRow("enter takes the default, no") << PressEnter << int(No);
        QTest::newRow("escape declines") << PressEscape << int(No);
    }
    void differenceTable()
    {
        QFETCH(int, press);
        QFETCH(int, answer);
        MessageBoxes boxes(nullptr, [] { return 1; });
        QStringList cells;
        QString defaultCaption;
        // The table dialog is not a QMessageBox, so it is handled as a plain QWidget and
        // recognised by its object name.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box && box->objectName() == QStringLiteral("DifferenceBox"));
            auto *table = box->findChild<QAbstractItemView *>(QStringLiteral("DifferenceTable"));
            QVERIFY(table);
            // Cells are read row by row, so the expected list alternates item and before value.
            for (int row = 0; row < table->model()->rowCount(); ++row)
                for (int column = 0; column < table->model()->columnCount(); ++column)
                    cells.append(table->model()->index(row, column).data().toString());
            // The default button is found by scanning the push buttons for isDefault.
            for (auto *button : box->findChildren<QPushButton *>())
                if (button->isDefault())
                    defaultCaption = button->text();
            if (press > 0)
                box->findChild<QPushButton *>(QStringLiteral("MessageButton%1").arg(press))
                    ->click();
            else
                QTest::keyClick(box, press == PressEnter ? Qt::Key_Return : Qt::Key_Escape);
        });
        // Arguments are the question, the column headers, the rows, the style bits and the title.
        const int pressed = boxes.ShowTable(
            QStringLiteral("Write anyway?"), {QStringLiteral("Item"), QStringLiteral("Before")},
            {{QStringLiteral("Channel 1"), QStringLiteral("446.00625")},
             {QStringLiteral("Squelch level"), QStringLiteral("5")}},
            YesNo | IconExclamation | DefaultButton2, QString());
        QCOMPARE(pressed, answer);
        QCOMPARE(cells, (QStringList{"Channel 1", "446.00625", "Squelch level", "5"}));
        // The caption is looked up for language 1, the same one the MessageBoxes callback returns.
        QCOMPARE(defaultCaption, buttonCaption(No, 1));
    }

    // The user picks "shop" with no extension in a temporary folder; the returned path must gain
    // the ".DAT" from the filter.
    void saveDialogAddsTheExtension()
    {
        QTemporaryDir folder;
        MessageBoxes boxes(nullptr, [] { return 0; });
        QString filter;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Filters are joined with ';' so the list can be compared as one string.
            filter = dialog->nameFilters().join(QLatin1Char(';'));
            dialog->setDirectory(folder.path());
            dialog->selectFile(QStringLiteral("shop"));
            static_cast<QDialog *>(dialog)->accept();
        });
        const QString name = boxes.askSaveFileName(QStringLiteral("KP-7Z(*.DAT)"));
        QCOMPARE(filter, QStringLiteral("KP-7Z(*.DAT)"));
        QCOMPARE(name, QDir(folder.path()).filePath(QStringLiteral("shop.DAT")));
    }

    // Four empty files are created; the filter must list the three data files whatever the letter
    // case of their extension, and must leave out the .txt file.
    void openDialogListsDataFilesInAnyLetterCase()
    {
        QTemporaryDir folder;
        for (const char *name : {"upper.DAT", "lower.dat", "mixed.Dat", "other.txt"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        MessageBoxes boxes(nullptr, [] { return 0; });
        QStringList listed;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->setDirectory(folder.path());
            auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
            // The folder is listed in the background; give it a few seconds at most.
            for (int wait = 0; wait < 50 && view->model()->rowCount(view->rootIndex()) < 3; ++wait)
                QTest::qWait(100);
            // One more pause after the count reaches three, so any further row can still appear
            // before the list is read.
            QTest::qWait(100);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
            dialog->reject();
        });
        // Rejecting the dialog makes askOpenFileName return an empty string.
        QCOMPARE(boxes.askOpenFileName(QStringLiteral("KP-7Z(*.DAT)")), QString());
        // Sorted, so the comparison does not depend on the order of the dialog's listing.
        listed.sort();
        QCOMPARE(listed, (QStringList{"lower.dat", "mixed.Dat", "upper.DAT"}));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_message_boxes.moc"
