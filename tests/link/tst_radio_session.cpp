/*
 * Runs RadioSession end to end against the real Program and a RadioSimulator behind an unpaced
 * SimulatedPort. It checks what reaches the radio's memory, the program's channel table, the
 * session display and the messages shown through a ScriptedUser. A command only sends its first
 * frame; pump then hands replies over until the radio is quiet, silence adds the watchdog expiry,
 * and blinkTick steps the blinking status line until the commands come back. Languages 0, 1 and 2
 * give the simplified Chinese, English and traditional Chinese status texts these tests expect.
 */
#include "fake_link.h"
#include "image_fixture.h"
#include "scripted_user.h"

#include "simulated_port.h"

#include "app/program.h"
#include "image/channel_file.h"
#include "image/encoder.h"
#include "link/radio_session.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program with the simulated radio on an unpaced port: replies are handed over by pump().
// Writes are the bare walk here; the guarded write has tests of its own.
struct Fixture
{
    // Opens the port so every test can start a command; the portNotOpen tests close it again.
    // Guarded writes are turned off so writeCommand runs the bare block walk, and backups and
    // traces go into the temporary folder.
    explicit Fixture(int language = 0)
    {
        program.startUp(0, language);
        port.open(1);
        session.setGuardedWrites(false);
        session.setFolders({folder.filePath(QStringLiteral("backups")),
                            folder.filePath(QStringLiteral("traces"))});
    }

    QTemporaryDir folder;

    ScriptedUser user;
    Program program{user};
    // state and model are references into program, so they must stay declared after it; members
    // are built in declaration order.
    ProgramState &state = program.state();
    MainWindowModel &model = program.mainWindow();
    RadioSimulator radio;
    SimulatedPort port{radio, false};
    ManualWatchdog watchdog;
    // Is declared after program, port and watchdog, which it is constructed with.
    RadioSession session{program, port, watchdog};
    SessionDisplay &display = session.display();

    // Carries every reply until the radio has nothing more to say.
    void pump()
    {
        // Caps delivery at 1000 rounds so a radio that never stops answering cannot hang the test.
        for (int i = 0; i < 1000 && port.deliverPending(); ++i) {
        }
    }
    // Lets the watchdog expire if it runs, as 3000 ms of silence would.
    void silence()
    {
        pump();
        // Expires the watchdog only while it runs, so a session that has already ended is left
        // alone.
        if (watchdog.running)
            session.onWatchdogExpired();
    }
    void blinkUntilIdle()
    {
        // Caps blinking at 20 ticks, which covers the read's six blinks and stops a display that
        // never settles.
        for (int i = 0; i < 20 && display.blinking(); ++i)
            session.blinkTick();
    }
};

} // namespace

class TestRadioSession : public QObject
{
    Q_OBJECT
private slots:
    void readFillsTheProgram()
    {
        Fixture f;
        f.radio.load(fixtureMemory());
        f.radio.setBandCode(0x01);
        // Marks channel 9 in use first, so its being free afterwards shows the read replaced the
        // whole table.
        f.state.channels.setTextMatrix(9, 1, QStringLiteral("440.00000"));
        f.session.readCommand();
        QVERIFY(!f.display.commandsEnabled());
        QCOMPARE(f.display.statusText(), QStringLiteral("正在通信,请稍后……"));
        f.pump();
        QCOMPARE(f.display.statusText(), QStringLiteral("读频成功！"));
        // A read's progress bar ends at 425; a write's ends at 460 in
        // writeDeliversTheEncodedImage.
        QCOMPARE(f.display.progressValue(), 425);
        QVERIFY(!f.display.progressVisible());
        QCOMPARE(f.state.channels.textMatrix(1, 1), QStringLiteral("446.00625"));
        QCOMPARE(f.state.channels.textMatrix(2, 4), QStringLiteral("D754I"));
        QVERIFY(!f.state.channels.isInUse(9));
        // The radio's band wins over the file's, without the clear-channels question.
        QCOMPARE(f.state.band.Band, 5);
        QVERIFY(f.user.asked.isEmpty());
        // Exactly one end byte must have reached the radio.
        QCOMPARE(f.radio.endBytesReceived(), 1);
        // The success text blinks six more times before the commands come back.
        for (int tick = 0; tick < 5; ++tick) {
            f.session.blinkTick();
            QVERIFY(!f.display.commandsEnabled());
        }
        f.session.blinkTick();
        QVERIFY(f.display.commandsEnabled());
        QVERIFY(!f.display.statusVisible());
        QVERIFY(!f.display.blinking());
    }

    void readNamesWhatAWriteWouldReplace()
    {
        Fixture f(1);
        QByteArray memory = fixtureMemory();
        memory[0x102] = char(5); // a first digit delay the program does not keep
        f.radio.load(memory);
        f.session.readCommand();
        f.pump();
        // The read must list the one field a write would change.
        QCOMPARE(f.session.replacedByWrite(), QStringList{QStringLiteral("DtmfFirstDigitDelay")});
        QCOMPARE(f.display.statusText(), QStringLiteral("Read frequency success!"));
        f.blinkUntilIdle();
        QVERIFY(f.display.commandsEnabled());
        // The notice stays on the status line once the blinking is over.
        QVERIFY(f.display.statusVisible());
        QVERIFY(f.display.statusText().endsWith(QStringLiteral("DtmfFirstDigitDelay")));
        // The next session starts without it.
        f.session.readCommand();
        QVERIFY(f.session.replacedByWrite().isEmpty());
        QCOMPARE(f.display.statusText(), QStringLiteral("Is communication, please later……"));
    }

    void writeDeliversTheEncodedImage_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("calibration locked") << false;
        QTest::newRow("calibration unlocked") << true;
    }
    void writeDeliversTheEncodedImage()
    {
        QFETCH(bool, unlocked);
        Fixture f;
        // Fills every byte with 0x5A, so any region the write skipped still reads 0x5A afterwards.
        f.radio.load(QByteArray(1024, char(0x5A)));
        QFile file(QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT"));
        f.user.openNames = {file.fileName()};
        f.model.openCommand();
        f.state.CalibrationUnlocked = unlocked;
        // Encodes the same state before writeCommand to get the expected bytes.
        const QByteArray image = bytesFromImage(EncodeMemoryImage(f.state));
        f.session.writeCommand();
        f.pump();
        QCOMPARE(f.display.statusText(), QStringLiteral("写频成功！"));
        QCOMPARE(f.display.progressValue(), 460);
        const QByteArray memory = f.radio.memory();
        QCOMPARE(memory.left(0x170), image.left(0x170)); // 0x0010..0x017F
        // Memory index is address minus 0x10, so index 0x170 is the block at address 0x180, which
        // is written only with calibration unlocked.
        QCOMPARE(memory.mid(0x170, 16) == image.mid(0x170, 16), unlocked);
        QCOMPARE(memory.mid(0x180, 0x28), QByteArray(0x28, char(0x5A))); // never written
        // Indices 0x1A8 to 0x347 are addresses 0x1B8 to 0x357, the second written range, which
        // ends with the block at 0x348.
        QCOMPARE(memory.mid(0x1A8, 0x348 - 0x1A8), image.mid(0x1A8, 0x348 - 0x1A8));
        // Indices from 0x348 onward are addresses from 0x358, past the last block, so they must
        // still read 0x5A.
        QCOMPARE(memory.mid(0x348), QByteArray(1024 - 0x348, char(0x5A)));
        QCOMPARE(f.radio.writtenBlocks().size(), unlocked ? 50 : 49);
    }

    void portNotOpen()
    {
        Fixture f;
        f.port.close();
        // With the port closed, the command must only show one information message, send nothing
        // and leave the commands enabled.
        f.session.readCommand();
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].style, MessageStyle::OkOnly | MessageStyle::IconInformation);
        QVERIFY(f.user.asked[0].text.startsWith(QStringLiteral("通信端口未打开")));
        QVERIFY(f.port.written().isEmpty());
        QVERIFY(f.display.commandsEnabled());
    }

    void portNotOpenSaysWhyWhenItCan()
    {
        Fixture f(1);
        f.port.close();
        // The callback's text for the current language must appear after a blank line at the end
        // of the message.
        f.session.setPortProblem([](int language) {
            return language == 1 ? QStringLiteral("Join the dialout group.") : QString();
        });
        f.session.writeCommand();
        QCOMPARE(f.user.asked.size(), 1);
        QVERIFY(f.user.asked[0].text.startsWith(QStringLiteral("Communication port not open")));
        QVERIFY(f.user.asked[0].text.endsWith(QStringLiteral("\n\nJoin the dialout group.")));
        QVERIFY(f.port.written().isEmpty());
    }

    void faultsEndThroughTheWatchdog_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("silent radio") << "silent";
        QTest::newRow("short identification") << "short";
        QTest::newRow("long identification") << "long";
        QTest::newRow("wrong address echo") << "echo";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("double acknowledge") << "double";
        QTest::newRow("stall after three blocks") << "stall";
    }
    void faultsEndThroughTheWatchdog()
    {
        QFETCH(QString, fault);
        Fixture f;
        RadioSimulator::Faults faults;
        faults.silent = fault == QLatin1String("silent");
        // An identification is normally 8 bytes; 7 and 9 bytes are the short and long faults, and
        // a stall count of -1 means no stall.
        faults.identificationBytes = fault == QLatin1String("short")  ? 7
                                     : fault == QLatin1String("long") ? 9
                                                                      : 8;
        faults.wrongAddressEcho = fault == QLatin1String("echo");
        faults.garbage = fault == QLatin1String("garbage");
        faults.doubleAcknowledge = fault == QLatin1String("double");
        faults.stallAfterBlocks = fault == QLatin1String("stall") ? 3 : -1;
        f.radio.setFaults(faults);
        f.radio.load(fixtureMemory());
        // Marks channel 4 in use and leaves channel 1 empty; if anything read were decoded, the
        // table would change, as readFillsTheProgram shows for channel 1.
        f.state.channels.setTextMatrix(4, 1, QStringLiteral("440.00000"));
        // While the error message is shown, the commands must still be disabled.
        f.user.whileAsking = [&f] { QVERIFY(!f.display.commandsEnabled()); };
        f.session.readCommand();
        f.silence();
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].style, MessageStyle::OkOnly | MessageStyle::IconStop);
        QVERIFY(f.user.asked[0].text.startsWith(QStringLiteral("通信出错")));
        QVERIFY(f.display.commandsEnabled());
        QVERIFY(!f.display.blinking());
        QVERIFY(!f.display.progressVisible());
        // Every fault must still end with the end byte sent to the radio.
        QVERIFY(f.port.written().endsWith('E'));
        // Nothing read is decoded.
        QVERIFY(f.state.channels.isInUse(4));
        QVERIFY(!f.state.channels.isInUse(1));
    }

    void declinedBandQuestionWritesNothing()
    {
        Fixture f(1);
        // Band code 0x01 reads as band 5 in readFillsTheProgram and differs from the program's
        // band, so the write asks first.
        f.radio.setBandCode(0x01);
        f.user.answers = {MessageButton::No};
        f.session.writeCommand();
        f.pump();
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].style, MessageStyle::YesNo | MessageStyle::IconInformation);
        // The question text must also stay on the status line.
        QCOMPARE(f.display.statusText(), f.user.asked[0].text);
        QVERIFY(f.radio.writtenBlocks().isEmpty());
        QVERIFY(f.port.written().endsWith('E'));
        // The session must count as finished before the blinking is over.
        QVERIFY(f.display.sessionFinished());
        f.blinkUntilIdle();
        QVERIFY(f.display.commandsEnabled());
    }

    void traditionalTextsAndEnglishMessages()
    {
        Fixture f(2);
        // Sets only the silent fault; the other faults keep their defaults.
        f.radio.setFaults({.silent = true});
        f.session.readCommand();
        QCOMPARE(f.display.statusText(), QStringLiteral("正在通信,請稍後……"));
        f.silence();
        // The status line is traditional Chinese, but the error message must be in English.
        QVERIFY(f.user.asked[0].text.startsWith(QStringLiteral("Communication error")));
    }

    void noSecondSessionWhileOneRuns()
    {
        Fixture f;
        f.session.readCommand();
        const QByteArray sent = f.port.written();
        f.session.writeCommand();
        // The second command must send nothing while the first runs.
        QCOMPARE(f.port.written(), sent);
    }

    // Ending the program in the middle of a session would leave the radio half-programmed.
    void closingDuringASessionAsksFirst_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("risk");
        QTest::newRow("write, no keeps the session")
            << 0 << "write" << int(MessageButton::No) << false << "只被写入一部分";
        QTest::newRow("read, yes ends")
            << 0 << "read" << int(MessageButton::Yes) << true << "只被写入一部分";
        QTest::newRow("english") << 1 << "write" << int(MessageButton::No) << false
                                 << "half-programmed";
        QTest::newRow("traditional")
            << 2 << "write" << int(MessageButton::No) << false << "只被寫入一部分";
    }
    void closingDuringASessionAsksFirst()
    {
        QFETCH(int, language);
        QFETCH(QString, direction);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, risk);
        Fixture f(language);
        f.radio.load(fixtureMemory());
        f.radio.setBandCode(0x01);
        QSignalSpy ended(&f.session, &RadioSession::ended);
        if (direction == QLatin1String("read"))
            f.session.readCommand();
        else
            f.session.writeCommand();
        // Sets the answer after the command starts, so it is used by mayClose's question and not
        // by anything the command might ask.
        f.user.answers = {answer};
        QCOMPARE(f.session.mayClose(), closes);
        QCOMPARE(f.user.asked.size(), 1);
        QVERIFY2(f.user.asked[0].text.contains(risk), qPrintable(f.user.asked[0].text));
        // DefaultButton2 makes No the default answer.
        QCOMPARE(f.user.asked[0].style, MessageStyle::YesNo | MessageStyle::IconExclamation |
                                            MessageStyle::DefaultButton2);
        if (!closes) {
            // The session goes on to its end.
            QVERIFY(f.session.isBusy());
            f.pump();
            QCOMPARE(ended.count(), 1);
            QCOMPARE(ended[0][0].value<RadioSession::Outcome>(), RadioSession::Outcome::WriteDone);
        }
    }

    void closingWhenNothingRunsAsksNothing()
    {
        Fixture f;
        f.radio.load(fixtureMemory());
        f.radio.setBandCode(0x01);
        // With no session running, mayClose must allow closing without asking.
        QVERIFY(f.session.mayClose());
        QVERIFY(f.user.asked.isEmpty());
        f.session.readCommand();
        f.pump();
        f.blinkUntilIdle();
        QVERIFY(!f.session.isBusy());
        // Records the count so the check shows that a finished session still leads to no question.
        const qsizetype asked = f.user.asked.size();
        QVERIFY(f.session.mayClose());
        QCOMPARE(f.user.asked.size(), asked);
    }
};

QTEST_GUILESS_MAIN(TestRadioSession)
#include "tst_radio_session.moc"
