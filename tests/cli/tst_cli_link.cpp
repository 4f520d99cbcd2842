// kp7z-cli read and write against kp7z-radio-sim on a pseudo-terminal.

#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Cli = QStringLiteral(KP7Z_CLI_PATH);
const QString Simulator = QStringLiteral(KP7Z_RADIO_SIM);
const QString Fixture = QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulator, running until the test ends; its first line names the pseudo-terminal.
struct Radio
{
    explicit Radio(const QStringList &options)
    {
        process.start(Simulator, options);
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            device = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~Radio()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
    }
    QProcess process;
    QString device;
};

struct Run
{
    int status = -1;
    QString errors;
};

Run runCli(const QStringList &arguments)
{
    QProcess cli;
    cli.start(Cli, arguments);
    Run run;
    if (!cli.waitForFinished(20000)) {
        cli.kill();
        return run;
    }
    run.status = cli.exitCode();
    run.errors = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

} // namespace

class TestCliLink : public QObject
{
    Q_OBJECT
private slots:
    void readGivesTheRadiosFile()
    {
        Radio radio({QStringLiteral("--dat"), Fixture, QStringLiteral("--unpaced")});
        QVERIFY2(!radio.device.isEmpty(),
                 qPrintable(QString::fromLocal8Bit(radio.process.readAllStandardError())));
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("read.DAT"));
        const Run run = runCli({"read", "--port", radio.device, "-o", output});
        QCOMPARE(run.status, 0);
        // The fixture is what the program itself writes, so reading it back gives it unchanged.
        QCOMPARE(contents(output), contents(Fixture));
    }

    void readNamesWhatAWriteWouldReplace()
    {
        // A radio whose first digit delay (5, below the 100 ms the program keeps) and band code
        // (0x99) are outside the program's range.
        QByteArray memory = contents(Fixture);
        QVERIFY(memory.size() == 853);
        memory[5 + 0x102] = char(5);
        memory[5 + 0x1AD] = char(0x99);
        QTemporaryDir folder;
        const QString odd = folder.filePath(QStringLiteral("odd.DAT"));
        QFile file(odd);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(memory) == memory.size());
        file.close();
        Radio radio({QStringLiteral("--dat"), odd, QStringLiteral("--unpaced")});
        QVERIFY(!radio.device.isEmpty());
        const Run run = runCli(
            {"read", "--port", radio.device, "-o", folder.filePath(QStringLiteral("read.DAT"))});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.contains(QStringLiteral("a write of this file replaces: "
                                                    "Band, DtmfFirstDigitDelay")),
                 qPrintable(run.errors));
    }

    void writeDeliversTheFile_data()
    {
        QTest::addColumn<QStringList>("radioOptions");
        QTest::addColumn<QStringList>("cliOptions");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");
        QTest::newRow("same band") << QStringList{} << QStringList{} << 0 << true;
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
        Radio radio(radioOptions + QStringList{"--dump", dump, "--unpaced"});
        QVERIFY2(!radio.device.isEmpty(),
                 qPrintable(QString::fromLocal8Bit(radio.process.readAllStandardError())));
        const Run run = runCli(QStringList{"write", "--port", radio.device, Fixture} + cliOptions);
        QVERIFY2(run.status == status, qPrintable(run.errors));
        if (status != 0)
            QVERIFY(!run.errors.isEmpty());
        const QByteArray image = contents(Fixture).mid(5);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump) || !written, 5000);
        const QByteArray memory = contents(dump);
        QCOMPARE(!memory.isEmpty() && memory.left(0x170) == image.left(0x170), written);
        if (written)
            QCOMPARE(memory.mid(0x1A8, 0x348 - 0x1A8), image.mid(0x1A8, 0x348 - 0x1A8));
    }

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
        Radio radio({QStringLiteral("--dat"), Fixture, QStringLiteral("--unpaced")});
        QVERIFY2(!radio.device.isEmpty(),
                 qPrintable(QString::fromLocal8Bit(radio.process.readAllStandardError())));
        // Another program with the port open holds its lock.
        QSerialPort holder(radio.device);
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
        QTemporaryDir folder;
        const Run run = runCli(
            {"read", "--port", radio.device, "-o", folder.filePath(QStringLiteral("x.DAT"))});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QLatin1String("is in use by another program")),
                 qPrintable(run.errors));
    }

    void missingPortFailsTheLink()
    {
        QTemporaryDir folder;
        const Run run = runCli({"read", "--port", folder.filePath(QStringLiteral("no-such-tty")),
                                "-o", folder.filePath(QStringLiteral("x.DAT"))});
        QCOMPARE(run.status, 1);
        QVERIFY(run.errors.contains(QLatin1String("cannot open the serial port")));
    }
};

QTEST_GUILESS_MAIN(TestCliLink)
#include "tst_cli_link.moc"
