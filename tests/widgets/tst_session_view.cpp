/*
 * Tests the main window driving whole radio sessions against a radio simulator loaded with demo
 * memory, a simulated port and a manual watchdog. The Fixture gives Program a clock lambda that
 * reads `now`, so tests move time by hand. The session writes its backups and traces into a
 * temporary folder. Replies travel only when a test calls port.deliverPending, and the status line
 * blinks only on session.blinkTick. For that reason each test pumps both in bounded loops, which
 * also keeps a stuck session from hanging the run. The port scan opens a port only after the first
 * paint, so tests wait for it with QTRY_VERIFY.
 */
#include "fake_link.h"
#include "scripted_user.h"

#include "channel_grid.h"
#include "main_window.h"
#include "port_window.h"

#include "demo_radio.h"

#include "app/parameter_file.h"
#include "app/program.h"
#include "link/port_window_model.h"
#include "link/radio_session.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The main window with the demo radio. Writes are the bare walk unless `guarded`.
struct Fixture
{
    // guarded decides whether the verify-write menu item starts checked. It is set before startUp
    // and show, so it is already in place when any command runs.
    explicit Fixture(bool guarded = false)
    {
        // The radio starts from demo memory, so a read gives known channels; for example, row 1
        // reads 446.00625.
        radio.load(demoMemory());
        session.setFolders({folder.filePath(QStringLiteral("backups")),
                            folder.filePath(QStringLiteral("traces"))});
        // The session and the port model are attached before startUp, so the startup scan and
        // commands can reach them.
        window.attachRadio(session, ports);
        window.findChild<QAction *>(QStringLiteral("mnuVerifyWrite"))->setChecked(guarded);
        window.startUp();
        window.show();
    }
    QTemporaryDir folder;
    ParameterFile parameters{folder.path(), folder.path()};
    ScriptedUser user;
    double now = 36000; ///< seconds since midnight, moved by hand
    // The lambda reads `now` on every call, so `f.now += 1.5` moves the clock that the unlock
    // gesture times.
    Program program{user, [this] { return now; }};
    ProgramState &state = program.state();
    MainWindowModel &model = program.mainWindow();
    RadioSimulator radio;
    SimulatedPort port{radio, false};
    ManualWatchdog watchdog;
    // The session borrows program, port and watchdog, all declared above it and so already built.
    RadioSession session{program, port, watchdog};
    // Port choices are refused while session.isBusy() is true; portWindowShowsTheScan depends on
    // this.
    PortWindowModel ports{state, port, user, [this] { return session.isBusy(); }};
    // The window is declared last, so it is built after everything it uses and destroyed first.
    MainWindow window{program, parameters};

    QLabel *status() const { return window.findChild<QLabel *>(QStringLiteral("Label")); }
    QProgressBar *progress() const
    {
        return window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    }
    QAction *programming() const
    {
        return window.findChild<QMenu *>(QStringLiteral("mnupro"))->menuAction();
    }
};

} // namespace

class TestSessionView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The menu's choice is remembered in the settings: the tests' own, not the user's.
        QStandardPaths::setTestModeEnabled(true);
    }

    // A new user's first Ctrl+W must not wipe the radio's channels unasked.
    void writeRightAfterStartUpAsksBeforeWipingTheRadio_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no keeps the radio") << int(MessageButton::No);
        QTest::newRow("yes writes the empty table") << int(MessageButton::Yes);
    }
    void writeRightAfterStartUpAsksBeforeWipingTheRadio()
    {
        QFETCH(int, answer);
        // Guarded mode is the only one that reaches the question about wiping the radio.
        Fixture f(true);
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.port.isOpen());
        auto *verify = f.window.findChild<QAction *>(QStringLiteral("mnuVerifyWrite"));
        QVERIFY(verify->isCheckable() && verify->isChecked());
        const QByteArray before = f.radio.memory();
        // The scripted user gives this button as its answer to the next question asked.
        f.user.answers = {answer};
        QTest::keyClick(f.window.grid(), Qt::Key_W, Qt::ControlModifier);
        // There are at most 20 rounds. Each round drains up to 500 replies, runs queued events and
        // advances the blink, stopping as soon as the session is idle.
        for (int i = 0; i < 20 && f.session.isBusy(); ++i) {
            for (int j = 0; j < 500 && f.port.deliverPending(); ++j) {
            }
            QCoreApplication::processEvents();
            f.session.blinkTick();
        }
        // The user is shown exactly one table before being asked.
        QCOMPARE(f.user.tables.size(), 1);
        // Flattens the table: cells are joined by '|' and rows by newlines. A single contains()
        // can then match a cell next to its neighbour, such as "446.00625 / 446.00625|（空）".
        const QString rows = QStringList([&f] {
                                 QStringList texts;
                                 for (const QStringList &row : f.user.tables[0])
                                     texts.append(row.join(QLatin1Char('|')));
                                 return texts;
                             }())
                                 .join(QLatin1Char('\n'));
        for (int channel = 1; channel <= 4; ++channel)
            QVERIFY2(rows.contains(QStringLiteral("信道 %1|").arg(channel)), qPrintable(rows));
        QVERIFY2(rows.contains(QStringLiteral("446.00625 / 446.00625|（空）")), qPrintable(rows));
        const QStringList backups =
            QDir(f.folder.filePath(QStringLiteral("backups"))).entryList(QDir::Files);
        // A backup file is written whichever answer is given.
        QCOMPARE(backups.size(), 1);
        if (answer == MessageButton::No) {
            // On No the radio's memory is unchanged and no block was written.
            QCOMPARE(f.radio.memory(), before);
            QVERIFY(f.radio.writtenBlocks().isEmpty());
        } else {
            QCOMPARE(f.radio.memory().left(4), QByteArray(4, char(0xFF)));
            // Once the success has blinked, the status line names the backup.
            QVERIFY2(f.status()->text().startsWith(QStringLiteral("已读回校验。")) &&
                         f.status()->text().endsWith(backups[0]),
                     qPrintable(f.status()->text()));
        }
    }

    void unlockGestureEnablesTheOpenCalibrationWindowAndTheWriteSendsItsBlock()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.port.isOpen());
        // Each window is opened through its menu action; auxiliaryWindow then finds it under the
        // same action name.
        f.window.findChild<QAction *>(QStringLiteral("mnudebug"))->trigger();
        f.window.findChild<QAction *>(QStringLiteral("mnudtmf"))->trigger();
        QWidget *calibration = f.window.auxiliaryWindow(QStringLiteral("mnudebug"));
        QWidget *options = f.window.auxiliaryWindow(QStringLiteral("mnudtmf"));
        auto *slider = calibration->findChild<QSlider *>(QStringLiteral("Slider1"));
        QVERIFY(slider && !slider->isEnabled());

        // The three labels of the scan frame, clicked within five seconds.
        for (const char *label : {"Label14", "Label15", "Label17"}) {
            // The clicks happen at 36000, 36001.5 and 36003 seconds, a 3 second span that stays
            // inside the five-second limit.
            QTest::mouseClick(options->findChild<QLabel *>(QLatin1String(label)), Qt::LeftButton);
            f.now += 1.5;
        }
        QVERIFY(f.state.CalibrationUnlocked);
        QVERIFY(slider->isEnabled());
        // Unlocking also shows the sixth command button (index 5).
        QVERIFY(f.window.commandButton(5)->isVisible());

        // A new high power level, stored with OK, goes to the radio in the calibration block.
        slider->setValue(150);
        // Command1 stores the slider's value in program state; writing it to the radio takes a
        // separate write.
        calibration->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(f.state.stores.PowerHighLevel, 150);
        // The write is started on the session directly, not through the window.
        f.session.writeCommand();
        for (int i = 0; i < 400 && f.port.deliverPending(); ++i) {
        }
        QVERIFY(f.radio.writtenBlocks().contains(ProtocolEngine::CalibrationBlock));
        // The stored level arrives in radio memory as the same byte value.
        QCOMPARE(quint8(f.radio.memory().at(0x173)), quint8(150));
    }

    void readButtonRunsASessionOnScreen()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.port.isOpen()); // the scan, after the first paint, opened a port
        QTest::mouseClick(f.window.commandButton(3), Qt::LeftButton);
        // While a session runs, the programming menu and the read and write buttons are disabled.
        QVERIFY(!f.programming()->isEnabled());
        QVERIFY(!f.window.commandButton(3)->isEnabled());
        QVERIFY(!f.window.commandButton(4)->isEnabled());
        QCOMPARE(f.status()->text(), QStringLiteral("正在通信,请稍后……"));
        // Half-way through, the progress bar shows.
        for (int i = 0; i < 8; ++i)
            f.port.deliverPending();
        QVERIFY(f.progress()->isVisible());
        QVERIFY(f.progress()->value() > 0);
        QCOMPARE(f.progress()->maximum(), 460);
        for (int i = 0; i < 200 && f.port.deliverPending(); ++i) {
        }
        QCOMPARE(f.status()->text(), QStringLiteral("读频成功！"));
        QVERIFY(!f.progress()->isVisible());
        QCOMPARE(f.state.channels.textMatrix(1, 1), QStringLiteral("446.00625"));
        // The first blink still shows the status. After six more the status hides and the controls
        // come back, so the session counts as finished only after the blinking.
        f.session.blinkTick();
        QVERIFY(f.status()->isVisible());
        for (int i = 0; i < 6; ++i)
            f.session.blinkTick();
        QVERIFY(!f.status()->isVisible());
        QVERIFY(f.programming()->isEnabled());
        QVERIFY(f.window.commandButton(4)->isEnabled());
    }

    void portWindowShowsTheScan()
    {
        Fixture f;
        PortWindow *ports = f.window.portWindow();
        QVERIFY(ports);
        QCOMPARE(ports->windowTitle(), QStringLiteral("Com"));
        // The simulator's port opens for every number; all twenty are offered.
        QTRY_VERIFY(ports->option(19)->isEnabled());
        // The scan picks port 1, the first one that opens.
        QCOMPARE(f.state.CurrentPort, 1);
        // The port in use is marked and nothing needs explaining. This port's device is called
        // "COM1" like its button, so nothing is repeated under it.
        QVERIFY(ports->option(0)->isChecked());
        QCOMPARE(ports->findChild<QLabel *>(QStringLiteral("OptionCOMDevice_0"))->text(),
                 QString());
        QVERIFY(ports->findChild<QLabel *>(QStringLiteral("LabelProblem"))->text().isEmpty());
        // "COM20" and its device stay inside their own column.
        QVERIFY(ports->option(3)->geometry().right() < ports->option(4)->geometry().left());
        // Button index 6 is port 7, so CurrentPort is one more than the option's index.
        ports->option(6)->click();
        QCOMPARE(f.state.CurrentPort, 7);
        QVERIFY(ports->option(6)->isChecked());
        // While a session runs the choice is refused and the marks stay.
        f.session.readCommand();
        ports->option(2)->click();
        QCOMPARE(f.state.CurrentPort, 7);
        QVERIFY(ports->option(6)->isChecked());
        QVERIFY(!ports->option(2)->isChecked());
        // The refused choice is explained to the user once.
        QCOMPARE(f.user.asked.size(), 1);
    }

    // Menus, shortcuts and the picture buttons take no focus from the frequency editor; each
    // command first writes back what is typed there, as leaving the editor does.
    void everyCommandEndsTheOpenEdit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("write menu") << "mnuwriteFre";
        QTest::newRow("write shortcut") << "ctrl+W";
        QTest::newRow("write button") << "Command1_4";
        QTest::newRow("read menu") << "mnureadFre";
        QTest::newRow("read shortcut") << "ctrl+R";
        QTest::newRow("read button") << "Command1_3";
        QTest::newRow("new menu, cancelled") << "mnuNew";
        QTest::newRow("new button, cancelled") << "Command1_0";
        QTest::newRow("open menu, cancelled") << "mnuOpen";
        QTest::newRow("open button, cancelled") << "Command1_1";
        QTest::newRow("save menu, cancelled") << "mnuAssave";
        QTest::newRow("save button, cancelled") << "Command1_2";
        QTest::newRow("english") << "mnuEnglish";
        QTest::newRow("simplified") << "mnuChinese";
        QTest::newRow("traditional") << "mnuChineseF";
    }
    void everyCommandEndsTheOpenEdit()
    {
        QFETCH(QString, command);
        Fixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_VERIFY(f.port.isOpen());
        ChannelGrid *grid = f.window.grid();
        QVERIFY(!f.state.channels.isInUse(9));
        // Clicking row 9's frequency cell opens the Text1 editor with the focus in it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(9, 1)).center());
        auto *text1 = f.window.findChild<QLineEdit *>(QStringLiteral("Text1"));
        QVERIFY(text1->hasFocus());
        QTest::keyClicks(text1, QStringLiteral("446.4"));
        f.user.answers = {MessageButton::Cancel}; // New asks before it clears
        // "ctrl+W" and "ctrl+R" press Ctrl with their last letter; other names are tried as tool
        // buttons, then as actions.
        if (command.startsWith(QLatin1String("ctrl+")))
            QTest::keyClick(text1, command.back().toLatin1(), Qt::ControlModifier);
        else if (auto *button = f.window.findChild<QToolButton *>(command))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            f.window.findChild<QAction *>(command)->trigger();
        QVERIFY(!text1->isVisible());
        // The read has not been answered yet: what the table holds now is what a write sends
        // and what a read replaces.
        QCOMPARE(f.state.channels.textMatrix(9, 1), QStringLiteral("446.40000"));
        QVERIFY(f.state.channels.isInUse(9));
    }

    void aWriteWithAnOpenEditReachesTheRadio()
    {
        Fixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_VERIFY(f.port.isOpen());
        ChannelGrid *grid = f.window.grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(9, 1)).center());
        auto *text1 = f.window.findChild<QLineEdit *>(QStringLiteral("Text1"));
        QTest::keyClicks(text1, QStringLiteral("446.4"));
        // Ctrl+W is pressed inside the editor, so the write must first commit the open edit.
        QTest::keyClick(text1, Qt::Key_W, Qt::ControlModifier);
        for (int i = 0; i < 500 && f.port.deliverPending(); ++i) {
        }
        QCOMPARE(f.status()->text(), QStringLiteral("写频成功！"));
        // The session stays busy until the blinking finishes; without this loop the read below
        // would be refused.
        for (int i = 0; i < 20 && f.session.isBusy(); ++i)
            f.session.blinkTick();
        // Read back into an empty table: the channel came from the radio. Emptied by hand, the
        // table holds an unsaved edit, which the read offers to save first.
        f.state.channels.ClearGrid();
        // No declines to save the hand-emptied table, and the read goes on.
        f.user.answers = {MessageButton::No};
        QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(!text1->isVisible());
        for (int i = 0; i < 500 && f.port.deliverPending(); ++i) {
        }
        for (int i = 0; i < 20 && f.session.isBusy(); ++i)
            f.session.blinkTick();
        QCOMPARE(f.state.channels.textMatrix(9, 1), QStringLiteral("446.40000"));
    }

    void closingDuringAWriteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no keeps the window and the write") << int(MessageButton::No) << false;
        QTest::newRow("yes closes") << int(MessageButton::Yes) << true;
    }
    void closingDuringAWriteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTRY_VERIFY(f.port.isOpen());
        // shutDownFinished fires only if the window really closes.
        QSignalSpy finished(&f.window, &MainWindow::shutDownFinished);
        // Button 4 starts a write, and with no replies delivered it stays busy.
        QTest::mouseClick(f.window.commandButton(4), Qt::LeftButton);
        QVERIFY(f.session.isBusy());
        f.user.answers = {answer};
        // Quitting during the busy write asks the user first.
        f.window.findChild<QAction *>(QStringLiteral("mnuQuit"))->trigger();
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(finished.count(), closes ? 1 : 0);
        QCOMPARE(f.window.isVisible(), !closes);
        if (!closes) {
            // On No the write goes on to success once its replies arrive.
            for (int i = 0; i < 200 && f.port.deliverPending(); ++i) {
            }
            QCOMPARE(f.status()->text(), QStringLiteral("写频成功！"));
        }
    }
};

QTEST_MAIN(TestSessionView)
#include "tst_session_view.moc"
