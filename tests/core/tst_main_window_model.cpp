/*
 * These tests drive the main-window model and the program through a shared fixture. The fixture
 * holds the program state, the model, a scripted user and a settable clock. The scripted user's
 * `answers` are set in advance and its `asked` list records each message box shown. Each test
 * builds a fresh fixture, runs commands such as New, the language menus, start-up and shut-down,
 * the calibration lock and the command buttons, then checks state, signals and questions. Every
 * `_data` table feeds the test of the same name, which QTest runs once per row. Title tests flush
 * posted events, because title and modified updates are delivered late.
 */
#include "program_fixture.h"

#include "app/parameter_file.h"
#include "lang/captions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Fixture = ProgramFixture;

// These are the window titles expected when no file is open; the title tests put "*" in front of
// them while edits are unsaved.
const QString SimplifiedTitle = QStringLiteral("KP-7Z 对讲机编程软件 V1.00");
const QString EnglishTitle = QStringLiteral("KP-7Z Radio Software V1.00");

} // namespace

class TestMainWindowModel : public QObject
{
    Q_OBJECT
private slots:
    // There is one row for each LanguageMode value 0, 1 and 2, with the warning text and title the
    // New command must show in that language. Traditional Chinese shows the same title word as
    // Simplified.
    void newAsksAndClearsOnOk_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("simplified") << 0 << "所有信道的数据将被清除！"
                                    << "警告";
        QTest::newRow("english") << 1 << "All channel data will be clear."
                                 << "Warnning";
        QTest::newRow("traditional") << 2 << "所有信道的數據將被清除！"
                                     << "警告";
    }
    void newAsksAndClearsOnOk()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Fixture f;
        f.state.LanguageMode = language;
        for (int channel : {1, 4, 8, 16})
            fillChannel(f.state.channels, channel);
        // As a file or a radio left them: nothing unsaved to offer first.
        f.program.markUnmodified();

        // The first New is answered with Cancel, so channel 4 must survive. The answer decides
        // whether anything is cleared, not the command alone.
        f.user.answers = {MessageButton::Cancel};
        f.model.newCommand();
        QVERIFY(f.state.channels.isInUse(4));

        // With Ok, every channel from 1 to 16 is cleared, including those that were never filled.
        f.user.answers = {MessageButton::Ok};
        f.model.newCommand();
        for (int channel = 1; channel <= 16; ++channel)
            QVERIFY(!f.state.channels.isInUse(channel));
        // Clearing keeps the row's channel-number cell, so row 8, column 0 still reads the
        // zero-padded "08".
        QCOMPARE(f.state.channels.textMatrix(8, 0), QStringLiteral("08"));

        // Exactly two questions were asked, one for each New. Since the program was marked
        // unmodified, no save prompt came first. The style is Ok/Cancel with the exclamation icon
        // and the second button, Cancel, as the default.
        QCOMPARE(f.user.asked.size(), 2);
        QCOMPARE(f.user.asked[0].text, text);
        QCOMPARE(f.user.asked[0].title, title);
        QCOMPARE(f.user.asked[0].style, MessageStyle::OkCancel | MessageStyle::IconExclamation |
                                            MessageStyle::DefaultButton2);
    }

    // This is a round trip. Start-up reads port 6 and English (1) from the file. After the port is
    // set to 3 and Traditional is chosen, shut-down writes exactly the port byte and then the
    // language byte, 0x03 0x02.
    void startUpAndShutDownUseTheParameterFile()
    {
        QTemporaryDir folder;
        // The program folder and the user folder are the same temporary folder, so the file's
        // location is certain.
        const ParameterFile parameters(folder.path(), folder.path());
        QVERIFY(parameters.write({6, 1}));
        Fixture f;
        f.program.startUp(parameters);
        QCOMPARE(f.state.CurrentPort, 6);
        QCOMPARE(f.state.LanguageMode, 1);

        f.state.CurrentPort = 3;
        f.program.mnuChineseF();
        f.program.shutDown(parameters);
        QFile file(parameters.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\x03\x02", 2));
    }

    // With no parameter file yet, start-up falls back to port 0 and Simplified (0). Shut-down
    // still writes two bytes, both zero.
    void firstStartIsSimplifiedAndQuitWritesTwoBytes()
    {
        QTemporaryDir folder;
        const ParameterFile parameters(folder.path(), folder.path());
        Fixture f;
        // The spy is attached before startUp, so a caption request from either call would be
        // counted. Exactly one request, for table 0, is allowed in total.
        QSignalSpy captions(&f.program, &Program::captionsRequested);
        f.program.startUp(parameters);
        f.program.applyStartupLanguage();
        QCOMPARE(f.state.LanguageMode, 0);
        QCOMPARE(captions.count(), 1);
        QCOMPARE(captions[0][0].toInt(), 0);
        f.program.shutDown(parameters);
        QFile file(parameters.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\x00\x00", 2));
    }

    // The order of caption tables and conversions each language step asks the view for:
    // "0"/"1" a caption table, "T" the Traditional conversion.
    void languageSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("to");
        // A menu for the language already in use requests nothing and leaves the mode as it is.
        QTest::newRow("english while english does nothing") << 1 << "english"
                                                            << "" << 1;
        QTest::newRow("simplified to english") << 0 << "english"
                                               << "1" << 1;
        QTest::newRow("traditional to simplified") << 2 << "chinese"
                                                   << "0" << 0;
        // Simplified to Traditional needs no caption table, because the conversion works on the
        // Simplified captions already shown.
        QTest::newRow("simplified to traditional converts directly") << 0 << "traditional"
                                                                     << "T" << 2;
        // From English, the Simplified table "0" has to be loaded before the conversion, which
        // gives "0T".
        QTest::newRow("english to traditional restores simplified first") << 1 << "traditional"
                                                                          << "0T" << 2;
        QTest::newRow("traditional while traditional does nothing") << 2 << "traditional"
                                                                    << "" << 2;
        // Start-up in Traditional makes the same two requests as a switch from English; start-up
        // in English loads only table 1.
        QTest::newRow("start-up in traditional") << 2 << "startup"
                                                 << "0T" << 2;
        QTest::newRow("start-up in english") << 1 << "startup"
                                             << "1" << 1;
    }
    void languageSteps()
    {
        QFETCH(int, from);
        QFETCH(QString, command);
        QFETCH(QString, steps);
        QFETCH(int, to);
        Fixture f;
        f.state.LanguageMode = from;
        QString seen;
        // Each signal appends to `seen`, so the string records both the kind and the order of the
        // requests. The connections are direct, since both sides live in the same thread, so
        // `seen` is complete once the call returns.
        connect(&f.program, &Program::captionsRequested,
                [&](int language) { seen += QString::number(language); });
        connect(&f.program, &Program::traditionalConversionRequested,
                [&] { seen += QLatin1Char('T'); });
        // The "startup" rows fall through to the final else and run applyStartupLanguage.
        if (command == QLatin1String("english"))
            f.program.mnuEnglish();
        else if (command == QLatin1String("chinese"))
            f.program.mnuChinese();
        else if (command == QLatin1String("traditional"))
            f.program.mnuChineseF();
        else
            f.program.applyStartupLanguage();
        QCOMPARE(seen, steps);
        QCOMPARE(f.state.LanguageMode, to);
    }

    // Cells holding words are rewritten when the language changes. The numeric tone 88.5 is
    // unchanged, while the off tone and the power level move into the new language.
    void languageSwitchRewritesGridCells()
    {
        Fixture f;
        fillChannel(f.state.channels, 3);
        f.program.mnuEnglish();
        QCOMPARE(f.state.channels.textMatrix(3, Column::RxTone), QStringLiteral("88.5"));
        QCOMPARE(f.state.channels.textMatrix(3, Column::TxTone), QStringLiteral("Off"));
        QCOMPARE(f.state.channels.textMatrix(3, Column::Power), QStringLiteral("Low"));
        // Going from English to Traditional gives the Traditional word for off.
        f.program.mnuChineseF();
        QCOMPARE(f.state.channels.textMatrix(3, Column::TxTone), QStringLiteral("關閉"));
    }

    // The title names the table's file (or none) and leads with "*" while edits are unsaved. A
    // language switch keeps the mark; the caption table of Simplified Chinese or English puts the
    // plain title in place of the file's name, the switch from Simplified to Traditional keeps it.
    void titleMarksUnsavedEdits_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("saved"); // the table was saved to radio.DAT first
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("switchTo"); // a language menu, or none
        QTest::addColumn<QString>("title");    // %1: the file's path
        QTest::newRow("no file, nothing unsaved") << 0 << false << false << "" << SimplifiedTitle;
        QTest::newRow("no file, edited") << 0 << false << true << ""
                                         << "*" + SimplifiedTitle;
        QTest::newRow("no file, edited, english") << 1 << false << true << ""
                                                  << "*" + EnglishTitle;
        // With a saved file, the title is the prefix followed by the file's native path, which the
        // test fills in with `arg`.
        QTest::newRow("saved file") << 0 << true << false << ""
                                    << "KP-7Z-%1";
        QTest::newRow("saved file, edited since") << 0 << true << true << ""
                                                  << "*KP-7Z-%1";
        QTest::newRow("edited, no file, switched to english") << 0 << false << true << "english"
                                                              << "*" + EnglishTitle;
        // English to Traditional passes through caption table 0 (see languageSteps), which sets
        // the Simplified plain title. The conversion after it keeps that title.
        QTest::newRow("edited, no file, english switched to traditional: the simplified title")
            << 1 << false << true << "traditional"
            << "*" + SimplifiedTitle;
        QTest::newRow("nothing unsaved, no file, english switched to simplified")
            << 1 << false << false << "chinese" << SimplifiedTitle;
        QTest::newRow("edited, saved file, switched to english") << 0 << true << true << "english"
                                                                 << "*" + EnglishTitle;
        QTest::newRow("saved file, english switched to simplified")
            << 1 << true << false << "chinese" << SimplifiedTitle;
        QTest::newRow("edited, saved file, english switched to traditional")
            << 1 << true << true << "traditional"
            << "*" + SimplifiedTitle;
        // Only the direct step from Simplified to Traditional keeps the file's name, because it
        // loads no caption table.
        QTest::newRow("saved file, switched to traditional") << 0 << true << false << "traditional"
                                                             << "KP-7Z-%1";
    }
    void titleMarksUnsavedEdits()
    {
        QFETCH(int, language);
        QFETCH(bool, saved);
        QFETCH(bool, edited);
        QFETCH(QString, switchTo);
        QFETCH(QString, title);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("radio.DAT"));
        Fixture f;
        f.program.startUp(0, language);
        fillChannel(f.state.channels, 2, language);
        // Saving through saveCommand names the file and leaves nothing unsaved. Otherwise the
        // table is simply marked unmodified.
        if (saved) {
            f.user.saveNames = {file};
            QVERIFY(f.model.saveCommand());
        } else {
            f.program.markUnmodified();
        }
        // Setting Beep to 0 counts as an edit. These rows expect isModified to stay true through
        // the language switch.
        if (edited)
            f.model.setFunctionSetting(FunctionSetting::Beep, 0);
        // This flushes the late title and modified updates from the setup before the spies are
        // attached, so the spies count only what the switch causes.
        QCoreApplication::sendPostedEvents();
        QSignalSpy captions(&f.model, &MainWindowModel::windowCaptionChanged);
        QSignalSpy modified(&f.program, &Program::modifiedChanged);
        if (switchTo == QLatin1String("english"))
            f.program.mnuEnglish();
        else if (switchTo == QLatin1String("chinese"))
            f.program.mnuChinese();
        else if (switchTo == QLatin1String("traditional"))
            f.program.mnuChineseF();
        QCoreApplication::sendPostedEvents();
        // The path is compared in native separators, the form the title shows.
        const QString expected = title.arg(QDir::toNativeSeparators(file));
        QCOMPARE(f.model.caption(), expected);
        QCOMPARE(f.program.isModified(), edited);
        // A language switch never changes the modified state, so no modifiedChanged is emitted.
        QCOMPARE(modified.count(), 0);
        if (!switchTo.isEmpty()) {
            // Each switch sends exactly one caption change carrying the expected title. This holds
            // even when the text is unchanged, as in the "saved file, switched to traditional"
            // row.
            QCOMPARE(captions.count(), 1);
            QCOMPARE(captions[0][0].toString(), expected);
        }
    }

    // The first click records its time rounded to whole seconds. A second click less than one
    // second after that record locks and resets the record to 0. A later second click records its
    // own rounded time. For example, 100.2 rounds to 100, and 103.2 is 3.2 s later, so 103 is
    // recorded.
    void calibrationLock_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("locks");
        QTest::addColumn<int>("recorded");
        QTest::newRow("second click within the rounded second locks")
            << 100.2 << 100.5 << true << 0;
        // Here 100.6 rounds to 101, so 101.9 is 0.9 s after the record and locks, even though it
        // is 1.3 s after the raw click.
        QTest::newRow("first click rounded up, second just after") << 100.6 << 101.9 << true << 0;
        QTest::newRow("three seconds apart only records") << 100.2 << 103.2 << false << 103;
        // A gap of exactly 1.0 s does not lock, so the limit is strict.
        QTest::newRow("exactly one second after the recorded time records")
            << 100.0 << 101.0 << false << 101;
    }
    void calibrationLock()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, locks);
        QFETCH(int, recorded);
        Fixture f;
        // The calibration is unlocked first, so that a lock has a visible effect.
        f.state.CalibrationUnlocked = true;
        CalibrationLock &lock = f.model.calibrationLock();
        lock.show();
        f.now = first;
        // A first click never locks, whatever the time.
        QVERIFY(!lock.click());
        // std::lround rounds halves away from zero, so 100.5 would become 101.
        QCOMPARE(lock.LastLockClick(), int(std::lround(first)));
        f.now = second;
        QCOMPARE(lock.click(), locks);
        QCOMPARE(lock.LastLockClick(), recorded);
        // Locking clears the unlock flag and hides the lock button; recording leaves both as they
        // were.
        QCOMPARE(f.state.CalibrationUnlocked, !locks);
        QCOMPARE(lock.isVisible(), !locks);
    }

    void buttonHighlightFollowsTheMouse()
    {
        Fixture f;
        CommandButtons &buttons = f.model.commandButtons();
        QSignalSpy changes(&buttons, &CommandButtons::backColorChanged);
        buttons.mouseOver(1);
        buttons.mouseOver(3);
        QCOMPARE(buttons.backColor(1), CommandButtons::NormalRgb);
        QCOMPARE(buttons.backColor(3), CommandButtons::HighlightRgb);
        // Passing over the same button again touches nothing.
        buttons.mouseOver(3);
        // There are three changes: button 1 highlighted, then button 1 reset and button 3
        // highlighted. Only real colour changes emit backColorChanged.
        QCOMPARE(changes.count(), 3);
        // The lock button is outside the range that SetCommandBackcolor resets.
        buttons.mouseOver(5);
        // Moving onto button 0 resets button 3, but button 5 stays highlighted because it lies
        // outside the reset range.
        buttons.mouseOver(0);
        QCOMPARE(buttons.backColor(3), CommandButtons::NormalRgb);
        QCOMPARE(buttons.backColor(5), CommandButtons::HighlightRgb);
        QCOMPARE(buttons.backColor(0), CommandButtons::HighlightRgb);
    }

    // Tooltips are looked up by button index and language, with no fixture. Button 5, the lock,
    // has an empty tooltip.
    void tooltips_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("read simplified") << 3 << 0 << "读频";
        QTest::newRow("read english") << 3 << 1 << "Read Frequency";
        QTest::newRow("read traditional") << 3 << 2 << "讀頻";
        QTest::newRow("write english") << 4 << 1 << "Write Frequency";
        QTest::newRow("new traditional") << 0 << 2 << "新建";
        QTest::newRow("lock has none") << 5 << 1 << "";
    }
    void tooltips()
    {
        QFETCH(int, button);
        QFETCH(int, language);
        QFETCH(QString, tooltip);
        QCOMPARE(CommandButtons::tooltip(button, language), tooltip);
    }
};

// This provides main() with a QCoreApplication only, so no GUI is needed.
QTEST_GUILESS_MAIN(TestMainWindowModel)
#include "tst_main_window_model.moc"
