#include "scripted_user.h"

#include "dialogs/option_functions_model.h"
#include "lang/language.h"
#include "state/program_state.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString FixedNeedsAChannel = QStringLiteral("当设定为‘固定’时信道不可为空，请重设！");
const QString NoEmptyChannel = QStringLiteral("不可选择空信道，请重新选择！");

struct Fixture
{
    explicit Fixture(const QList<int> &channelsInUse = {})
    {
        // The messages are Simplified Chinese in every language.
        state.LanguageMode = Language::English;
        for (int channel : channelsInUse)
            state.channels.setTextMatrix(channel, Column::RxFrequency, QStringLiteral("435.00000"));
    }
    ProgramState state;
    ScriptedUser user;
    OptionFunctionsModel model{state, user};
};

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
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("lastPriorityChannel");

        QTest::newRow("fixed with every channel empty falls back to none, one message")
            << QList<int>{} << QList<int>{1} << 0 << 0 << QStringList{FixedNeedsAChannel} << 0;
        QTest::newRow("fixed takes the first channel in use, whatever was chosen")
            << QList<int>{3, 7} << QList<int>{-10, 1} << 1 << 2 << QStringList{} << 3;
        QTest::newRow("fixed refuses an empty channel and goes back")
            << QList<int>{3, 7} << QList<int>{1, -10} << 1 << 2 << QStringList{NoEmptyChannel}
            << 3;
        QTest::newRow("fixed accepts another channel in use")
            << QList<int>{3, 7} << QList<int>{1, -7} << 1 << 6 << QStringList{} << 3;
        QTest::newRow("a refusal goes back to the channel fixed, not the one chosen since")
            << QList<int>{3, 7} << QList<int>{1, -7, -10} << 1 << 2
            << QStringList{NoEmptyChannel} << 3;
        QTest::newRow("selected takes an empty channel without a message")
            << QList<int>{} << QList<int>{2, -16} << 2 << 15 << QStringList{} << 0;
        QTest::newRow("none takes an empty channel without a message")
            << QList<int>{3} << QList<int>{-16} << 0 << 15 << QStringList{} << 0;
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
        for (const ScriptedUser::Question &question : f.user.asked) {
            asked.append(question.text);
            QCOMPARE(question.style, MessageStyle::OkOnly);
            QCOMPARE(question.title, question.text == FixedNeedsAChannel ? QStringLiteral("提示")
                                                                          : QString());
        }
        QCOMPARE(asked, messages);
        // The checks change what the window shows, never the store.
        QCOMPARE(f.state.stores.options.entry(OptionEntry::PriorityMode), QStringLiteral("0"));
    }

    void loadShowsTheStartUpValues()
    {
        Fixture f;
        f.model.load();
        const QList<int> lists = {f.model.pttIdMode(),    f.model.voxFunction(),
                                  f.model.voxGain(),      f.model.voxDelay(),
                                  f.model.voxTone(),      f.model.rogerBeep(),
                                  f.model.priorityMode(), f.model.priorityChannel(),
                                  f.model.retraceTimeA(), f.model.retraceTimeB(),
                                  f.model.returnChannel()};
        QCOMPARE(lists, (QList<int>{1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
        QCOMPARE(f.model.voxCancel(), 1);
        QCOMPARE(f.model.voxInhibitOnRx(), 1);
        QCOMPARE(f.model.scanRxResumeDelay(), QString());
        QCOMPARE(f.model.scanTxResumeDelay(), QString());
        QVERIFY(f.user.asked.isEmpty());
    }

    void onlyOkStoresTheChoices()
    {
        Fixture f({5});
        f.model.load();
        QSignalSpy changed(&f.model, &OptionFunctionsModel::changed);
        f.model.setPttIdMode(2);
        f.model.setRetraceTimeB(91);
        f.model.setPriorityMode(1);
        f.model.setVoxInhibitOnRx(0);
        f.model.setScanTxResumeDelay(QStringLiteral("12 s"));
        QVERIFY(changed.count() >= 5);
        // Cancel: the window only hides; the store keeps its values, the controls their choices.
        const OptionSettings &store = f.state.stores.options;
        QCOMPARE(store.entry(OptionEntry::PttIdMode), QStringLiteral("1"));
        QCOMPARE(f.model.pttIdMode(), 2);

        f.model.ok();
        QCOMPARE(store.entry(OptionEntry::PttIdMode), QStringLiteral("2"));
        QCOMPARE(store.entry(OptionEntry::RetraceTimeB), QStringLiteral("91"));
        QCOMPARE(store.entry(OptionEntry::PriorityMode), QStringLiteral("1"));
        QCOMPARE(store.entry(OptionEntry::PriorityChannel), QStringLiteral("4"));
        QCOMPARE(store.entry(OptionEntry::VoxInhibitOnRx), QStringLiteral("0"));
        // Typed text is stored as typed.
        QCOMPARE(store.entry(OptionEntry::ScanTxResumeDelay), QStringLiteral("12 s"));
        // Entries the window does not show stay.
        QCOMPARE(store.entry(OptionEntry::BotCode), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestOptionFunctionsModel)
#include "tst_option_functions_model.moc"
