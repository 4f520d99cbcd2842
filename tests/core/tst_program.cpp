/*
 * These tests check how the program decodes a radio image into its stores and its settings
 * windows. They also cover the priority-channel checks run during decoding, the calibration lock
 * and the label gesture that unlocks it, and the tracking of unsaved edits. imageWith takes pairs
 * of offset and hex text. decode returns false and changes nothing when it refuses an image.
 * Modified-state and title changes are collected and sent only when posted events are delivered,
 * which settle triggers.
 */
#include "image_fixture.h"
#include "program_fixture.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Channel 3 in use at 435 MHz, as a radio holds it.
const std::pair<int, QString> Channel3 = {0x20, QStringLiteral("00005043")};

// One edit of the user's, done or (with `undo`) taken back by hand.
using Edit = std::function<void(ProgramFixture &, bool undo)>;

// The end of a round of the event loop, where the program checks what the round changed.
void settle()
{
    // This delivers the events posted so far, which is when the program's collected changes are
    // signalled.
    QCoreApplication::sendPostedEvents();
}

} // namespace

// This registration lets a std::function be used as a QTest data column.
Q_DECLARE_METATYPE(Edit)

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    // Start-up fills each window from the stores without asking the user anything. Values set
    // before startUp reach Embedded info and PF2.
    void startUpCreatesTheWindowsFromTheStores()
    {
        ProgramFixture f;
        f.state.stores.embedded.EmbeddedLine1 = QStringLiteral("READY");
        f.state.stores.KeyPf2 = 5;
        f.program.startUp(0, 0);
        QCOMPARE(f.program.embeddedInfo().line1(), QStringLiteral("READY"));
        QCOMPARE(f.program.keySettings().pf2(), 5);
        // With nothing else set, the windows show start-up values: priority channel 1 and high
        // level 208. The sliders are disabled while the calibration is locked.
        QCOMPARE(f.program.optionFunctions().priorityChannel(), 1);
        QCOMPARE(f.program.calibration().highLevel(), 208);
        QVERIFY(!f.program.calibration().slidersEnabled());
        QVERIFY(f.user.asked.isEmpty());
    }

    void decodeReloadsEveryWindow()
    {
        ProgramFixture f;
        f.program.startUp(0, 0);
        f.state.CalibrationUnlocked = true;
        // The calibration is unlocked and the sliders enabled first, to show that decode locks
        // again but leaves the sliders alone.
        f.program.calibration().setSlidersEnabled(true);
        f.program.embeddedInfo().setLine2(QStringLiteral("typed, never stored"));
        QSignalSpy decoded(&f.program, &Program::decoded);
        QVERIFY(f.program.decode(imageWith({{0x10D, "20"},
                                            {0x10E, "07"},
                                            {0x129, "00"},
                                            {0x155, "7800"},
                                            {0x173, "80"},
                                            {0x278, "00500043"},
                                            {0x2F0, "48FF49"}})));
        QCOMPARE(decoded.count(), 1);
        QCOMPARE(f.program.keySettings().pf1(), 10); // an invalid PF1 keeps the store
        QCOMPARE(f.program.keySettings().pf2(), 7);
        QCOMPARE(f.program.optionFunctions().voxFunction(), 0);
        // The resume delay is shown as text, not as a number.
        QCOMPARE(f.program.optionFunctions().scanRxResumeDelay(), QStringLiteral("120"));
        QCOMPARE(f.program.calibration().highLevel(), 128);
        QCOMPARE(f.program.calibration().highLabel(), QStringLiteral("128"));
        QCOMPARE(f.program.testFrequencies().rxFrequency(2), QStringLiteral("430.05000"));
        QCOMPARE(f.program.testFrequencies().txFrequency(2), QString());
        QCOMPARE(f.program.embeddedInfo().line1(), QStringLiteral("HI"));
        QCOMPARE(f.program.embeddedInfo().line2(), QString());
        // Locked again, but the sliders are left as they were.
        QVERIFY(!f.state.CalibrationUnlocked);
        QVERIFY(f.program.calibration().slidersEnabled());
    }

    // Each row gives a priority mode byte and a channel byte, and says whether channel 3 is in
    // use. It also gives the messages the checks must show and the mode and channel the window
    // must end up displaying.
    void decodeRunsThePriorityChecks_data()
    {
        QTest::addColumn<QString>("modeByte");
        QTest::addColumn<QString>("channelByte");
        QTest::addColumn<bool>("channel3");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("shownMode");
        QTest::addColumn<int>("shownChannel");
        // A fixed mode with no channel in use shows a message, and the window falls back to mode 0
        // and channel 1.
        QTest::newRow("fixed without channels: message, the window shows none")
            << "01"
            << "FF" << false << QStringList{"当设定为‘固定’时信道不可为空，请重设！"} << 0 << 1;
        // A fixed mode pointing at an empty channel shows a message, and the window shows the same
        // value, 2, as the row where the byte names the in-use channel.
        QTest::newRow("fixed on an empty channel: message, the first channel in use")
            << "01"
            << "09" << true << QStringList{"不可选择空信道，请重新选择！"} << 1 << 2;
        QTest::newRow("fixed on the channel in use") << "01"
                                                     << "02" << true << QStringList{} << 1 << 2;
        // The selected mode runs no check, so empty channel 9 is shown as it is and nothing is
        // asked.
        QTest::newRow("selected on an empty channel") << "02"
                                                      << "09" << false << QStringList{} << 2 << 9;
    }
    void decodeRunsThePriorityChecks()
    {
        QFETCH(QString, modeByte);
        QFETCH(QString, channelByte);
        QFETCH(bool, channel3);
        QFETCH(QStringList, messages);
        QFETCH(int, shownMode);
        QFETCH(int, shownChannel);
        ProgramFixture f;
        f.program.startUp(0, 1);
        // Channel 3 is added only for the rows that need a channel in use.
        std::initializer_list<std::pair<int, QString>> withChannel = {
            Channel3, {0x150, modeByte}, {0x151, channelByte}};
        std::initializer_list<std::pair<int, QString>> withoutChannel = {{0x150, modeByte},
                                                                         {0x151, channelByte}};
        QVERIFY(f.program.decode(imageWith(channel3 ? withChannel : withoutChannel)));
        QStringList asked;
        // Only the message texts are compared, in the order they were asked.
        for (const ScriptedUser::Question &question : f.user.asked)
            asked.append(question.text);
        QCOMPARE(asked, messages);
        QCOMPARE(f.program.optionFunctions().priorityMode(), shownMode);
        QCOMPARE(f.program.optionFunctions().priorityChannel(), shownChannel);
        // The store holds what the radio holds; only the window was corrected.
        QCOMPARE(f.state.stores.options.entry(OptionEntry::PriorityMode),
                 QString::number(modeByte.toInt()));
    }

    void decodeShowsWhatChangedInTheMainWindow()
    {
        ProgramFixture f;
        f.program.startUp(0, 0);
        QSignalSpy band(&f.model, &MainWindowModel::bandChanged);
        QSignalSpy functions(&f.model, &MainWindowModel::functionSettingChanged);
        // Band 136-174, squelch 4; every other function byte as the start-up value 1.
        QVERIFY(f.program.decode(imageWith({{0x1AD, "01"},
                                            {0x11F, "01"},
                                            {0x120, "02"},
                                            {0x121, "01"},
                                            {0x124, "04"},
                                            {0x125, "01"},
                                            {0x126, "01"}})));
        // Only values that differ from the ones shown emit a signal. That gives one band change
        // and one function change, squelch level 4, and no messages.
        QCOMPARE(band.count(), 1);
        QCOMPARE(band.at(0).at(0).toInt(), 5);
        QCOMPARE(functions.count(), 1);
        QCOMPARE(functions.at(0).at(0).toInt(), int(FunctionSetting::SquelchLevel));
        QCOMPARE(functions.at(0).at(1).toInt(), 4);
        QVERIFY(f.user.asked.isEmpty());
    }

    void aRefusedImageChangesNothing()
    {
        ProgramFixture f;
        f.program.startUp(0, 0);
        fillChannel(f.table, 2);
        f.program.embeddedInfo().setLine1(QStringLiteral("typed"));
        QSignalSpy decoded(&f.program, &Program::decoded);
        // An image of nothing but F characters is refused. Its table cells, the typed line and the
        // decoded signal must all stay untouched.
        QVERIFY(!f.program.decode(QString(2 * 815, QLatin1Char('F'))));
        QVERIFY(f.table.isInUse(2));
        QCOMPARE(f.program.embeddedInfo().line1(), QStringLiteral("typed"));
        QCOMPARE(decoded.count(), 0);
    }

    void theLockButtonLocksTheCalibration()
    {
        ProgramFixture f;
        f.now = 100;
        f.program.startUp(0, 0);
        f.state.CalibrationUnlocked = true;
        f.program.calibration().setSlidersEnabled(true);
        CalibrationLock &lock = f.model.calibrationLock();
        lock.show();
        // The first click at 100 records 100, so a second click at 100.5 is within one second and
        // locks. Locking also disables the sliders.
        lock.click();
        f.now = 100.5;
        QVERIFY(lock.click());
        QVERIFY(!f.state.CalibrationUnlocked);
        QVERIFY(!f.program.calibration().slidersEnabled());
    }

    void theLabelGestureUnlocksAndTheLockButtonResetsIt()
    {
        ProgramFixture f;
        f.now = 100;
        f.program.startUp(0, 0);
        OptionFunctionsModel &options = f.program.optionFunctions();
        CalibrationLock &lock = f.model.calibrationLock();
        // Two of the three labels, clicked at time 100, do not unlock anything yet.
        options.clickUnlockLabel(OptionFunctionsModel::PriorityLabel);
        options.clickUnlockLabel(OptionFunctionsModel::RetraceTimeALabel);
        QVERIFY(!f.state.CalibrationUnlocked);
        QVERIFY(!lock.isVisible());
        f.now = 101;
        // The third label, a second later, completes the gesture. It unlocks, enables the sliders
        // and shows the lock button.
        options.clickUnlockLabel(OptionFunctionsModel::PriorityChannelLabel);
        QVERIFY(f.state.CalibrationUnlocked);
        QVERIFY(f.program.calibration().slidersEnabled());
        QVERIFY(lock.isVisible());

        f.now = 102;
        lock.click();
        f.now = 102.5;
        // Locking also clears the gesture's grant and all three label marks.
        QVERIFY(lock.click());
        QVERIFY(!options.UnlockGranted());
        QCOMPARE(options.UnlockClicks(), (std::array<bool, 3>{}));
        // Still inside the gesture's five seconds, yet one label alone no longer unlocks.
        f.now = 103;
        options.clickUnlockLabel(OptionFunctionsModel::PriorityLabel);
        QVERIFY(!f.state.CalibrationUnlocked);
        QVERIFY(!f.program.calibration().slidersEnabled());
        QVERIFY(!lock.isVisible());
    }

    // Channel 3 in use from a file or a radio; each edit is then unsaved until taken back.
    void everyKindOfEditIsUnsavedUntilTakenBack_data()
    {
        QTest::addColumn<Edit>("edit");
        // Typing 436.5 into channel 3's receive cell is the edit; typing the stored 435.00625 back
        // takes it back.
        QTest::newRow("receive frequency typed into a cell") << Edit([](ProgramFixture &f,
                                                                        bool undo) {
            f.editing.leftPress();
            QCOMPARE(f.editing.click(3, Column::RxFrequency).kind, EditorRequest::Frequency);
            f.editing.commitFrequency(undo ? QStringLiteral("435.00625") : QStringLiteral("436.5"));
        });
        // Choice index 1 is the edit, and index 0 restores the power value channel 3 had.
        QTest::newRow("power chosen in a cell") << Edit([](ProgramFixture &f, bool undo) {
            f.editing.leftPress();
            QCOMPARE(f.editing.click(3, Column::Power).kind, EditorRequest::Choice);
            f.editing.commitChoice(undo ? 0 : 1);
        });
        // Squelch 6 is the edit, and 1, the start-up value, takes it back.
        QTest::newRow("squelch level") << Edit([](ProgramFixture &f, bool undo) {
            f.model.setFunctionSetting(FunctionSetting::SquelchLevel, undo ? 1 : 6);
        });
        // The confirmed band change clears the channels; the user enters channel 3 again.
        QTest::newRow("band chosen and confirmed") << Edit([](ProgramFixture &f, bool undo) {
            // Ok answers the band warning, so the change goes ahead.
            f.user.answers = {MessageButton::Ok};
            f.model.chooseBand(undo ? 0 : 2);
            if (undo)
                fillChannel(f.table, 3);
        });
        QTest::newRow("embedded line stored with OK") << Edit([](ProgramFixture &f, bool undo) {
            f.program.embeddedInfo().setLine1(undo ? QString() : QStringLiteral("SHOP"));
            settle(); // typed in one round of the event loop, OK clicked in a later one
            f.program.embeddedInfo().ok();
        });
        QTest::newRow("high power level stored with OK") << Edit([](ProgramFixture &f, bool undo) {
            // 208 is the start-up high level, so storing it again takes the edit back.
            f.program.calibration().setHighLevel(undo ? 208 : 150);
            settle();
            f.program.calibration().ok();
        });
    }
    // Each edit must set modified at once, but modifiedChanged is sent only after settle. Taking
    // the edit back clears modified, which is again signalled once.
    void everyKindOfEditIsUnsavedUntilTakenBack()
    {
        QFETCH(Edit, edit);
        ProgramFixture f;
        f.program.startUp(0, 0);
        fillChannel(f.table, 3);
        // The fill of channel 3 is treated as loaded, not edited, so it is not counted as unsaved.
        f.program.markUnmodified();
        // This flushes start-up's changes before the spy is attached, so only the edit is counted.
        settle();
        QVERIFY(!f.program.isModified());
        QSignalSpy modified(&f.program, &Program::modifiedChanged);
        edit(f, false);
        QVERIFY(f.program.isModified());
        // The title learns of it by the end of the round.
        settle();
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified[0][0].toBool(), true);
        edit(f, true);
        QVERIFY(!f.program.isModified());
        settle();
        QCOMPARE(modified.count(), 2);
        QCOMPARE(modified[1][0].toBool(), false);
    }

    // A typed channel sends several change signals, a decode dozens; the program tells of the
    // result once, when the round of the event loop ends.
    void aBurstOfChangesIsToldOnceWhenTheRoundEnds()
    {
        ProgramFixture f;
        f.program.startUp(0, 0);
        // Start-up's pending changes are flushed first, so the spies see only the burst.
        settle();
        QSignalSpy modified(&f.program, &Program::modifiedChanged);
        QSignalSpy captions(&f.model, &MainWindowModel::windowCaptionChanged);
        fillChannel(f.table, 2);
        fillChannel(f.table, 5);
        f.model.setFunctionSetting(FunctionSetting::Beep, 0);
        // Nothing has been sent while the round is still going on.
        QCOMPARE(modified.count(), 0);
        settle();
        // Three edits give one modifiedChanged and one caption change, and the title gains "*".
        QCOMPARE(modified.count(), 1);
        QCOMPARE(captions.count(), 1);
        QCOMPARE(captions[0][0].toString(), QStringLiteral("*KP-7Z 对讲机编程软件 V1.00"));

        // Decoding the program's own encoding clears modified and signals it at once, during the
        // decode rather than at the end of the round. The settle after it therefore adds nothing.
        QVERIFY(f.program.decode(f.program.encode()));
        QCOMPARE(modified.count(), 2);
        QCOMPARE(modified[1][0].toBool(), false);
        settle();
        QCOMPARE(modified.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
