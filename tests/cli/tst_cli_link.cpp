// kp7z-cli read and write against kp7z-radio-sim on a pseudo-terminal.

#include "cli_process.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both paths come from compile definitions, so the tests run the built CLI against the fixture in
// the test data folder.
const QString Cli = QStringLiteral(KP7Z_CLI_PATH);
const QString Fixture = QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT");

// A missing or unreadable file reads as an empty array, which differs from any real contents and
// so fails the comparisons below.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's data folder of every run: backups and traces go here, not to the real one.
QTemporaryDir &dataHome()
{
    // A function-local static creates the folder on first use and keeps it for the whole test run;
    // it is removed when the program exits.
    static QTemporaryDir folder;
    return folder;
}

// Wraps the two-argument runCli with XDG_DATA_HOME pointed at the shared temporary folder, so
// backups land where the tests can find and check them.
CliRun runCli(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome().path());
    return runCli(arguments, environment);
}

// The fixture file with channel 1 moved to another frequency.
QString changedFixture(const QTemporaryDir &folder)
{
    // The dump comparisons skip the file's first 5 bytes, so index 5 + 1 is byte 1 of the memory
    // image. The diff test shows that writing 0x77 there moves channel 1 from 446.00625 to
    // 446.07725.
    QByteArray file = contents(Fixture);
    file[5 + 1] = char(0x77);
    const QString path = folder.filePath(QStringLiteral("changed.DAT"));
    QFile out(path);
    // An empty string comes back if the file cannot be written in full.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return {};
    return path;
}

} // namespace

class TestCliLink : public QObject
{
    Q_OBJECT
private slots:
    void readGivesTheRadiosFile()
    {
        SimulatedRadio radio({QStringLiteral("--dat"), Fixture, QStringLiteral("--unpaced")});
        QVERIFY2(!radio.device.isEmpty(),
                 qPrintable(QString::fromLocal8Bit(radio.process.readAllStandardError())));
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("read.DAT"));
        const CliRun run = runCli({"read", "--port", radio.device, "-o", output});
        QCOMPARE(run.status, 0);
        // The fixture is what the program itself writes, so reading it back gives it unchanged.
        QCOMPARE(contents(output), contents(Fixture));
    }

    void readNamesWhatAWriteWouldReplace()
    {
        // A radio whose first digit delay (5, below the 100 ms the program keeps) and band code
        // (0x99) are outside the program's range.
        QByteArray memory = contents(Fixture);
        // The size check guards the offsets below: each one adds 5 to skip the leading bytes
        // before the image.
        QVERIFY(memory.size() == 853);
        memory[5 + 0x102] = char(5);
        memory[5 + 0x1AD] = char(0x99);
        QTemporaryDir folder;
        const QString odd = folder.filePath(QStringLiteral("odd.DAT"));
        QFile file(odd);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(memory) == memory.size());
        // Closing flushes the file before the simulator loads it.
        file.close();
        SimulatedRadio radio({QStringLiteral("--dat"), odd, QStringLiteral("--unpaced")});
        QVERIFY(!radio.device.isEmpty());
        const CliRun run = runCli(
            {"read", "--port", radio.device, "-o", folder.filePath(QStringLiteral("read.DAT"))});
        QCOMPARE(run.status, 0);
        // The read still exits 0; the warning goes to standard error and lists the fields a later
        // write would replace.
        QVERIFY2(run.errors.contains(QStringLiteral("a write of this file replaces: "
                                                    "Band, DtmfFirstDigitDelay")),
                 qPrintable(run.errors));
    }

    // The simulator's band and the CLI's options decide whether the write goes through; "written"
    // says whether the dump must hold the fixture's image.
    void writeDeliversTheFile_data()
    {
        QTest::addColumn<QStringList>("radioOptions");
        QTest::addColumn<QStringList>("cliOptions");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");
        // The simulator starts erased: filling it loses nothing, so the guarded write asks nothing.
        QTest::newRow("same band") << QStringList{} << QStringList{} << 0 << true;
        QTest::newRow("same band, plain") << QStringList{} << QStringList{"--plain"} << 0 << true;
        QTest::newRow("other band, declined")
            << QStringList{"--band-code", "01"} << QStringList{} << 1 << false;
        QTest::newRow("other band, --yes")
            << QStringList{"--band-code", "01"} << QStringList{"--yes"} << 0 << true;
        QTest::newRow("silent radio") << QStringList{"--silent"} << QStringList{} << 1 << false;
    }
    void writeDeliversTheFile()
    {
        QFETCH(QStringList, radioOptions);
        QFETCH(QStringList, cliOptions);
        QFETCH(int, status);
        QFETCH(bool, written);
        QTemporaryDir folder;
        const QString dump = folder.filePath(QStringLiteral("memory.bin"));
        // --dump names the file the simulator writes its memory to; the test waits for that file
        // below.
        SimulatedRadio radio(radioOptions + QStringList{"--dump", dump, "--unpaced"});
        QVERIFY2(!radio.device.isEmpty(),
                 qPrintable(QString::fromLocal8Bit(radio.process.readAllStandardError())));
        const CliRun run =
            runCli(QStringList{"write", "--port", radio.device, Fixture} + cliOptions);
        QVERIFY2(run.status == status, qPrintable(run.errors));
        // Every failing run must say why on standard error.
        if (status != 0)
            QVERIFY(!run.errors.isEmpty());
        const QByteArray image = contents(Fixture).mid(5);
        // When nothing should be written, the condition holds at once and the wait ends; otherwise
        // it allows up to 5 seconds for the dump to appear.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump) || !written, 5000);
        const QByteArray memory = contents(dump);
        // This holds exactly when the dump exists and its first 0x170 bytes match the image. A
        // declined or silent run leaves the dump missing or erased, which makes the left side
        // false.
        QCOMPARE(!memory.isEmpty() && memory.left(0x170) == image.left(0x170), written);
        // A second region, from 0x1A8 up to 0x348, is also compared; the bytes from 0x170 to 0x1A8
        // are left out of both checks.
        if (written)
            QCOMPARE(memory.mid(0x1A8, 0x348 - 0x1A8), image.mid(0x1A8, 0x348 - 0x1A8));
    }

    // A write that would change a channel the radio holds: asked on a terminal, refused without
    // one unless --yes; either way the radio's memory is backed up first.
    void guardedWriteAsksBeforeChangingAChannel_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::newRow("no terminal, no --yes: nothing written") << QStringList{} << 1;
        QTest::newRow("--yes: written and verified") << QStringList{"--yes"} << 0;
    }
    void guardedWriteAsksBeforeChangingAChannel()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QTemporaryDir folder;
        // The simulator holds the original fixture and the CLI writes the changed one, so exactly
        // one difference shows.
        const QString changed = changedFixture(folder);
        const QString dump = folder.filePath(QStringLiteral("memory.bin"));
        const QString trace = folder.filePath(QStringLiteral("trace.txt"));
        SimulatedRadio radio({"--dat", Fixture, "--dump", dump, "--unpaced"});
        QVERIFY(!radio.device.isEmpty());
        const CliRun run = runCli(
            QStringList{"write", "--port", radio.device, changed, "--trace", trace} + options);
        QVERIFY2(run.status == status, qPrintable(run.errors));
        // The differences, one row: channel 1's receive frequency.
        QVERIFY2(run.errors.contains(QRegularExpression(
                     QStringLiteral("Channel 1 RX frequency +446.00625 +446.07725"))),
                 qPrintable(run.errors));
        // The backup path is taken from standard error. It must lie under the test data folder and
        // hold what the radio held before the write, which is the fixture.
        const QRegularExpressionMatch backup =
            QRegularExpression(QStringLiteral("(/\\S+/KP-7Z/backups/\\S+\\.DAT)"))
                .match(run.errors);
        QVERIFY2(backup.hasMatch(), qPrintable(run.errors));
        QVERIFY(backup.captured(1).startsWith(dataHome().path()));
        QCOMPARE(contents(backup.captured(1)), contents(Fixture));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump), 5000);
        const QByteArray memory = contents(dump);
        // After a successful write the dump holds the changed image; after a refusal it still
        // holds the fixture. mid(5, 0x170) skips the file's leading bytes.
        QCOMPARE(memory.mid(0, 0x170), contents(status == 0 ? changed : Fixture).mid(5, 0x170));
        if (status == 0)
            QVERIFY2(run.errors.contains(QLatin1String("verified")), qPrintable(run.errors));
        else
            QVERIFY2(run.errors.contains(QLatin1String("--yes")), qPrintable(run.errors));
        // The trace names the frames of the walks: one handshake for each.
        const QByteArray traced = contents(trace);
        // A refused write stops after its first walk, while an accepted one makes three, so the
        // count is 3 on success and 1 otherwise.
        QCOMPARE(traced.count("|PROGRAM|"), status == 0 ? 3 : 1);
    }

    // On a terminal the write asks; the answer decides. `script` gives the tool a terminal.
    void guardedWriteAsksOnATerminal_data()
    {
        // Only "yes" and "y" let the write go ahead; "n" and a bare Enter both exit 1.
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("status");
        QTest::newRow("yes") << QByteArray("yes\n") << 0;
        QTest::newRow("y") << QByteArray("y\n") << 0;
        QTest::newRow("no") << QByteArray("n\n") << 1;
        QTest::newRow("just enter: the default is no") << QByteArray("\n") << 1;
    }
    void guardedWriteAsksOnATerminal()
    {
        QFETCH(QByteArray, typed);
        QFETCH(int, status);
        // script runs the command under a new pseudo-terminal, so the CLI's input is a terminal;
        // without script the test is skipped.
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            QSKIP("no script(1) to give the tool a terminal");
        QTemporaryDir folder;
        const QString changed = changedFixture(folder);
        const QString dump = folder.filePath(QStringLiteral("memory.bin"));
        SimulatedRadio radio({"--dat", Fixture, "--dump", dump, "--unpaced"});
        QVERIFY(!radio.device.isEmpty());
        QProcess terminal;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome().path());
        terminal.setProcessEnvironment(environment);
        terminal.start(
            script, {"-qec", Cli + " write --port " + radio.device + " " + changed, "/dev/null"});
        QVERIFY(terminal.waitForStarted(5000));
        // The answer is written at once; script passes it on to the terminal, where the prompt
        // reads it.
        terminal.write(typed);
        QVERIFY(terminal.waitForFinished(20000));
        const QByteArray shown = terminal.readAll();
        QVERIFY2(terminal.exitCode() == status, shown.constData());
        // The prompt must appear in the terminal output whatever the answer.
        QVERIFY2(shown.contains("Answer yes or no [y/N]: "), shown.constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump), 5000);
        QCOMPARE(contents(dump).mid(0, 0x170),
                 contents(status == 0 ? changed : Fixture).mid(5, 0x170));
    }

    // The radio stops answering in the middle of the write: exit 1, and the message names the
    // backup taken before, which holds what the radio held.
    void faultDuringTheWriteNamesTheBackup()
    {
        QTemporaryDir folder;
        // The backup read asks for 16 blocks; the write stalls at its 21st frame.
        SimulatedRadio radio({"--dat", Fixture, "--stall-after", "20", "--unpaced"});
        QVERIFY(!radio.device.isEmpty());
        const CliRun run =
            runCli({"write", "--port", radio.device, changedFixture(folder), "--yes"});
        // Exit 1 as for other link failures; the message must also say the radio is
        // half-programmed.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QLatin1String("half-programmed")), qPrintable(run.errors));
        const QRegularExpressionMatch backup =
            QRegularExpression(QStringLiteral("(/\\S+/KP-7Z/backups/\\S+\\.DAT)"))
                .match(run.errors);
        QVERIFY2(backup.hasMatch(), qPrintable(run.errors));
        // The backup holds the fixture, which is what the radio held before the write began.
        QCOMPARE(contents(backup.captured(1)), contents(Fixture));
    }

    void diffWithTheRadio_data()
    {
        QTest::addColumn<bool>("same");
        QTest::newRow("the radio holds the file") << true;
        QTest::newRow("the file moves channel 1") << false;
    }
    // diff exits 0 when the file equals the radio and 1 when they differ, printing one
    // tab-separated row per difference on standard output.
    void diffWithTheRadio()
    {
        QFETCH(bool, same);
        QTemporaryDir folder;
        const QString dump = folder.filePath(QStringLiteral("memory.bin"));
        SimulatedRadio radio({"--dat", Fixture, "--dump", dump, "--unpaced"});
        QVERIFY(!radio.device.isEmpty());
        const CliRun run =
            runCli({"diff", "--port", radio.device, same ? Fixture : changedFixture(folder)});
        QVERIFY2(run.status == (same ? 0 : 1), qPrintable(run.errors));
        QCOMPARE(run.output,
                 same ? QString()
                      : QStringLiteral("Channel 1 RX frequency\t446.00625\t446.07725\n"));
        // Nothing was written.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump), 5000);
        // Only the first 0x340 bytes of the dump are compared with the fixture's image.
        QCOMPARE(contents(dump).left(0x340), contents(Fixture).mid(5, 0x340));
    }

    // Each row lacks a required argument or has one too many; every one must exit 2.
    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("read without port") << QStringList{"read", "-o", "x.DAT"};
        QTest::newRow("read without output") << QStringList{"read", "--port", "/dev/null"};
        QTest::newRow("write without file") << QStringList{"write", "--port", "/dev/null"};
        QTest::newRow("ports with an argument") << QStringList{"ports", "extra"};
    }
    void badUsage()
    {
        QFETCH(QStringList, arguments);
        QCOMPARE(runCli(arguments).status, 2);
    }

    void portHeldByAnotherProgramIsNamedSo()
    {
        SimulatedRadio radio({QStringLiteral("--dat"), Fixture, QStringLiteral("--unpaced")});
        QVERIFY2(!radio.device.isEmpty(),
                 qPrintable(QString::fromLocal8Bit(radio.process.readAllStandardError())));
        // Another program with the port open holds its lock.
        QSerialPort holder(radio.device);
        // The holder stays open until the method returns, so it spans the whole CLI run.
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
        QTemporaryDir folder;
        const CliRun run = runCli(
            {"read", "--port", radio.device, "-o", folder.filePath(QStringLiteral("x.DAT"))});
        // A failure to open the port is a link failure with status 1, not a usage error.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QLatin1String("is in use by another program")),
                 qPrintable(run.errors));
    }

    void missingPortFailsTheLink()
    {
        QTemporaryDir folder;
        // The path lies in a fresh temporary folder and is never created.
        const CliRun run = runCli({"read", "--port", folder.filePath(QStringLiteral("no-such-tty")),
                                   "-o", folder.filePath(QStringLiteral("x.DAT"))});
        QCOMPARE(run.status, 1);
        QVERIFY(run.errors.contains(QLatin1String("cannot open the serial port")));
    }
};

QTEST_GUILESS_MAIN(TestCliLink)
#include "tst_cli_link.moc"
