/*
 * Tests guarded writes of RadioSession against the simulated radio. Before writing, the session
 * reads the radio into a backup file; it then writes and reads back to verify, and asks the user
 * when channels in use would be emptied. Fixture wires together the program, a scripted user that
 * records questions and tables, the port, the radio and a manual watchdog, and drives each command
 * one walk at a time through the event loop. Stalls are injected as radio faults and ended by
 * firing the watchdog by hand.
 */
#include "fake_link.h"
#include "image_fixture.h"
#include "scripted_user.h"

#include "simulated_port.h"

#include "app/program.h"
#include "image/channel_file.h"
#include "image/memory_layout.h"
#include "link/radio_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program and the simulated radio on an unpaced port. A command's walks follow each other
// through the event loop: step() runs one walk to its end.
struct Fixture
{
    // Opens port 1 and loads the fixture memory into the radio. The band code in the
    // identification is copied from the memory's band byte so that the two agree.
    Fixture()
    {
        program.startUp(0, 1);
        port.open(1);
        // The two channels of the fixture file, with the band code of the memory in the
        // identification as well.
        const QByteArray memory = fixtureMemory();
        radio.load(memory);
        radio.setBandCode(quint8(memory[Layout::BandCode]));
        // Backups and traces go into the temporary folder, so each test starts with both empty.
        session.setFolders({folder.filePath(QStringLiteral("backups")),
                            folder.filePath(QStringLiteral("traces"))});
    }

    // Members are built in declaration order: program before the state reference taken from it,
    // radio before the port that carries it, and the session and its spy last, since they use the
    // members above.
    QTemporaryDir folder;
    ScriptedUser user;
    Program program{user};
    ProgramState &state = program.state();
    RadioSimulator radio;
    SimulatedPort port{radio, false};
    ManualWatchdog watchdog;
    RadioSession session{program, port, watchdog};
    QSignalSpy ended{&session, &RadioSession::ended};

    void pump()
    {
        // At most 1000 deliveries, so a walk that keeps producing bytes cannot hang the test.
        for (int i = 0; i < 1000 && port.deliverPending(); ++i) {
        }
    }
    // Starts whatever the session does next and carries its bytes.
    void step()
    {
        QCoreApplication::processEvents();
        pump();
    }
    void runToEnd()
    {
        // Up to ten steps until ended fires; the final processEvents runs anything still queued
        // after that.
        for (int i = 0; i < 10 && ended.isEmpty(); ++i)
            step();
        QCoreApplication::processEvents();
    }
    RadioSession::Outcome outcome() const
    {
        // -1 marks that ended has not fired; otherwise the result is the first argument of the
        // latest emission.
        return ended.isEmpty() ? RadioSession::Outcome(-1)
                               : ended.constLast().at(0).value<RadioSession::Outcome>();
    }
    // Reads the radio into the program as the Read command does.
    void readRadio()
    {
        session.readCommand();
        runToEnd();
        // Clearing the spy makes outcome() reflect only the next command. The blink ticks then
        // run, at most 20, until the display enables commands again.
        ended.clear();
        for (int i = 0; i < 20 && !session.display().commandsEnabled(); ++i)
            session.blinkTick();
    }
    QStringList backups() const
    {
        // Backups are the .DAT files in the backups folder; tests count them to see whether a
        // backup was kept.
        return QDir(folder.filePath(QStringLiteral("backups")))
            .entryList({QStringLiteral("*.DAT")}, QDir::Files);
    }
};

} // namespace

class TestGuardedWrite : public QObject
{
    Q_OBJECT
private slots:
    void unchangedTableAsksNothingAndVerifies()
    {
        Fixture f;
        f.readRadio();
        const QByteArray before = f.radio.memory();
        f.session.writeCommand();
        f.runToEnd();
        QCOMPARE(f.outcome(), RadioSession::Outcome::WriteDone);
        QVERIFY2(f.user.asked.isEmpty(), qPrintable(f.user.asked.value(0).text));
        // The backup read, the write and the read-back: three walks, each with its end byte.
        QCOMPARE(f.radio.endBytesReceived(), 1 + 3);
        // All 49 blocks are written even though nothing changed.
        QCOMPARE(f.radio.writtenBlocks().size(), 49);
        QCOMPARE(f.radio.memory(), before);
        QCOMPARE(f.backups().size(), 1);
        QVERIFY(f.backups()[0].endsWith(QStringLiteral("400-470MHz.DAT")) ||
                f.backups()[0].contains(QStringLiteral("MHz")));
        // The backup must read back as an image whose bytes equal the first Layout::EncodedBytes
        // of the radio memory.
        const ChannelFile::ReadResult backup = ChannelFile::read(f.session.backupPath());
        QCOMPARE(backup.status, ChannelFile::ReadResult::Ok);
        QCOMPARE(bytesFromImage(backup.image), before.left(Layout::EncodedBytes));
        QVERIFY(f.session.display().statusText().startsWith(QStringLiteral("Write frequency")));
        QVERIFY(!f.program.isModified());
    }

    void emptyingAHeldChannelShowsOneRowAndAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("outcome");
        QTest::newRow("yes writes")
            << int(MessageButton::Yes) << int(RadioSession::Outcome::WriteDone);
        QTest::newRow("no writes nothing")
            << int(MessageButton::No) << int(RadioSession::Outcome::WriteDeclined);
    }
    // Channel 2 is in use after the read; ClearNO empties it. The write must show that as one
    // table row and a Yes/No question that names the backup path.
    void emptyingAHeldChannelShowsOneRowAndAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, outcome);
        Fixture f;
        f.readRadio();
        const QByteArray before = f.radio.memory();
        QVERIFY(f.state.channels.isInUse(2));
        f.state.channels.ClearNO(2);
        QVERIFY(!f.state.channels.isInUse(2));
        f.user.answers = {answer};
        f.session.writeCommand();
        f.runToEnd();
        QCOMPARE(int(f.outcome()), outcome);
        QCOMPARE(f.user.tables.size(), 1);
        QCOMPARE(f.user.tables[0].size(), 1);
        QVERIFY2(f.user.tables[0][0].join(QLatin1Char('|')).contains(QStringLiteral("2")),
                 qPrintable(f.user.tables[0][0].join(QLatin1Char('|'))));
        // The low four bits of style hold the button set; the higher bits may carry an icon.
        QCOMPARE(f.user.asked[0].style & 0xF, MessageStyle::YesNo);
        QVERIFY(f.user.asked[0].text.contains(f.session.backupPath()));
        // The backup is kept whatever the answer.
        QCOMPARE(f.backups().size(), 1);
        if (answer == MessageButton::No) {
            QCOMPARE(f.radio.memory(), before);
            QVERIFY(f.radio.writtenBlocks().isEmpty());
            // Declined: one end byte from readRadio and one from the backup read, with no write
            // walk.
            QCOMPARE(f.radio.endBytesReceived(), 1 + 1);
        } else {
            // Accepted: bytes 16 to 19 of the radio memory become 0xFF, and the write and
            // read-back add two more end bytes.
            QCOMPARE(f.radio.memory().mid(16, 4), QByteArray(4, char(0xFF)));
            QCOMPARE(f.radio.endBytesReceived(), 1 + 3);
        }
    }

    // What goes wrong after the backup names the backup; a failed read-back is no success.
    void faultsAfterTheBackup_data()
    {
        QTest::addColumn<int>("walk");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("says");
        QTest::newRow("radio stalls during the write")
            << 2 << "stall" << int(RadioSession::Outcome::Failed) << "half-programmed";
        QTest::newRow("radio stalls during the read-back")
            << 3 << "stall" << int(RadioSession::Outcome::Unverified) << "not verified";
        QTest::newRow("read-back differs")
            << 3 << "changed" << int(RadioSession::Outcome::Unverified) << "differs";
    }
    // Edits channel 5 so the write has something to change. It then runs the backup read, and for
    // walk 3 the write too, before injecting the fault, so the fault hits exactly the walk named
    // by the row.
    void faultsAfterTheBackup()
    {
        QFETCH(int, walk);
        QFETCH(QString, fault);
        QFETCH(int, outcome);
        QFETCH(QString, says);
        Fixture f;
        f.readRadio();
        f.state.channels.setTextMatrix(5, 1, QStringLiteral("440.00000"));
        f.session.writeCommand();
        f.pump(); // the backup read
        if (walk == 3)
            f.step(); // the write
        if (fault == QLatin1String("stall")) {
            // Stalling after three blocks leaves the walk without an answer; the watchdog expiry
            // below ends it.
            f.radio.setFaults({.stallAfterBlocks = 3});
        } else {
            QByteArray memory = f.radio.memory();
            // Flipping the low bit of byte 0x40 makes the radio's memory differ from what was
            // written, so the read-back cannot match.
            memory[0x40] = char(memory[0x40] ^ 0x01);
            f.radio.load(memory);
        }
        f.step();
        // Only a stalled walk leaves the watchdog running.
        if (f.watchdog.running)
            f.session.onWatchdogExpired();
        f.runToEnd();
        QCOMPARE(int(f.outcome()), outcome);
        const QString message = f.user.asked.constLast().text;
        QCOMPARE(f.user.asked.constLast().style, MessageStyle::OkOnly | MessageStyle::IconStop);
        QVERIFY2(message.contains(says), qPrintable(message));
        QVERIFY(!f.session.backupPath().isEmpty());
        QVERIFY2(message.contains(f.session.backupPath()), qPrintable(message));
        QVERIFY(QFile::exists(f.session.backupPath()));
        QVERIFY2(message.contains(f.session.tracePath()), qPrintable(message));
        // After a failed or unverified write, the program stays modified and commands are enabled
        // again.
        QVERIFY(f.program.isModified());
        QVERIFY(f.session.display().commandsEnabled());
    }

    // Without a prior read, the write starts with the backup read. Stalling that read after five
    // blocks and expiring the watchdog must stop the command before any block is written, and
    // leave no backup file.
    void failedBackupReadWritesNothing()
    {
        Fixture f;
        f.radio.setFaults({.stallAfterBlocks = 5});
        f.session.writeCommand();
        f.pump();
        f.session.onWatchdogExpired();
        f.runToEnd();
        QCOMPARE(f.outcome(), RadioSession::Outcome::Failed);
        QVERIFY(f.radio.writtenBlocks().isEmpty());
        QVERIFY(f.user.asked.constLast().text.contains(QStringLiteral("nothing was written")));
        QVERIFY(f.backups().isEmpty());
    }

    void backupThatCannotBeKeptWritesNothing()
    {
        Fixture f;
        // A regular file sits where the backups folder's parent should be, so the folder below it
        // cannot be created and the backup cannot be saved.
        QFile blocker(f.folder.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.session.setFolders({blocker.fileName() + QStringLiteral("/backups"),
                              f.folder.filePath(QStringLiteral("traces"))});
        f.session.writeCommand();
        f.runToEnd();
        QCOMPARE(f.outcome(), RadioSession::Outcome::Failed);
        QVERIFY(f.radio.writtenBlocks().isEmpty());
        QVERIFY(
            f.user.asked.constLast().text.contains(QStringLiteral("Back up and verify writes")));
    }

    // Switched off, a write is the bare walk: one handshake, the blocks, the end byte.
    void plainWriteIsTheBareWalk()
    {
        Fixture f;
        f.session.setGuardedWrites(false);
        f.session.writeCommand();
        f.runToEnd();
        QCOMPARE(f.outcome(), RadioSession::Outcome::WriteDone);
        QCOMPARE(f.radio.endBytesReceived(), 1);
        QCOMPARE(f.radio.writtenBlocks().size(), 49);
        QVERIFY(f.user.asked.isEmpty());
        QVERIFY(f.backups().isEmpty());
        // The handshake appears once, so no backup read came before the write and no read-back
        // after it.
        QVERIFY(f.port.written().startsWith("PROGRAM"));
        QCOMPARE(f.port.written().count("PROGRAM"), 1);
    }

    // Compare reads the radio and shows how it differs from the table, without writing or backing
    // up.
    void compareChangesNothing()
    {
        Fixture f;
        f.readRadio();
        f.state.channels.ClearNO(1);
        const QByteArray before = f.radio.memory();
        f.session.compareCommand();
        f.runToEnd();
        QCOMPARE(f.outcome(), RadioSession::Outcome::CompareDone);
        QCOMPARE(f.radio.memory(), before);
        QVERIFY(f.radio.writtenBlocks().isEmpty());
        QCOMPARE(f.user.tables.size(), 1);
        QCOMPARE(f.user.tables[0].size(), 1);
        // The table keeps the edit.
        QVERIFY(!f.state.channels.isInUse(1));
        QVERIFY(f.backups().isEmpty());
    }

    void everySessionLeavesATrace()
    {
        Fixture f;
        // A silent radio makes the read fail; the trace must still be written and named in the
        // message.
        f.radio.setFaults({.silent = true});
        f.session.readCommand();
        f.pump();
        f.session.onWatchdogExpired();
        f.runToEnd();
        QCoreApplication::processEvents();
        const QString path = f.session.tracePath();
        QVERIFY(!path.isEmpty());
        QVERIFY(f.user.asked.constLast().text.contains(path));
        QFile trace(path);
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QByteArray text = trace.readAll();
        QVERIFY2(text.contains("50 52 4F 47 52 41 4D"), text.constData());
        // The end byte that follows the outcome is in the kept file too.
        const QByteArray last = text.trimmed().split('\n').constLast();
        QVERIFY2(last.contains("-> 45 ") && last.endsWith("|E|"), last.constData());
    }
};

QTEST_GUILESS_MAIN(TestGuardedWrite)
#include "tst_guarded_write.moc"
