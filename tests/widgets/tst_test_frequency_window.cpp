/*
 * Tests the test-frequency window: a table bound to the program's TestFrequencyModel, with an OK
 * button (Command1) and a Cancel button (Command2). Edits change the model at once. The program's
 * stored test frequencies change only on OK, and the window keeps showing the model's rows after
 * it closes. The Fixture starts the program, then shows and activates the window so that clicks
 * open editors. Its helpers click cells at their visual rect and look for the open editor among
 * the viewport's line edits.
 */
#include "image_fixture.h"
#include "program_fixture.h"

#include "test_frequency_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

struct Fixture
{
    Fixture()
    {
        f.program.startUp(0, 0);
        window.show();
        window.activateWindow();
    }
    ProgramFixture f;
    // The table and this reference share the one model object, as showsTheTable checks.
    TestFrequencyModel &model = f.program.testFrequencies();
    TestFrequencyWindow window{model};

    QTableView *table() const { return window.findChild<QTableView *>(QStringLiteral("mfgrid1")); }
    // The open editor; a closed one is hidden until it is deleted.
    QLineEdit *editor() const
    {
        // An editor that was closed stays hidden until it is deleted, so only a visible one
        // counts; the helper returns null when none is open.
        for (QLineEdit *editor : table()->viewport()->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    void clickCell(int row, int column)
    {
        const QRect rect = table()->visualRect(table()->model()->index(row, column));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Select-all makes the typed text replace whatever the cell held; the end key then commits the
    // edit and sets where the current cell moves.
    void type(int row, int column, const QString &text, Qt::Key end)
    {
        clickCell(row, column);
        // A click must open an editor at once; without one the typing below would go nowhere.
        QVERIFY(editor());
        editor()->selectAll();
        QTest::keyClicks(editor(), text);
        QTest::keyClick(editor(), end);
    }
    void press(const char *button)
    {
        QTest::mouseClick(window.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
};

} // namespace

class TestTestFrequencyWindow : public QObject
{
    Q_OBJECT
private slots:
    void showsTheTable()
    {
        Fixture x;
        QCOMPARE(x.window.objectName(), QStringLiteral("Form4"));
        QCOMPARE(x.window.windowTitle(), QStringLiteral("测试频率"));
        QVERIFY(x.table());
        QCOMPARE(x.table()->model(), &x.model);
        QCOMPARE(x.cell(0, 1), QStringLiteral("接收频率"));
        QCOMPARE(x.cell(7, 0), QStringLiteral("07"));
        QCOMPARE(x.table()->columnWidth(1), 102);
        QCOMPARE(x.window.findChild<QPushButton *>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("确定"));
        QCOMPARE(x.window.findChild<QPushButton *>(QStringLiteral("Command2"))->text(),
                 QStringLiteral("取消"));
    }

    void typingEditsAndMovesOn()
    {
        Fixture x;
        // A click opens the editor at once; Enter commits and goes down a row.
        x.type(1, 1, QStringLiteral("435.0071"), Qt::Key_Return);
        // "435.0071" is stored as 435.00625. The empty transmit cell takes the same value as the
        // receive cell.
        QCOMPARE(x.model.rxFrequency(1), QStringLiteral("435.00625"));
        QCOMPARE(x.model.txFrequency(1), QStringLiteral("435.00625"));
        QCOMPARE(x.table()->currentIndex(), x.model.index(2, 1));
        QVERIFY(!x.editor());

        // Tab commits and skips the transmit cell of the empty row 2.
        x.type(1, 2, QStringLiteral("435.004"), Qt::Key_Tab);
        QCOMPARE(x.model.txFrequency(1), QStringLiteral("435.00000"));
        QCOMPARE(x.table()->currentIndex(), x.model.index(2, 1));

        // Typing on the current cell starts an edit there.
        QTest::keyClick(x.table(), '4');
        QVERIFY(x.editor());
        QTest::keyClicks(x.editor(), QStringLiteral("46.1"));
        QTest::keyClick(x.editor(), Qt::Key_Return);
        QCOMPARE(x.model.rxFrequency(2), QStringLiteral("446.10000"));
        // Without OK the program's store keeps its default value.
        QCOMPARE(x.f.state.stores.testFrequencies, TestFrequencies());
    }

    void transmitOfAnEmptyRowOpensNoEditor()
    {
        Fixture x;
        // Row 5 has no receive frequency, so its transmit cell refuses to edit and the row stays
        // empty.
        x.clickCell(5, 2);
        QVERIFY(!x.editor());
        QCOMPARE(x.model.row(5), TestFrequency());
    }

    void buttonsAndCloseBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK stores") << "Command1" << true;
        QTest::newRow("Cancel keeps the store") << "Command2" << false;
        // An empty button name means closing through the window's close box.
        QTest::newRow("close box keeps the store") << "" << false;
    }
    void buttonsAndCloseBox()
    {
        QFETCH(QString, button);
        QFETCH(bool, stored);
        Fixture x;
        // Row 0 is the heading row, so table row 3 is store index 2. "435.12345" is stored as
        // 435.12000.
        x.type(3, 1, QStringLiteral("435.12345"), Qt::Key_Return);
        if (button.isEmpty())
            x.window.close();
        else
            x.press(button.toLatin1().constData());
        QVERIFY(!x.window.isVisible());
        QCOMPARE(x.f.state.stores.testFrequencies[2].TestRxFrequency,
                 stored ? QStringLiteral("435.12000") : QString());
        // Reopened, the window shows the edit either way.
        x.window.show();
        // Column 2 shows the transmit value copied from the receive entry, kept in the model even
        // after Cancel.
        QCOMPARE(x.cell(3, 2), QStringLiteral("435.12000"));
    }

    void anEditInProgressEndsWithTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK") << "Command1" << true;
        QTest::newRow("Cancel") << "Command2" << false;
    }
    void anEditInProgressEndsWithTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(bool, stored);
        Fixture x;
        x.clickCell(4, 1);
        // The editor is left open; the button commits it before storing or discarding, so the
        // model holds 440.00000 in both cases.
        QTest::keyClicks(x.editor(), QStringLiteral("440"));
        x.press(button.toLatin1().constData());
        QVERIFY(!x.editor());
        QCOMPARE(x.model.txFrequency(4), QStringLiteral("440.00000"));
        QCOMPARE(x.f.state.stores.testFrequencies[3].TestTxFrequency,
                 stored ? QStringLiteral("440.00000") : QString());
    }

    void aDecodeRefreshesTheOpenWindow()
    {
        Fixture x;
        x.type(2, 1, QStringLiteral("435"), Qt::Key_Return);
        // A decode while the window is open replaces row 2 with the image's values and leaves its
        // transmit cell empty.
        QVERIFY(x.f.program.decode(imageWith({{0x278, "00500043"}})));
        QVERIFY(x.window.isVisible());
        QCOMPARE(x.cell(2, 1), QStringLiteral("430.05000"));
        QCOMPARE(x.cell(2, 2), QString());
    }
};

QTEST_MAIN(TestTestFrequencyWindow)
#include "tst_test_frequency_window.moc"
