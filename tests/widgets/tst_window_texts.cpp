/*
 * Tests two functions from window_texts on a QMainWindow that holds one control of each kind.
 * ConvertFormToTraditional rewrites the texts of menus and their items, labels, group box titles,
 * buttons, check and radio buttons, combo items, the grid's first row and the toolbar tooltip. It
 * leaves the window title, widget tooltips, line edit text and the grid's other rows alone, and a
 * second run changes nothing. applyCaptions replaces texts in place, addressing each control by
 * kind, object name and index; it skips indexes past the end and names that match nothing.
 */
#include "window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace {

// A window with one control of every kind the conversion knows about.
struct Form
{
    Form()
    {
        window.setWindowTitle(QStringLiteral("可选功能"));
        // The client widget and every control below are parented to the window, which owns and
        // deletes them.
        auto *client = new QWidget(&window);
        window.setCentralWidget(client);
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("编程(&P)"));
        item = menu->addAction(QStringLiteral("读频(&R)"));
        item->setObjectName(QStringLiteral("mnureadFre"));
        // A submenu checks that conversion reaches items one level down.
        QMenu *sub = menu->addMenu(QStringLiteral("语言选择"));
        subItem = sub->addAction(QStringLiteral("繁体中文"));
        label = new QLabel(QStringLiteral("发射超时"), client);
        label->setObjectName(QStringLiteral("Label5"));
        frame = new QGroupBox(QStringLiteral("功能设置"), client);
        frame->setObjectName(QStringLiteral("Frame2"));
        button = new QPushButton(QStringLiteral("确定"), client);
        // This tooltip is left unconverted, unlike the toolbar's.
        button->setToolTip(QStringLiteral("读频"));
        check = new QCheckBox(QStringLiteral("接收时禁止VOX"), client);
        option = new QRadioButton(QStringLiteral("选定"), client);
        list = new QComboBox(client);
        list->setObjectName(QStringLiteral("Combo7"));
        // The digit item has nothing to convert and gives the list three entries to count later.
        list->addItems({QStringLiteral("禁止"), QStringLiteral("使能"), QStringLiteral("1")});
        // The second entry is selected so that tests can check the selection survives both
        // conversion and captions.
        list->setCurrentIndex(1);
        text = new QLineEdit(QStringLiteral("发射"), client);
        model.setRowCount(2);
        model.setColumnCount(2);
        // Row 0 holds headings and row 1 holds data; only row 0 is converted, and a Heading
        // caption addresses a row 0 cell by column.
        model.setItem(0, 0, new QStandardItem(QStringLiteral("频道")));
        model.setItem(0, 1, new QStandardItem(QStringLiteral("接收频率")));
        model.setItem(1, 1, new QStandardItem(QStringLiteral("发射频率")));
        grid = new QTableView(client);
        grid->setObjectName(QStringLiteral("mfgrid1"));
        grid->setModel(&model);
        toolBar = window.addToolBar(QStringLiteral("tools"));
        toolBar->setToolTip(QStringLiteral("工具栏"));
    }

    QMainWindow window;
    QStandardItemModel model;
    // These are raw pointers into widgets owned by the window.
    QAction *item, *subItem;
    QLabel *label;
    QGroupBox *frame;
    QPushButton *button;
    QCheckBox *check;
    QRadioButton *option;
    QComboBox *list;
    QLineEdit *text;
    QTableView *grid;
    QToolBar *toolBar;
};

} // namespace

class TestWindowTexts : public QObject
{
    Q_OBJECT
private slots:
    void convertsWhatTheControlKindsCarry()
    {
        Form f;
        ConvertFormToTraditional(&f.window);

        // The menu bar's first action is the menu itself, so its title is converted as well.
        QCOMPARE(f.window.menuBar()->actions().first()->text(), QStringLiteral("編程(&P)"));
        QCOMPARE(f.item->text(), QStringLiteral("讀頻(&R)"));
        QCOMPARE(f.subItem->text(), QStringLiteral("繁體中文"));
        QCOMPARE(f.label->text(), QStringLiteral("發射超時"));
        QCOMPARE(f.frame->title(), QStringLiteral("功能設置"));
        QCOMPARE(f.button->text(), QStringLiteral("確定"));
        QCOMPARE(f.check->text(), QStringLiteral("接收時禁止VOX"));
        QCOMPARE(f.option->text(), QStringLiteral("選定"));
        QCOMPARE(f.list->itemText(0), QStringLiteral("禁止"));
        QCOMPARE(f.list->itemText(1), QStringLiteral("使能"));
        // Converting the item texts leaves the current selection on index 1.
        QCOMPARE(f.list->currentIndex(), 1);
        QCOMPARE(f.model.item(0, 1)->text(), QStringLiteral("接收頻率"));
        QCOMPARE(f.toolBar->toolTip(), QStringLiteral("工具欄"));
    }

    void leavesTitleTooltipsTextBoxesAndCellsAlone()
    {
        Form f;
        ConvertFormToTraditional(&f.window);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("可选功能"));
        QCOMPARE(f.button->toolTip(), QStringLiteral("读频"));
        QCOMPARE(f.text->text(), QStringLiteral("发射"));
        // Row 1 counts as a data cell and keeps its text.
        QCOMPARE(f.model.item(1, 1)->text(), QStringLiteral("发射频率"));
    }

    void convertingTwiceEqualsOnce()
    {
        Form f;
        ConvertFormToTraditional(&f.window);
        const QString once = f.label->text();
        ConvertFormToTraditional(&f.window);
        // Running the conversion on text that is already converted leaves it unchanged.
        QCOMPARE(f.label->text(), once);
    }

    void captionsReplaceItemsInPlace()
    {
        Form f;
        // Each caption gives a kind, an object name, an index for items and headings, and the new
        // text.
        applyCaptions(
            &f.window,
            {{Caption::WindowTitle, QString(), 0, QStringLiteral("Optional")},
             {Caption::Text, QStringLiteral("mnureadFre"), 0, QStringLiteral("Read Frequency(&R)")},
             {Caption::Text, QStringLiteral("Label5"), 0, QStringLiteral("Time-out")},
             {Caption::Text, QStringLiteral("Frame2"), 0, QStringLiteral("Function Set")},
             {Caption::Item, QStringLiteral("Combo7"), 1, QStringLiteral("On")},
             {Caption::Item, QStringLiteral("Combo7"), 9, QStringLiteral("beyond the list")},
             {Caption::Heading, QStringLiteral("mfgrid1"), 1, QStringLiteral("RX Frequency")},
             {Caption::Text, QStringLiteral("NoSuchControl"), 0, QStringLiteral("ignored")}});
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Optional"));
        QCOMPARE(f.item->text(), QStringLiteral("Read Frequency(&R)"));
        QCOMPARE(f.label->text(), QStringLiteral("Time-out"));
        QCOMPARE(f.frame->title(), QStringLiteral("Function Set"));
        // The caption for item 9 is past the end, so it is skipped without adding an entry; the
        // list still has 3 items.
        QCOMPARE(f.list->count(), 3);
        QCOMPARE(f.list->currentIndex(), 1);
        // Item 1's text is replaced in place, so the selection stays put and now shows "On".
        QCOMPARE(f.list->currentText(), QStringLiteral("On"));
        // Heading 1 lands on the model's row 0, column 1 cell.
        QCOMPARE(f.model.item(0, 1)->text(), QStringLiteral("RX Frequency"));
    }
};

QTEST_MAIN(TestWindowTexts)
#include "tst_window_texts.moc"
