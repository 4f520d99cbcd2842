/*
 * Tests OptionFunctionsModel against a ProgramState, a ScriptedUser that records each question
 * instead of showing it, and a clock lambda that returns Fixture::now, so timing rows choose when
 * each click happens. The model's setters change only what the window shows. ok() checks the two
 * scan resume delays: if either fails, it stores nothing; if both pass, it writes the choices into
 * state.stores.options. Separate rows cover the priority checks, the retrace time item texts,
 * delay validation, how the scroll bars feed the delay texts, and the three-label unlock gesture.
 */
#include "scripted_user.h"

#include "dialogs/option_functions_model.h"
#include "lang/language.h"
#include "state/program_state.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// These are compared verbatim with the recorded question texts, so any change to the model's
// wording must be made here too.
const QString FixedNeedsAChannel = QStringLiteral("当设定为‘固定’时信道不可为空，请重设！");
const QString NoEmptyChannel = QStringLiteral("不可选择空信道，请重新选择！");

// Each test builds a fresh Fixture, so no store, question or unlock state carries over between
// rows.
struct Fixture
{
    explicit Fixture(const QList<int> &channelsInUse = {})
    {
        // The messages are Simplified Chinese in every language.
        state.LanguageMode = Language::English;
        // A channel counts as in use once its receive frequency cell has text; the priority rows
        // use this to make channels 3 and 7, or 5, available to fixed mode.
        for (int channel : channelsInUse)
            state.channels.setTextMatrix(channel, Column::RxFrequency, QStringLiteral("435.00000"));
    }
    ProgramState state;
    ScriptedUser user;
    double now = 0; ///< seconds since midnight
    // The model is declared after state, user and now because members are built in declaration
    // order, and it takes the first two plus a lambda that reads now; moving it up would hand it
    // unbuilt members.
    OptionFunctionsModel model{state, user, [this] { return now; }};
};

using Label = OptionFunctionsModel::UnlockLabel;

} // namespace

class TestOptionFunctionsModel : public QObject
{
    Q_OBJECT
private slots:
    void priorityChecks_data()
    {
        // Steps: a positive number chooses that priority mode, a negative one the list position
        // -n - 1 of the priority channel list (-1 is channel 1, -16 channel 16).
        QTest::addColumn<QList<int>>("channelsInUse");
        QTest::addColumn<QList<int>>("steps");
        // Mode 1 is the one that checks channels: it picks the first channel in use and refuses
        // empty ones; the rows name 0 none and 2 selected.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("messages");
        // lastPriorityChannel is a channel number, not a list position: channel 3 sits at position
        // 2.
        QTest::addColumn<int>("lastPriorityChannel");

        // When fixed finds no channel in use, it asks FixedNeedsAChannel once, and both the mode
        // and the channel position fall back to 0.
        QTest::newRow("fixed with every channel empty falls back to none, one message")
            << QList<int>{} << QList<int>{1} << 0 << 0 << QStringList{FixedNeedsAChannel} << 0;
        // Step -10 chooses position 9 (channel 10); step 1 then picks fixed, which moves to
        // position 2 (channel 3) and records 3 as LastPriorityChannel even though 10 was chosen.
        QTest::newRow("fixed takes the first channel in use, whatever was chosen")
            << QList<int>{3, 7} << QList<int>{-10, 1} << 1 << 2 << QStringList{} << 3;
        // After fixed picks channel 3, choosing the empty channel 10 asks NoEmptyChannel and
        // restores position 2.
        QTest::newRow("fixed refuses an empty channel and goes back")
            << QList<int>{3, 7} << QList<int>{1, -10} << 1 << 2 << QStringList{NoEmptyChannel} << 3;
        QTest::newRow("fixed accepts another channel in use")
            << QList<int>{3, 7} << QList<int>{1, -7} << 1 << 6 << QStringList{} << 3;
        // Choosing channel 7 is accepted but leaves LastPriorityChannel at 3, so the later refusal
        // of channel 10 returns to position 2, not 6.
        QTest::newRow("a refusal goes back to the channel fixed, not the one chosen since")
            << QList<int>{3, 7} << QList<int>{1, -7, -10} << 1 << 2 << QStringList{NoEmptyChannel}
            << 3;
        // Only fixed mode checks for an empty channel; in modes 2 and 0, channel 16 (position 15)
        // is taken silently.
        QTest::newRow("selected takes an empty channel without a message")
            << QList<int>{} << QList<int>{2, -16} << 2 << 15 << QStringList{} << 0;
        QTest::newRow("none takes an empty channel without a message")
            << QList<int>{3} << QList<int>{-16} << 0 << 15 << QStringList{} << 0;
        // Setting the mode already in force does not rerun the pick of the first channel in use,
        // so position 6 survives.
        QTest::newRow("fixed chosen again is no change and keeps the channel chosen since")
            << QList<int>{3, 7} << QList<int>{1, -7, 1} << 1 << 6 << QStringList{} << 3;
    }
    void priorityChecks()
    {
        QFETCH(QList<int>, channelsInUse);
        QFETCH(QList<int>, steps);
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(QStringList, messages);
        QFETCH(int, lastPriorityChannel);
        Fixture f(channelsInUse);
        for (int step : steps) {
            if (step >= 0)
                f.model.setPriorityMode(step);
            else
                f.model.setPriorityChannel(-step - 1);
        }
        QCOMPARE(f.model.priorityMode(), mode);
        QCOMPARE(f.model.priorityChannel(), channel);
        QCOMPARE(f.model.LastPriorityChannel(), lastPriorityChannel);
        QStringList asked;
        // Every recorded question must be an OK-only message; only FixedNeedsAChannel carries a
        // title, and NoEmptyChannel has an empty one.
        for (const ScriptedUser::Question &question : f.user.asked) {
            asked.append(question.text);
            QCOMPARE(question.style, MessageStyle::OkOnly);
            QCOMPARE(question.title,
                     question.text == FixedNeedsAChannel ? QStringLiteral("提示") : QString());
        }
        QCOMPARE(asked, messages);
        // The checks change what the window shows, never the store.
        QCOMPARE(f.state.stores.options.entry(OptionEntry::PriorityMode), QStringLiteral("0"));
    }

    void loadShowsTheStartUpValues()
    {
        Fixture f;
        // In a default ProgramState, load() sets every list below to position 1 except priority
        // mode at 0, both check boxes to 1 and both delay texts to empty, without asking anything.
        f.model.load();
        const QList<int> lists = {
            f.model.pttIdMode(),    f.model.voxFunction(),     f.model.voxGain(),
            f.model.voxDelay(),     f.model.voxTone(),         f.model.rogerBeep(),
            f.model.priorityMode(), f.model.priorityChannel(), f.model.retraceTimeA(),
            f.model.retraceTimeB(), f.model.returnChannel()};
        QCOMPARE(lists, (QList<int>{1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
        QCOMPARE(f.model.voxCancel(), 1);
        QCOMPARE(f.model.voxInhibitOnRx(), 1);
        QCOMPARE(f.model.scanRxResumeDelay(), QString());
        QCOMPARE(f.model.scanTxResumeDelay(), QString());
        QVERIFY(f.user.asked.isEmpty());
    }

    void onlyOkStoresTheChoices()
    {
        // Channel 5 is the only one in use, so choosing fixed mode later picks it.
        Fixture f({5});
        f.model.load();
        QSignalSpy changed(&f.model, &OptionFunctionsModel::changed);
        f.model.setPttIdMode(2);
        f.model.setRetraceTimeB(91);
        f.model.setPriorityMode(1);
        f.model.setVoxInhibitOnRx(0);
        f.model.setScanTxResumeDelay(QStringLiteral("012"));
        // Each of the five setters changed a value, so the check is a lower bound; extra emissions
        // from one setter do not fail it.
        QVERIFY(changed.count() >= 5);
        // Cancel: the window only hides; the store keeps its values, the controls their choices.
        const OptionSettings &store = f.state.stores.options;
        QCOMPARE(store.entry(OptionEntry::PttIdMode), QStringLiteral("1"));
        QCOMPARE(f.model.pttIdMode(), 2);

        // ok() succeeds because the receive delay is still empty from load() and the transmit
        // delay "012" is a valid whole number.
        QVERIFY(f.model.ok());
        QCOMPARE(store.entry(OptionEntry::PttIdMode), QStringLiteral("2"));
        QCOMPARE(store.entry(OptionEntry::RetraceTimeB), QStringLiteral("91"));
        QCOMPARE(store.entry(OptionEntry::PriorityMode), QStringLiteral("1"));
        // Fixed mode picked channel 5, which is stored as its list position 4.
        QCOMPARE(store.entry(OptionEntry::PriorityChannel), QStringLiteral("4"));
        QCOMPARE(store.entry(OptionEntry::VoxInhibitOnRx), QStringLiteral("0"));
        // Typed text is stored as typed.
        QCOMPARE(store.entry(OptionEntry::ScanTxResumeDelay), QStringLiteral("012"));
        // Entries the window does not show stay.
        QCOMPARE(store.entry(OptionEntry::BotCode), QStringLiteral("1"));
    }

    void retraceTimeItems_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("item");
        // Item 0 is the empty entry; item n from 1 on is 0.50 + 0.05 × (n − 1) seconds with two
        // decimals, so 47 gives 0.50 + 2.30 = 2.80 S and 91 gives 5.00 S.
        QTest::newRow("none") << 0 << 0 << QStringLiteral("空");
        QTest::newRow("first time") << 0 << 1 << QStringLiteral("0.50 S");
        QTest::newRow("second time") << 0 << 2 << QStringLiteral("0.55 S");
        QTest::newRow("a middle time") << 0 << 47 << QStringLiteral("2.80 S");
        QTest::newRow("last") << 0 << 91 << QStringLiteral("5.00 S");
        QTest::newRow("english none") << 1 << 0 << QStringLiteral("Empty");
        // Only the empty entry is translated; the times read the same in every language.
        QTest::newRow("english times as in chinese") << 1 << 47 << QStringLiteral("2.80 S");
        QTest::newRow("traditional none") << 2 << 0 << QStringLiteral("空");
    }
    void retraceTimeItems()
    {
        QFETCH(int, language);
        QFETCH(int, position);
        QFETCH(QString, item);
        const QStringList items = OptionFunctionsModel::retraceTimeItems(language);
        // The size must equal RetraceTimes, so together with the row at position 91 the list holds
        // at least 92 items.
        QCOMPARE(items.size(), OptionFunctionsModel::RetraceTimes);
        QCOMPARE(items.at(position), item);
    }

    // A delay is valid when it is empty or only ASCII digits with a value from 0 to 300; leading
    // zeros as in "0300" pass, while signs, points, blanks, units and full-width digits do not.
    void resumeDelayValidity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty, encoded as 0") << QString() << true;
        QTest::newRow("zero") << QStringLiteral("0") << true;
        QTest::newRow("largest the radio takes") << QStringLiteral("300") << true;
        QTest::newRow("leading zeros keep the value") << QStringLiteral("0300") << true;
        QTest::newRow("one above the range") << QStringLiteral("301") << false;
        QTest::newRow("scroll bar's largest") << QStringLiteral("32767") << false;
        // Twenty digits overflow any built-in integer, and the row expects false rather than a
        // wrapped value that could land in 0 to 300.
        QTest::newRow("too long for any integer")
            << QStringLiteral("99999999999999999999") << false;
        QTest::newRow("negative") << QStringLiteral("-1") << false;
        QTest::newRow("fraction") << QStringLiteral("1.5") << false;
        QTest::newRow("number with a unit") << QStringLiteral("12 s") << false;
        QTest::newRow("blank") << QStringLiteral(" ") << false;
        QTest::newRow("full-width digits") << QStringLiteral("１２") << false;
    }
    void resumeDelayValidity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The static check and the model's per-field flag must agree on every row.
        QCOMPARE(OptionFunctionsModel::isValidResumeDelay(text), valid);
        Fixture f;
        f.model.setScanRxResumeDelay(text);
        // The transmit field gets a valid "5" to show that validity is tracked for each field on
        // its own.
        f.model.setScanTxResumeDelay(QStringLiteral("5"));
        QCOMPARE(f.model.scanRxResumeDelayValid(), valid);
        QVERIFY(f.model.scanTxResumeDelayValid());
    }

    // Both fields share one message, given in the language of state.LanguageMode.
    void okRefusesAnInvalidDelay_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("receiveDelay");
        QTest::addColumn<QString>("message");
        QTest::newRow("receive delay, Simplified")
            << int(Language::Simplified) << true
            << QStringLiteral("扫描恢复延时时间须为0到300的整数（秒）！");
        QTest::newRow("transmit delay, English")
            << int(Language::English) << false
            << QStringLiteral(
                   "The scan delay times must be whole numbers from 0 to 300 (seconds)!");
    }
    void okRefusesAnInvalidDelay()
    {
        QFETCH(int, language);
        QFETCH(bool, receiveDelay);
        QFETCH(QString, message);
        Fixture f;
        f.state.LanguageMode = language;
        f.model.load();
        f.model.setPttIdMode(2);
        // The receive delay first gets a valid "20"; in the transmit row it stays that way, so
        // only "301" can cause the refusal.
        f.model.setScanRxResumeDelay(QStringLiteral("20"));
        if (receiveDelay)
            f.model.setScanRxResumeDelay(QStringLiteral("abc"));
        else
            f.model.setScanTxResumeDelay(QStringLiteral("301"));

        QVERIFY(!f.model.ok());
        // ok() asks one OK-only question and returns false.
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked.first().text, message);
        QCOMPARE(f.user.asked.first().style, MessageStyle::OkOnly);
        // Nothing at all is stored, not even the valid choices.
        const OptionSettings &store = f.state.stores.options;
        QCOMPARE(store.entry(OptionEntry::PttIdMode), QStringLiteral("1"));
        QCOMPARE(store.entry(OptionEntry::ScanRxResumeDelay), QString());
        QCOMPARE(store.entry(OptionEntry::ScanTxResumeDelay), QString());
        // The choices stay in the window for the user to correct.
        QCOMPARE(f.model.pttIdMode(), 2);
    }

    void scrollBarsWriteTheirValueIntoTheText()
    {
        Fixture f;
        // With stored delays "120" and "7", load() puts those texts into the window.
        f.state.stores.options.setEntry(OptionEntry::ScanRxResumeDelay, QStringLiteral("120"));
        f.state.stores.options.setEntry(OptionEntry::ScanTxResumeDelay, QStringLiteral("7"));
        f.model.load();
        // Loaded text does not move the bars: one step down from 0 gives 1, not 121.
        QCOMPARE(f.model.rxScroll(), 0);
        QCOMPARE(f.model.txScroll(), 0);
        // A bar's setter writes its position as plain digits into its own delay text and leaves
        // the other text alone.
        f.model.setRxScroll(1);
        QCOMPARE(f.model.scanRxResumeDelay(), QStringLiteral("1"));
        QCOMPARE(f.model.scanTxResumeDelay(), QStringLiteral("7"));
        // Typed text does not move them either.
        f.model.setScanRxResumeDelay(QStringLiteral("250"));
        QCOMPARE(f.model.rxScroll(), 1);
        // The transmit bar reaches beyond what the radio takes; such a value is refused on OK.
        f.model.setTxScroll(301);
        QCOMPARE(f.model.scanTxResumeDelay(), QStringLiteral("301"));
        QVERIFY(!f.model.scanTxResumeDelayValid());
        QVERIFY(!f.model.ok());
        // Moving the bar back to 300 makes the text "300", which is valid again, so ok() stores it
        // along with the typed "250".
        f.model.setTxScroll(300);
        QVERIFY(f.model.ok());
        QCOMPARE(f.state.stores.options.entry(OptionEntry::ScanTxResumeDelay),
                 QStringLiteral("300"));
        QCOMPARE(f.state.stores.options.entry(OptionEntry::ScanRxResumeDelay),
                 QStringLiteral("250"));
    }

    // clicks holds one flag per label, in the order PriorityLabel, PriorityChannelLabel,
    // RetraceTimeALabel; start is the first click's time rounded to a whole second.
    void unlockGesture_data()
    {
        // Each click: a designated label and the time of day it happens at.
        QTest::addColumn<QList<int>>("labels");
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<int>("unlocks");
        QTest::addColumn<QList<bool>>("clicks");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("granted");

        // A click counts when it comes at most 5 s after the rounded start: 105 − 100 = 5 still
        // counts, and the third distinct label grants the unlock.
        QTest::newRow("three labels within five seconds")
            << QList<int>{Label::PriorityLabel, Label::PriorityChannelLabel,
                          Label::RetraceTimeALabel}
            << QList<double>{100, 102, 105} << 1 << QList<bool>{true, true, true} << 100 << true;
        QTest::newRow("two labels unlock nothing")
            << QList<int>{Label::RetraceTimeALabel, Label::PriorityLabel} << QList<double>{100, 101}
            << 0 << QList<bool>{true, false, true} << 100 << false;
        QTest::newRow("one label three times unlocks nothing")
            << QList<int>{Label::PriorityLabel, Label::PriorityLabel, Label::PriorityLabel}
            << QList<double>{100, 101, 102} << 0 << QList<bool>{true, false, false} << 100 << false;
        // 106 − 100 = 6 is too late, so that click clears the flags and starts a new gesture with
        // itself as the first click, at start 106.
        QTest::newRow("third label six seconds after the first starts over")
            << QList<int>{Label::PriorityLabel, Label::PriorityChannelLabel,
                          Label::RetraceTimeALabel}
            << QList<double>{100, 101, 106} << 0 << QList<bool>{false, false, true} << 106 << false;
        // 100.4 rounds to a start of 100, and 105.3 − 100 = 5.3 exceeds 5, so the third click
        // restarts the gesture at 105.
        QTest::newRow("start rounded down: 4.9 s unrounded is 5.3 s too late")
            << QList<int>{Label::PriorityLabel, Label::PriorityChannelLabel,
                          Label::RetraceTimeALabel}
            << QList<double>{100.4, 101, 105.3} << 0 << QList<bool>{false, false, true} << 105
            << false;
        // 100.6 rounds to 101, and 105.9 − 101 = 4.9 is in time, so the unlock is granted with
        // start 101.
        QTest::newRow("start rounded up: 5.3 s unrounded is 4.9 s in time")
            << QList<int>{Label::PriorityLabel, Label::PriorityChannelLabel,
                          Label::RetraceTimeALabel}
            << QList<double>{100.6, 101, 105.9} << 1 << QList<bool>{true, true, true} << 101
            << true;
        // The click at 110 restarts with only RetraceTimeALabel set; the clicks at 111 and 112
        // complete the set within 2 s of start 110.
        QTest::newRow("after a restart, the three clicks count from the new start")
            << QList<int>{Label::PriorityLabel, Label::PriorityChannelLabel,
                          Label::RetraceTimeALabel, Label::PriorityLabel,
                          Label::PriorityChannelLabel}
            << QList<double>{100, 101, 110, 111, 112} << 1 << QList<bool>{true, true, true} << 110
            << true;
        // The fourth click, at 103, is still within 5 s of 100 with all flags set, so unlocked
        // fires a second time.
        QTest::newRow("once granted, every click in time repeats the unlock")
            << QList<int>{Label::PriorityLabel, Label::PriorityChannelLabel,
                          Label::RetraceTimeALabel, Label::PriorityLabel}
            << QList<double>{100, 101, 102, 103} << 2 << QList<bool>{true, true, true} << 100
            << true;
        // The late click at 120 restarts with only PriorityChannelLabel set, but UnlockGranted
        // stays true; resetUnlock is what clears it.
        QTest::newRow("a click out of time after the grant restarts and unlocks nothing")
            << QList<int>{Label::PriorityLabel, Label::PriorityChannelLabel,
                          Label::RetraceTimeALabel, Label::PriorityChannelLabel}
            << QList<double>{100, 101, 102, 120} << 1 << QList<bool>{false, true, false} << 120
            << true;
    }
    void unlockGesture()
    {
        QFETCH(QList<int>, labels);
        QFETCH(QList<double>, times);
        QFETCH(int, unlocks);
        QFETCH(QList<bool>, clicks);
        QFETCH(int, start);
        QFETCH(bool, granted);
        Fixture f;
        QSignalSpy unlocked(&f.model, &OptionFunctionsModel::unlocked);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            f.now = times.at(i);
            f.model.clickUnlockLabel(labels.at(i));
        }
        QCOMPARE(unlocked.count(), unlocks);
        // UnlockClicks, UnlockStart and UnlockGranted expose the gesture state, so each row can
        // check it after the last click.
        const std::array<bool, 3> flags = f.model.UnlockClicks();
        QCOMPARE((QList<bool>{flags[0], flags[1], flags[2]}), clicks);
        QCOMPARE(f.model.UnlockStart(), start);
        QCOMPARE(f.model.UnlockGranted(), granted);
    }

    void resetUnlockStartsTheGestureOver()
    {
        Fixture f;
        QSignalSpy unlocked(&f.model, &OptionFunctionsModel::unlocked);
        // Labels given as plain numbers 0, 1 and 2, clicked at 100 to 102, grant the unlock once.
        for (int label : {0, 1, 2}) {
            f.now = 100 + label;
            f.model.clickUnlockLabel(label);
        }
        QCOMPARE(unlocked.count(), 1);
        f.model.resetUnlock();
        QVERIFY(!f.model.UnlockGranted());
        // Two more clicks in the old five seconds no longer unlock: all three are needed again.
        f.now = 103;
        f.model.clickUnlockLabel(Label::PriorityLabel);
        f.now = 104;
        f.model.clickUnlockLabel(Label::RetraceTimeALabel);
        QCOMPARE(unlocked.count(), 1);
        // The click at 103 started a new gesture, so the start moves from 100 to 103.
        QCOMPARE(f.model.UnlockStart(), 103);
        // The third label at 104 completes the new set within 1 s, so unlocked fires again.
        f.model.clickUnlockLabel(Label::PriorityChannelLabel);
        QCOMPARE(unlocked.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestOptionFunctionsModel)
#include "tst_option_functions_model.moc"
