/*
 * Exercises in-place editing of the channel grid in the main window. A line edit handles
 * frequencies, and combo boxes handle tones and fixed choices; each opens over the clicked cell
 * and closes on Return, Escape, Tab or a pick from its list. Each Fixture starts a full main
 * window on a program with a scripted user and a parameter file in a temporary folder, then
 * simulates mouse and key input on the grid's viewport and on the editors. Results are read back
 * from the program's channel table and from the questions the scripted user recorded. The band and
 * function lists beside the grid are also checked against wheel turns and key presses.
 */
#include "scripted_user.h"

#include "channel_grid.h"
#include "main_window.h"

#include "app/parameter_file.h"
#include "app/program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

// Members are built in declaration order: the parameter file needs the folder, the program needs
// the user, and the window needs both program and parameters. startUp then runs in the body once
// all of them exist.
struct Fixture
{
    Fixture()
    {
        window.startUp();
        window.show();
        window.activateWindow();
    }
    QTemporaryDir folder;
    ParameterFile parameters{folder.path(), folder.path()};
    ScriptedUser user;
    Program program{user};
    ProgramState &state = program.state();
    MainWindowModel &model = program.mainWindow();
    MainWindow window{program, parameters};
    ChannelTable &table = state.channels;

    ChannelGrid *grid() const { return window.grid(); }
    QLineEdit *text1() const { return window.findChild<QLineEdit *>(QStringLiteral("Text1")); }
    QComboBox *list(const QString &name) const { return window.findChild<QComboBox *>(name); }

    // visualRect is in viewport coordinates, which is where the mouse helpers send their clicks.
    QPoint cellCentre(int row, int column) const
    {
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }
    void clickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid()->viewport(), button, {}, cellCentre(row, column));
    }
    // Opens the row's receive-frequency editor, types the text and confirms it with Return.
    void enterFrequency(int row, const QString &typed)
    {
        clickCell(row, 1);
        QTest::keyClicks(text1(), typed);
        QTest::keyClick(text1(), Qt::Key_Return);
    }
};

} // namespace

class TestGridEditing : public QObject
{
    Q_OBJECT
private slots:
    // Clears the active window before each test, so a window left from an earlier test cannot
    // satisfy the wait for the new window's activation.
    void init() { QApplication::setActiveWindow(nullptr); }

    void clickOnEmptyChannelEditsItsReceiveFrequency()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // A click in any column of an unused channel opens the editor on its receive-frequency
        // cell, column 1.
        f.clickCell(3, 5);
        QVERIFY(f.text1()->isVisible());
        // cellRect is in the grid's coordinates, while the editor sits in the window beside the
        // grid, so the grid's position is added.
        const QRect cell = f.grid()->cellRect(3, 1).translated(f.grid()->pos());
        QCOMPARE(f.text1()->geometry(), cell);
        QCOMPARE(f.grid()->currentIndex().column(), 1);
        QVERIFY(f.text1()->hasFocus());

        // The key filter drops the x and the minus sign, leaving 435.007.
        QTest::keyClicks(f.text1(), QStringLiteral("43x5.0-07"));
        QCOMPARE(f.text1()->text(), QStringLiteral("435.007"));
        QTest::keyClick(f.text1(), Qt::Key_Return);
        QVERIFY(!f.text1()->isVisible());
        QVERIFY(f.grid()->hasFocus());
        QStringList row;
        for (int column = 1; column <= 8; ++column)
            row.append(f.table.textMatrix(3, column));
        // Confirming fills the whole row. The receive frequency is stored as 435.00625 rather than
        // as typed, the transmit frequency copies it, and the other columns get their start
        // values.
        QCOMPARE(row, (QStringList{"435.00625", "关闭", "435.00625", "关闭", "低", "关闭", "宽带",
                                   "有"}));
    }

    void frequencyEditorOpensWithItsTextSelected()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The second entry must replace 435.00000 rather than append to it, which works only if
        // the editor opens with its text selected.
        f.enterFrequency(2, QStringLiteral("435"));
        f.enterFrequency(2, QStringLiteral("440"));
        QCOMPARE(f.table.textMatrix(2, 1), QStringLiteral("440.00000"));
    }

    // Escape leaves the editor and the cell as it was; Tab writes back and goes on to the next
    // cell, as leaving the editor does.
    void keysThatLeaveTheEditor_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("nextColumn");
        QTest::newRow("escape, receive frequency")
            << 1 << "440" << int(Qt::Key_Escape) << "435.00000" << 1;
        QTest::newRow("escape, transmit frequency")
            << 3 << "440" << int(Qt::Key_Escape) << "435.00000" << 3;
        QTest::newRow("escape, tone") << 4 << "88.5" << int(Qt::Key_Escape) << "关闭" << 4;
        QTest::newRow("tab, receive frequency")
            << 1 << "440" << int(Qt::Key_Tab) << "440.00000" << 2;
        QTest::newRow("tab, transmit frequency")
            << 3 << "440" << int(Qt::Key_Tab) << "440.00000" << 4;
        QTest::newRow("tab, tone") << 4 << "88.5" << int(Qt::Key_Tab) << "88.5" << 5;
    }
    void keysThatLeaveTheEditor()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, cell);
        QFETCH(int, nextColumn);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(2, QStringLiteral("435"));
        f.clickCell(2, column);
        // Column 4 is edited with the tone list Combo8, while columns 1 and 3 use the line edit
        // Text1.
        QWidget *editor =
            column == 4 ? static_cast<QWidget *>(f.list(QStringLiteral("Combo8"))) : f.text1();
        QVERIFY(editor->isVisible());
        if (column == 4) {
            QComboBox *tones = f.list(QStringLiteral("Combo8"));
            // The tone list's popup opens by itself after the click but not at once, so the wait
            // retries.
            QTRY_VERIFY(tones->view()->isVisible());
            // The first character goes to the open popup, which closes it and starts the box's
            // text. The rest is typed into the box.
            QTest::keyClicks(tones->view(), typed.left(1));
            QTest::keyClicks(tones, typed.mid(1));
        } else {
            QTest::keyClicks(editor, typed);
        }
        QTest::keyClick(editor, Qt::Key(key));
        QVERIFY(!editor->isVisible());
        // After Escape the cell keeps 435.00000, which column 3 took over from the receive
        // frequency. After Tab the typed value is written and the current cell moves one column
        // on.
        QCOMPARE(f.table.textMatrix(2, column), cell);
        QVERIFY(f.grid()->hasFocus());
        QCOMPARE(f.grid()->currentIndex(), f.grid()->model()->index(2, nextColumn));
        // Neither key may raise a message to the user.
        QVERIFY(f.user.asked.isEmpty());
    }

    // Pasted text passes the editor's key filter as typed text does.
    void pasteKeepsDigitsAndThePoint_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("ctrl+V") << true;
        QTest::newRow("paste command of the context menu") << false;
    }
    void pasteKeepsDigitsAndThePoint()
    {
        QFETCH(bool, byKey);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QGuiApplication::clipboard()->setText(QStringLiteral("4x4-6.4 MHz"));
        f.clickCell(6, 1);
        if (byKey)
            QTest::keyClick(f.text1(), Qt::Key_V, Qt::ControlModifier);
        else
            f.text1()->paste();
        // Only the digits and the point survive from 4x4-6.4 MHz, giving 446.4 whichever way the
        // paste arrived.
        QCOMPARE(f.text1()->text(), QStringLiteral("446.4"));
        QTest::keyClick(f.text1(), Qt::Key_Return);
        QCOMPARE(f.table.textMatrix(6, 1), QStringLiteral("446.40000"));
    }

    void rightClickOpensNothing()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // A right click neither opens an editor nor takes the focus from the grid.
        f.clickCell(2, 1, Qt::RightButton);
        QVERIFY(!f.text1()->isVisible());
        QVERIFY(f.grid()->hasFocus());
    }

    void enterInTheGridOpensTheCurrentCell()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(4, QStringLiteral("440"));
        // Column 3 holds the 440.00000 copied from the receive frequency, so Return must open the
        // editor filled with that text.
        f.grid()->setCurrentIndex(f.grid()->model()->index(4, 3));
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QVERIFY(f.text1()->isVisible());
        QCOMPARE(f.text1()->text(), QStringLiteral("440.00000"));
    }

    void outOfBandIsReportedAndRefused()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // 500 lies outside the band: one message is shown, the channel stays unused and the editor
        // closes.
        f.enterFrequency(1, QStringLiteral("500"));
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].text, QStringLiteral("超出频段范围"));
        QVERIFY(!f.table.isInUse(1));
        QVERIFY(!f.text1()->isVisible());
    }

    void typedToneIsNormalised()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(2, QStringLiteral("435"));
        f.clickCell(2, 2);
        QComboBox *tones = f.list(QStringLiteral("Combo8"));
        QVERIFY(tones->isVisible());
        // The list holds 261 entries and starts on the entry the cells show for no tone.
        QCOMPARE(tones->count(), 261);
        QCOMPARE(tones->currentText(), QStringLiteral("关闭"));
        // The list is open; typing closes it and replaces the text of the box.
        QTRY_VERIFY(tones->view()->isVisible());
        QTest::keyClick(tones->view(), Qt::Key_D);
        QVERIFY(!tones->view()->isVisible());
        // The x is dropped and the letters are upper-cased, so the box shows D23N. On Return the
        // stored code is padded to D023N.
        QTest::keyClicks(tones, QStringLiteral("2x3n"));
        QCOMPARE(tones->currentText(), QStringLiteral("D23N"));
        QTest::keyClick(tones, Qt::Key_Return);
        QVERIFY(!tones->isVisible());
        QCOMPARE(f.table.textMatrix(2, 2), QStringLiteral("D023N"));
        // The tone typed in column 2 leaves column 4 untouched.
        QCOMPARE(f.table.textMatrix(2, 4), QStringLiteral("关闭"));
    }

    // The tone box takes the text as typed: a list entry that merely starts with it is no tone the
    // user entered.
    void typedToneIsNotCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("start of 151.4 is below the tone range") << "15"
                                                                << "关闭";
        QTest::newRow("start of D251N has no polarity") << "d25"
                                                        << "关闭";
        QTest::newRow("start of D703N has no polarity") << "D7"
                                                        << "关闭";
        QTest::newRow("a whole code is taken") << "d25n"
                                               << "D025N";
    }
    void typedToneIsNotCompleted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(2, QStringLiteral("435"));
        f.clickCell(2, 2);
        QComboBox *tones = f.list(QStringLiteral("Combo8"));
        QTRY_VERIFY(tones->view()->isVisible());
        QTest::keyClicks(tones->view(), typed.left(1));
        QTest::keyClicks(tones, typed.mid(1));
        // Return stores the text as typed. A text that is not a whole tone leaves the cell at no
        // tone rather than taking the first list entry that starts with it.
        QTest::keyClick(tones, Qt::Key_Return);
        QVERIFY(!tones->isVisible());
        QCOMPARE(f.table.textMatrix(2, 2), cell);
    }

    void pickedToneIsWrittenAtOnce()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(2, QStringLiteral("435"));
        f.clickCell(2, 4);
        QComboBox *tones = f.list(QStringLiteral("Combo8"));
        QAbstractItemView *popup = tones->view();
        QTRY_VERIFY(popup->isVisible());
        // Row 9 of the list is expected to hold 88.5. Return on the popup writes it to the cell
        // and closes the box without a further Return on the box itself.
        popup->setCurrentIndex(tones->model()->index(9, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(f.table.textMatrix(2, 4), QStringLiteral("88.5"));
        QVERIFY(!tones->isVisible());
    }

    void listOpensOnlyWhenTheButtonComesUp()
    {
        // A list opened under the pressed button would take the release as a pick of the entry
        // under the pointer.
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(3, QStringLiteral("435"));
        QTest::mousePress(f.grid()->viewport(), Qt::LeftButton, {}, f.cellCentre(3, 2));
        QComboBox *tones = f.list(QStringLiteral("Combo8"));
        // After the press the box is shown, but its list is still closed.
        QVERIFY(tones->isVisible());
        QVERIFY(!tones->view()->isVisible());
        QTest::mouseRelease(f.grid()->viewport(), Qt::LeftButton, {}, f.cellCentre(3, 2));
        QTRY_VERIFY(tones->view()->isVisible());
        // Opening the list writes nothing to the cell.
        QCOMPARE(f.table.textMatrix(3, 2), QStringLiteral("关闭"));
    }

    void choiceListWritesTextAndCode()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(5, QStringLiteral("435"));
        f.clickCell(5, 5);
        QComboBox *power = f.list(QStringLiteral("Combo5_5"));
        QVERIFY(power->isVisible());
        // The power list starts on entry 0. Picking entry 1 writes both its text and its code 1.
        QCOMPARE(power->currentIndex(), 0);
        QAbstractItemView *popup = power->view();
        QTRY_VERIFY(popup->isVisible());
        popup->setCurrentIndex(power->model()->index(1, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(f.table.textMatrix(5, 5), QStringLiteral("高"));
        QCOMPARE(f.table.code(5, 5), 1);
        QVERIFY(!power->isVisible());
    }

    void bandChangeCancelledRestoresTheList()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(1, QStringLiteral("435"));
        QComboBox *band = f.list(QStringLiteral("Combo1"));
        // Answering Cancel to the question about the band change must undo the change in both the
        // state and the list.
        f.user.answers = {MessageButton::Cancel};
        // The popup is opened and closed before each change, as a pick through the list would do.
        band->showPopup();
        band->hidePopup();
        band->setCurrentIndex(5);
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.state.band.Band, 0);
        QCOMPARE(band->currentIndex(), 0);
        QVERIFY(f.table.isInUse(1));

        f.user.answers = {MessageButton::Ok};
        band->showPopup();
        band->hidePopup();
        band->setCurrentIndex(5);
        // After OK the change stands, the channel outside the new band is cleared and the band's
        // upper limit becomes 174.
        QCOMPARE(band->currentIndex(), 5);
        QVERIFY(!f.table.isInUse(1));
        QCOMPARE(f.state.band.BandHigh, 174);
    }

    // However the band list is turned, the channels are not cleared nor left outside the band
    // without the question; the wheel passing over a list without the focus changes nothing.
    void everyBandChangeAsks_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("questions");
        QTest::newRow("wheel over the unfocused list") << "wheel" << false << 0;
        QTest::newRow("wheel over the focused list") << "wheel" << true << 1;
        QTest::newRow("down key") << "down" << true << 1;
        QTest::newRow("end key") << "end" << true << 1;
    }
    void everyBandChangeAsks()
    {
        QFETCH(QString, input);
        QFETCH(bool, focused);
        QFETCH(int, questions);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.enterFrequency(1, QStringLiteral("435"));
        QComboBox *band = f.list(QStringLiteral("Combo1"));
        // Only a focused list may take wheel turns, so the unfocused case must raise no question
        // at all.
        if (focused)
            band->setFocus(Qt::OtherFocusReason);
        f.user.answers = {MessageButton::Cancel};
        if (input == QLatin1String("wheel"))
            turnWheel(band, -1);
        else
            QTest::keyClick(band, input == QLatin1String("down") ? Qt::Key_Down : Qt::Key_End);
        // The scripted user always cancels, so every case ends with band 0, the list back on 0 and
        // the channel kept.
        QCOMPARE(f.user.asked.size(), questions);
        QCOMPARE(f.state.band.Band, 0);
        QCOMPARE(band->currentIndex(), 0);
        QVERIFY(f.table.isInUse(1));
    }

    void wheelOverAnUnfocusedFunctionListChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        // The function lists beside the grid, each found by its object name.
        for (const char *name : {"Combo2", "Combo3", "Combo4", "Combo6", "Combo7", "Combo9"})
            QTest::newRow(name) << name;
    }
    void wheelOverAnUnfocusedFunctionListChangesNothing()
    {
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QComboBox *list = f.list(name);
        const int before = list->currentIndex();
        const FunctionSettings settings = f.state.functions;
        // Turns toward an entry that exists, upward from any entry past the first and downward
        // from the first, so that any change would show.
        turnWheel(list, list->currentIndex() > 0 ? 1 : -1);
        QCOMPARE(list->currentIndex(), before);
        // FunctionSettings is compared whole, so no single field may change.
        QCOMPARE(f.state.functions, settings);
        // The wheel must not give the list the focus either.
        QVERIFY(!list->hasFocus());
    }

private:
    // One notch; up (+1) moves a list to its previous entry, down (-1) to the next.
    static void turnWheel(QWidget *widget, int notch)
    {
        const QPointF centre = QRectF(widget->rect()).center();
        // An angle delta of 120 is one wheel notch in Qt. The pixel delta is left empty.
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
};

QTEST_MAIN(TestGridEditing)
#include "tst_grid_editing.moc"
