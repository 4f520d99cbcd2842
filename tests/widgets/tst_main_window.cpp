/*
 * Tests the main window as a whole: where its controls sit, the captions in each language, its
 * menus and auxiliary windows, the command buttons, and the save, open, close and quit paths. Each
 * Fixture can first write bytes into the parameter file in a temporary folder. It then starts the
 * window on a program whose scripted user supplies dialog answers and file names and records each
 * question asked. Results are read from the window's widgets, from the program's state and from
 * the files written. Some tests need the window shown and exposed, while others check it without
 * showing it.
 */
#include "scripted_user.h"

#include "channel_grid.h"
#include "main_window.h"
#include "twips.h"

#include "app/parameter_file.h"
#include "app/program.h"
#include "lang/captions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {

struct Fixture
{
    // A null array writes nothing, so startUp finds no parameter file. Otherwise the bytes are
    // written first, so startUp can read them.
    explicit Fixture(QByteArray parameterBytes = {})
    {
        if (!parameterBytes.isNull()) {
            QFile file(parameters.path());
            if (file.open(QIODevice::WriteOnly))
                file.write(parameterBytes);
        }
        // Runs once all members exist. The window was built, but not started, before the file was
        // written.
        window.startUp();
    }

    QTemporaryDir folder;
    ParameterFile parameters{folder.path(), folder.path()};
    ScriptedUser user;
    Program program{user};
    ProgramState &state = program.state();
    MainWindowModel &model = program.mainWindow();
    MainWindow window{program, parameters};

    // Returns null for an unknown name, so callers that use the result rely on the name existing.
    QAction *action(const char *name) const
    {
        return window.findChild<QAction *>(QLatin1String(name));
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void controlsArePlacedFromTwips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsGeometry");
        QTest::newRow("new button") << "Command1_0" << QRect(120, 0, 650, 650);
        QTest::newRow("write button") << "Command1_4" << QRect(3000, 0, 650, 650);
        QTest::newRow("lock button") << "Command1_5" << QRect(3840, 0, 650, 650);
        QTest::newRow("grid") << "Grid1" << QRect(120, 840, 8835, 5190);
        QTest::newRow("band frame") << "Frame1" << QRect(9120, 840, 3060, 1080);
        QTest::newRow("function frame") << "Frame2" << QRect(9120, 2160, 3060, 3600);
    }
    void controlsArePlacedFromTwips()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twipsGeometry);
        Fixture f;
        auto *control = f.window.findChild<QWidget *>(name);
        QVERIFY(control);
        // Each listed control must sit exactly where twipsRect places the given twips rectangle.
        QCOMPARE(control->geometry(), twipsRect(twipsGeometry.x(), twipsGeometry.y(),
                                                twipsGeometry.width(), twipsGeometry.height()));
    }

    // The status line and the progress bar show during a read or write; neither may hide a
    // channel row or the maker's line, nor reach outside the client area.
    void sessionControlsHaveAPlaceOfTheirOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("status line") << "Label";
        QTest::newRow("progress bar") << "ProgressBar1";
    }
    void sessionControlsHaveAPlaceOfTheirOwn()
    {
        QFETCH(QString, name);
        Fixture f;
        auto *control = f.window.findChild<QWidget *>(name);
        QVERIFY(control);
        const QRect place = control->geometry();
        QVERIFY(!place.isEmpty());
        QVERIFY(!place.intersects(f.window.grid()->geometry()));
        QVERIFY(
            !place.intersects(f.window.findChild<QLabel *>(QStringLiteral("Label2"))->geometry()));
        // The control is measured against its parent, so it must not reach past the client area.
        QVERIFY(control->parentWidget()->rect().contains(place));
        // Together with the intersection check above, this places the control wholly below the
        // grid.
        QVERIFY(place.top() >= f.window.grid()->geometry().bottom());
    }

    void gridShowsEveryRowWithoutScrolling()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        ChannelGrid *grid = f.window.grid();
        // Column widths and row heights come from twips, just as the control positions do.
        QCOMPARE(grid->columnWidth(1), twips(1330));
        QCOMPARE(grid->rowHeight(5), twips(300));
        // Row 16 and column 8 form the last cell, so all channel rows fit without scrolling. Row 0
        // holds the headings and column 0 the row numbers.
        const QRect last = grid->cellRect(16, 8);
        QVERIFY2(grid->rect().contains(last), "row 16, column 8 lies outside the grid");
        QCOMPARE(grid->model()->index(0, 7).data().toString(), QStringLiteral("宽\\窄带"));
        QCOMPARE(grid->model()->index(16, 0).data().toString(), QStringLiteral("16"));
    }

    void startUpLanguage_data()
    {
        QTest::addColumn<QByteArray>("parameter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("debugMenu");
        QTest::addColumn<QString>("bandLabel");
        // The second byte of the parameter file picks the language: 1 gives English, 2 gives
        // traditional Chinese, and any other value gives simplified. With no file, simplified is
        // used.
        QTest::newRow("no parameter file") << QByteArray() << "KP-7Z 对讲机编程软件 V1.00"
                                           << "调试(&D)"
                                           << "频段";
        QTest::newRow("english") << QByteArray("\x01\x01", 2) << "KP-7Z Radio Software V1.00"
                                 << "Debug(&D)"
                                 << "Channel";
        // Traditional Chinese keeps the Simplified window title and converts the rest.
        QTest::newRow("traditional") << QByteArray("\x01\x02", 2) << "KP-7Z 对讲机编程软件 V1.00"
                                     << "調試(&D)"
                                     << "頻段";
        QTest::newRow("unknown language byte counts as simplified")
            << QByteArray("\x01\x07", 2) << "KP-7Z 对讲机编程软件 V1.00"
            << "调试(&D)"
            << "频段";
    }
    void startUpLanguage()
    {
        QFETCH(QByteArray, parameter);
        QFETCH(QString, title);
        QFETCH(QString, debugMenu);
        QFETCH(QString, bandLabel);
        Fixture f(parameter);
        QCOMPARE(f.window.windowTitle(), title);
        QCOMPARE(f.action("mnudebug")->text(), debugMenu);
        QCOMPARE(f.window.findChild<QLabel *>(QStringLiteral("Label3"))->text(), bandLabel);
    }

    // Menus, frames and labels are created without text: a control whose name the caption table
    // misses stays blank.
    void everyCaptionedControlHasText_data()
    {
        QTest::addColumn<QByteArray>("languageMenu");
        QTest::newRow("simplified at start-up") << QByteArray();
        QTest::newRow("english") << QByteArray("mnuEnglish");
        QTest::newRow("traditional") << QByteArray("mnuChineseF");
    }
    void everyCaptionedControlHasText()
    {
        QFETCH(QByteArray, languageMenu);
        Fixture f;
        // Switching the language first means each language's caption table gets checked.
        if (!languageMenu.isEmpty())
            f.action(languageMenu.constData())->trigger();
        QStringList blank;
        for (const QAction *action : f.window.findChildren<QAction *>()) {
            // Separators carry no text by nature and are skipped.
            if (!action->isSeparator() && action->text().isEmpty())
                blank.append(action->objectName());
        }
        // The main window's own controls; the auxiliary windows it owns have tables of their own.
        for (const QGroupBox *frame : f.window.findChildren<QGroupBox *>()) {
            // The auxiliary windows' frames and labels are also children of the main window but
            // belong to other top-level windows, hence the window() test.
            if (frame->window() == &f.window && frame->title().isEmpty())
                blank.append(frame->objectName());
        }
        for (const QLabel *label : f.window.findChildren<QLabel *>()) {
            // The status line shows the session's texts only.
            if (label->window() == &f.window && label->objectName() != QLatin1String("Label") &&
                label->text().isEmpty())
                blank.append(label->objectName());
        }
        // The failure message lists each blank control by name.
        QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral(", "))));
    }

    void languageMenuShowsTheLanguageAndQtSpeaksIt_data()
    {
        QTest::addColumn<QByteArray>("menuItem");
        QTest::addColumn<QString>("open"); // what Qt's own dialogs call their Open button
        QTest::newRow("english") << QByteArray("mnuEnglish") << "Open";
        QTest::newRow("traditional") << QByteArray("mnuChineseF") << "開啟";
        QTest::newRow("simplified again") << QByteArray("mnuChinese") << "打开";
    }
    void languageMenuShowsTheLanguageAndQtSpeaksIt()
    {
        QFETCH(QByteArray, menuItem);
        QFETCH(QString, open);
        Fixture f;
        // Simplified Chinese at start-up.
        QVERIFY(f.action("mnuChinese")->isChecked());
        // Qt's own texts are already in simplified Chinese at start-up.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("打开"));
        if (menuItem != "mnuChinese")
            f.action(menuItem.constData())->trigger();
        else
            f.action("mnuEnglish")->trigger(), f.action("mnuChinese")->trigger();
        for (const char *item : {"mnuChinese", "mnuEnglish", "mnuChineseF"}) {
            QVERIFY(f.action(item)->isCheckable());
            // All three items are checkable, and only the chosen one ends up checked.
            QCOMPARE(f.action(item)->isChecked(), menuItem == item);
        }
        // Choosing a language also switches the texts of Qt's own dialogs.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Open"), open);
    }

    void menuItemsOpenTheAuxiliaryWindowsModeless_data()
    {
        QTest::addColumn<QByteArray>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::newRow("optional functions") << QByteArray("mnudtmf") << "Form5";
        QTest::newRow("key settings") << QByteArray("Key_enactment") << "Form6";
        QTest::newRow("embedded information") << QByteArray("mnusetin") << "Form7";
        QTest::newRow("test frequencies") << QByteArray("mnutestfre") << "Form4";
        QTest::newRow("power calibration") << QByteArray("mnudebug") << "Form2";
    }
    void menuItemsOpenTheAuxiliaryWindowsModeless()
    {
        QFETCH(QByteArray, menuItem);
        QFETCH(QString, window);
        Fixture f;
        // The window exists before its menu item is first used, and it starts hidden.
        QWidget *shown = f.window.auxiliaryWindow(QString::fromLatin1(menuItem));
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), window);
        QVERIFY(!shown->isVisible());
        f.action(menuItem.constData())->trigger();
        QVERIFY(shown->isVisible());
        QVERIFY(!shown->isModal());
        // No modal widget is active, so the main window stays usable while the auxiliary window is
        // open.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Centred on the main window the first time, where the user left it afterwards.
        // (within the pixel or two that halving sizes and the frame margins take)
        QVERIFY((shown->frameGeometry().center() - f.window.frameGeometry().center())
                    .manhattanLength() <= 4);
        shown->hide();
        // After being moved while hidden, the window must reopen where it was moved rather than be
        // centred again.
        shown->move(shown->pos() + QPoint(40, 30));
        const QPoint moved = shown->pos();
        f.action(menuItem.constData())->trigger();
        QCOMPARE(shown->pos(), moved);
    }

    void menusHoldEveryItemWithShortcuts()
    {
        Fixture f;
        for (const char *name :
             {"mnuNew", "mnuOpen", "mnuAssave", "mnuQuit", "mnureadFre", "mnuwriteFre", "mnudtmf",
              "Key_enactment", "mnusetin", "mnudebug", "mnutestfre", "mnucom", "mnuChinese",
              "mnuChineseF", "mnuEnglish", "mnuhelpTopic", "mnuabout"})
            QVERIFY2(f.action(name), name);
        for (const char *name : {"mnuFile", "mnupro", "mnuLanguage", "mnuhelp"})
            QVERIFY2(f.window.findChild<QMenu *>(QLatin1String(name)), name);
        // Read and write carry the Ctrl+R and Ctrl+W shortcuts.
        QCOMPARE(f.action("mnureadFre")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(f.action("mnuwriteFre")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        // The port command sits on the menu bar itself.
        QVERIFY(f.window.menuBar()->actions().contains(f.action("mnucom")));
    }

    void languageMenuSwitchesCaptionsAndGrid()
    {
        Fixture f;
        f.action("mnuEnglish")->trigger();
        QCOMPARE(f.window.windowTitle(), QStringLiteral("KP-7Z Radio Software V1.00"));
        QCOMPARE(f.window.grid()->model()->index(0, 7).data().toString(), QStringLiteral("Band"));
        auto *timeout = f.window.findChild<QComboBox *>(QStringLiteral("Combo3"));
        // The timeout list keeps its selected index across language changes, and only its text is
        // replaced: first by 30 S, then by 30 秒.
        QCOMPARE(timeout->currentIndex(), 1);
        QCOMPARE(timeout->currentText(), QStringLiteral("30 S"));
        f.action("mnuChineseF")->trigger();
        QCOMPARE(f.window.findChild<QGroupBox *>(QStringLiteral("Frame2"))->title(),
                 QStringLiteral("功能設置"));
        QCOMPARE(timeout->currentText(), QStringLiteral("30 秒"));
        QCOMPARE(f.window.grid()->model()->index(0, 1).data().toString(),
                 QStringLiteral("接收頻率"));
    }

    void newFromThePictureButton()
    {
        Fixture f;
        f.state.channels.setTextMatrix(2, Column::RxFrequency, QStringLiteral("435.00000"));
        // The new channel is unsaved: New asks whether to save it first.
        f.user.answers = {MessageButton::Cancel, MessageButton::No};
        QTest::mouseClick(f.window.commandButton(0), Qt::LeftButton);
        QVERIFY(f.state.channels.isInUse(2));
        QTest::mouseClick(f.window.commandButton(0), Qt::LeftButton);
        QVERIFY(!f.state.channels.isInUse(2));
        QCOMPARE(f.user.asked.size(), 2);
    }

    void mouseOverHighlightsAndSetsTooltip()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QEvent enter(QEvent::Enter);
        // Entering button 1 and then button 3 leaves only button 3 highlighted, and button 1 goes
        // back to the plain colour.
        QApplication::sendEvent(f.window.commandButton(1), &enter);
        QApplication::sendEvent(f.window.commandButton(3), &enter);
        auto color = [&f](int button) {
            return f.window.commandButton(button)->palette().color(QPalette::Button);
        };
        QCOMPARE(color(3), QColor(192, 192, 255));
        QCOMPARE(color(1), QColor(224, 224, 224));
        QCOMPARE(f.window.commandButton(3)->toolTip(), QStringLiteral("读频"));
        // Leaving the row keeps the last button highlighted.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.window.commandButton(3), &leave);
        QCOMPARE(color(3), QColor(192, 192, 255));
    }

    void lockButtonHidesAfterADoubleClick()
    {
        QTemporaryDir folder;
        const ParameterFile parameters(folder.path(), folder.path());
        ScriptedUser user;
        double now = 500.0;
        // The program reads the time through this function, so the test sets the clock between
        // clicks.
        Program program(user, [&now] { return now; });
        ProgramState &state = program.state();
        MainWindowModel &model = program.mainWindow();
        MainWindow window(program, parameters);
        window.startUp();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The lock button stays hidden until the program is unlocked and the calibration lock is
        // shown.
        QVERIFY(!window.commandButton(5)->isVisible());
        state.CalibrationUnlocked = true;
        model.calibrationLock().show();
        QVERIFY(window.commandButton(5)->isVisible());
        QTest::mouseClick(window.commandButton(5), Qt::LeftButton);
        now = 500.4;
        // Two clicks 0.4 apart on this clock count as a double click: the button hides and the
        // unlock is cleared.
        QTest::mouseClick(window.commandButton(5), Qt::LeftButton);
        QVERIFY(!window.commandButton(5)->isVisible());
        QVERIFY(!state.CalibrationUnlocked);
    }

    void saveThenOpenThroughTheMenus()
    {
        Fixture f;
        f.state.channels.setTextMatrix(1, Column::RxFrequency, QStringLiteral("435.12500"));
        f.state.stores.embedded.EmbeddedLine1 = QStringLiteral("SHOP");
        auto *squelch = f.window.findChild<QComboBox *>(QStringLiteral("Combo9"));
        squelch->setCurrentIndex(7);
        const QString file = f.folder.filePath(QStringLiteral("radio.DAT"));
        f.user.saveNames = {file};
        // The scripted user answers the save dialog with the file name. The title then becomes
        // KP-7Z- followed by the native path, and the file holds 853 bytes.
        f.action("mnuAssave")->trigger();
        QCOMPARE(f.window.windowTitle(), QStringLiteral("KP-7Z-") + QDir::toNativeSeparators(file));
        QCOMPARE(QFileInfo(file).size(), 853);

        f.action("mnuNew")->trigger();
        // Changing the squelch list makes an unsaved edit, so opening through button 1 asks about
        // saving first.
        squelch->setCurrentIndex(2);
        f.state.stores.embedded.EmbeddedLine1.clear();
        f.user.openNames = {file};
        f.user.answers = {MessageButton::No}; // the squelch level is not saved first
        QTest::mouseClick(f.window.commandButton(1), Qt::LeftButton);
        QCOMPARE(f.state.channels.textMatrix(1, Column::RxFrequency), QStringLiteral("435.12500"));
        // Opening restores the channel, the squelch list and the embedded line from the file.
        QCOMPARE(squelch->currentIndex(), 7);
        QCOMPARE(f.state.stores.embedded.EmbeddedLine1, QStringLiteral("SHOP"));
    }

    void closingWithUnsavedEditsAsksFirst()
    {
        Fixture f;
        QSignalSpy finished(&f.window, &MainWindow::shutDownFinished);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.window.findChild<QComboBox *>(QStringLiteral("Combo9"))->setCurrentIndex(7);
        // The title gains its leading star only after posted events are processed.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*KP-7Z 对讲机编程软件 V1.00"));

        f.user.answers = {MessageButton::Cancel};
        // Cancel keeps the window open and does not emit shutDownFinished.
        QVERIFY(!f.window.close());
        QVERIFY(f.window.isVisible());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].text, QStringLiteral("信道表已修改但尚未保存。是否先保存？"));

        f.user.answers = {MessageButton::No};
        // No closes the window without saving and emits shutDownFinished once.
        QVERIFY(f.window.close());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(f.user.asked.size(), 2);
    }

    void quitWritesTheParameterFile()
    {
        Fixture f(QByteArray("\x04\x00", 2));
        QSignalSpy finished(&f.window, &MainWindow::shutDownFinished);
        f.window.show();
        f.action("mnuEnglish")->trigger();
        f.action("mnuQuit")->trigger();
        QCOMPARE(finished.count(), 1);
        QVERIFY(f.user.asked.isEmpty());
        QFile file(f.parameters.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Quitting writes the first byte back unchanged and the second as 1, for the English
        // chosen from the menu, without asking anything.
        QCOMPARE(file.readAll(), QByteArray("\x04\x01", 2));
    }

    // A file named on the command line or dropped on the window opens as File > Open opens it;
    // a file of another kind is reported and changes nothing.
    void filesFromOutsideOpenAsOpenDoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("channelFile");
        QTest::newRow("command line") << "command line" << true;
        QTest::newRow("command line, another kind of file") << "command line" << false;
        QTest::newRow("dropped") << "drop" << true;
        QTest::newRow("dropped, another kind of file") << "drop" << false;
    }
    void filesFromOutsideOpenAsOpenDoes()
    {
        QFETCH(QString, how);
        QFETCH(bool, channelFile);
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QString path = QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT");
        if (!channelFile) {
            path = f.folder.filePath(QStringLiteral("other.DAT"));
            QFile other(path);
            QVERIFY(other.open(QIODevice::WriteOnly));
            // This file is the same size as a channel file, so the open must reject it by its
            // contents.
            other.write(QByteArray(853, 'x'));
        }
        if (how == QLatin1String("drop")) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const QPoint at = f.window.rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&f.window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&f.window, &drop);
            QVERIFY(drop.isAccepted());
        } else {
            f.window.openWhenShown(path);
        }
        // Waits, retrying, until either a message has been asked or channel 1 is in use, whichever
        // way the open ends.
        QTRY_VERIFY(!f.user.asked.isEmpty() || f.state.channels.isInUse(1));
        QCOMPARE(f.state.channels.isInUse(1), channelFile);
        if (channelFile) {
            QVERIFY(f.user.asked.isEmpty());
            QCOMPARE(f.window.windowTitle(),
                     QStringLiteral("KP-7Z-") + QDir::toNativeSeparators(path));
        } else {
            QCOMPARE(f.user.asked.size(), 1);
            QCOMPARE(f.user.asked[0].text, QStringLiteral("文件类型不对，无法打开。"));
        }
    }

    void onlyOneLocalFileIsTakenByADrop()
    {
        Fixture f;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT")),
                      QUrl::fromLocalFile(QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT"))});
        QDragEnterEvent two(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.window, &two);
        // A drag carrying two files is refused at drag enter.
        QVERIFY(!two.isAccepted());
        data.setUrls({QUrl(QStringLiteral("https://example.org/radio.DAT"))});
        QDragEnterEvent remote(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.window, &remote);
        // A remote URL is refused as well, so only a single local file is taken.
        QVERIFY(!remote.isAccepted());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
