/*
 * Tests band selection in the main window model on a program that has already started up. The
 * fixture starts the program with parameters kept in a temporary folder, then puts channel 2 in
 * use with power code 1, so any clearing of the channel list shows. The fixture's user records
 * each question and answers from a queue. selectBand after bandDropDown is a user choice and asks
 * before clearing; selectBand without the drop-down is taken over silently, and chooseBand asks
 * unless the band is already in force.
 */
#include "program_fixture.h"

#include "app/parameter_file.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Fixture : ProgramFixture
{
    Fixture()
    {
        // Channel 2 gets its frequency and power code only after start-up; the tests read both
        // back to tell whether the list was cleared.
        program.startUp(parameters);
        state.channels.setTextMatrix(2, Column::RxFrequency, QStringLiteral("435.00000"));
        state.channels.setCode(2, Column::Power, 1);
    }
    // Members are built in declaration order, so the folder exists before parameters takes its
    // path.
    QTemporaryDir folder;
    ParameterFile parameters{folder.path(), folder.path()};
};

} // namespace

class TestBandSelection : public QObject
{
    Q_OBJECT
private slots:
    void startUpSelectsBandZeroSilently()
    {
        Fixture f;
        // Start-up leaves band 0 (400 to 500) with the silent flag set, no question asked and
        // default function settings.
        QCOMPARE(f.state.band.Band, 0);
        QCOMPARE(f.state.band.BandLow, 400);
        QCOMPARE(f.state.band.BandHigh, 500);
        QVERIFY(f.state.band.BandChangeSilent);
        QVERIFY(f.user.asked.isEmpty());
        QCOMPARE(f.state.functions, DefaultFunctionSettings);
    }

    void limits_data()
    {
        // Each band index from 0 to 6 maps to one fixed pair of low and high limits.
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("400-500") << 0 << 400 << 500;
        QTest::newRow("450-490") << 1 << 450 << 490;
        QTest::newRow("400-430") << 2 << 400 << 430;
        QTest::newRow("370-390") << 3 << 370 << 390;
        QTest::newRow("350-370") << 4 << 350 << 370;
        QTest::newRow("136-174") << 5 << 136 << 174;
        QTest::newRow("600-720") << 6 << 600 << 720;
    }
    void limits()
    {
        QFETCH(int, band);
        QFETCH(int, low);
        QFETCH(int, high);
        Fixture f;
        f.model.selectBand(band); // silent after start-up: taken over without a question
        QCOMPARE(f.state.band.BandLow, low);
        QCOMPARE(f.state.band.BandHigh, high);
        QVERIFY(f.user.asked.isEmpty());
    }

    void userChange_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("channelsKept");
        // Choosing 0 while 0 is in force asks nothing. Choosing 5 and answering Cancel keeps band
        // 0 (high 500) and its channels. Choosing 5 and answering Ok takes band 5 (high 174) and
        // clears channel 2.
        QTest::newRow("same band asks nothing") << 0 << 0 << 0 << 0 << 500 << true;
        QTest::newRow("cancel restores the previous band")
            << 5 << MessageButton::Cancel << 1 << 0 << 500 << true;
        QTest::newRow("ok clears every channel")
            << 5 << MessageButton::Ok << 1 << 5 << 174 << false;
    }
    void userChange()
    {
        QFETCH(int, choice);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, band);
        QFETCH(int, high);
        QFETCH(bool, channelsKept);
        Fixture f;
        // The spy may catch no signal, for example when the band stays the same, so the emitted
        // band is checked only when one came.
        QSignalSpy shown(&f.model, &MainWindowModel::bandChanged);
        f.user.answers = {answer};
        f.model.bandDropDown();
        f.model.selectBand(choice);
        QCOMPARE(f.user.asked.size(), questions);
        QCOMPARE(f.state.band.Band, band);
        QCOMPARE(f.state.band.BandHigh, high);
        QCOMPARE(f.state.channels.isInUse(2), channelsKept);
        // ClearGrid resets the codes too.
        QCOMPARE(f.state.channels.code(2, Column::Power), channelsKept ? 1 : 0);
        // Whatever the answer, the silent flag is set again afterwards.
        QVERIFY(f.state.band.BandChangeSilent);
        if (!shown.isEmpty())
            QCOMPARE(shown.last()[0].toInt(), band);
    }

    void questionTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("simplified") << 0 << "改变频段将清除频道列表，确定吗？"
                                    << "注意！";
        QTest::newRow("english") << 1 << "Change frequency channel list will remove, sure?"
                                 << "Attention!";
        QTest::newRow("traditional") << 2 << "改變頻段將清除頻道列表，確定嗎？"
                                     << "注意！";
    }
    void questionTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Fixture f;
        f.state.LanguageMode = language;
        // Band 3 differs from band 0 in force, so exactly one question comes; answering Cancel
        // keeps the test about its wording alone.
        f.user.answers = {MessageButton::Cancel};
        f.model.bandDropDown();
        f.model.selectBand(3);
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].text, text);
        QCOMPARE(f.user.asked[0].title, title);
        // The expected style is OK/Cancel with a question icon, the second button as default, and
        // system-modal display.
        QCOMPARE(f.user.asked[0].style, MessageStyle::OkCancel | MessageStyle::IconQuestion |
                                            MessageStyle::DefaultButton2 |
                                            MessageStyle::SystemModal);
    }

    void changeByTheProgramAfterTheQuestionIsSilent()
    {
        Fixture f;
        f.model.bandDropDown();
        f.user.answers = {MessageButton::Ok};
        f.model.selectBand(1);
        // A change the program makes now is taken over without asking or clearing.
        f.state.channels.setTextMatrix(4, Column::RxFrequency, QStringLiteral("460.00000"));
        f.model.selectBand(2);
        QCOMPARE(f.user.asked.size(), 1);
        QVERIFY(f.state.channels.isInUse(4));
        // One question in total, channel 4 kept and band 2's high limit of 430 show that the
        // program's second change went through silently.
        QCOMPARE(f.state.band.BandHigh, 430);
    }

    // However the band was set before, by the program or by the user, a change by the user
    // asks; only a change to the band in force asks nothing.
    void everyUserChangeAsks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("questions");
        QTest::newRow("after start-up") << "start-up" << 3 << 1;
        QTest::newRow("after a confirmed change") << "confirmed" << 3 << 1;
        QTest::newRow("after a change by the program") << "program" << 3 << 1;
        QTest::newRow("after a refused change") << "refused" << 3 << 1;
        QTest::newRow("to the band in force") << "program" << 1 << 0;
    }
    void everyUserChangeAsks()
    {
        QFETCH(QString, before);
        QFETCH(int, choice);
        QFETCH(int, questions);
        Fixture f;
        if (before == QLatin1String("confirmed")) {
            f.user.answers = {MessageButton::Ok};
            f.model.chooseBand(1);
            // The confirmed change cleared channel 2, so it is filled again to keep the final
            // in-use check meaningful.
            f.state.channels.setTextMatrix(2, Column::RxFrequency, QStringLiteral("460.00000"));
        } else if (before == QLatin1String("program")) {
            f.model.selectBand(1);
        } else if (before == QLatin1String("refused")) {
            f.user.answers = {MessageButton::Cancel};
            f.model.chooseBand(1);
        }
        // Questions from the setup are dropped so only the final choice counts; Cancel is queued
        // so any question leaves the band as it was.
        f.user.asked.clear();
        f.user.answers = {MessageButton::Cancel};
        const int band = f.state.band.Band;
        f.model.chooseBand(choice);
        QCOMPARE(f.user.asked.size(), questions);
        // An answered Cancel keeps the earlier band; with no question the choice is taken. For
        // example, in the "to the band in force" row the program set band 1, the choice is 1, no
        // question comes and the band stays 1.
        QCOMPARE(f.state.band.Band, questions ? band : choice);
        QVERIFY(f.state.channels.isInUse(2));
    }
};

QTEST_GUILESS_MAIN(TestBandSelection)
#include "tst_band_selection.moc"
