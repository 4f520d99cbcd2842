// kp7z-cli doctor against kp7z-radio-sim on a pseudo-terminal, and against what is no serial
// device at all.

#include "cli_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// kp7z-cli doctor with `arguments`.
CliRun doctor(const QStringList &arguments)
{
    // Puts the doctor subcommand before the caller's arguments and passes the system environment
    // unchanged; the returned CliRun carries the exit status, standard output and standard error.
    return runCli(QStringList{"doctor"} + arguments, QProcessEnvironment::systemEnvironment());
}

} // namespace

// Each case starts its own simulator or uses its own path, so no state carries from one row to the
// next.
class TestCliDoctor : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs simulator options with the expected exit status and the report's final line.
    // A radio that answers gives 0, and a silent or noisy one gives 1. The band in the answer
    // follows --band-code: by default it is code 33 (400-500MHz), and "01" gives 136-174MHz.
    void radioOnThePort_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::newRow("a radio answers")
            << QStringList{"--unpaced"} << 0
            << "ok: A radio answers: model P3207, band 400-500MHz (code 33)\n";
        QTest::newRow("another band")
            << QStringList{"--unpaced", "--band-code", "01"} << 0
            << "ok: A radio answers: model P3207, band 136-174MHz (code 01)\n";
        QTest::newRow("silent radio")
            << QStringList{"--silent"} << 1
            << "problem: No answer to the connect frame -- Check that the radio is on, the cable "
               "sits firmly in the radio and the computer, and this is the cable's port.\n";
        QTest::newRow("noise instead of an answer")
            << QStringList{"--unpaced", "--garbage"} << 1
            << "problem: Bytes that make no sense came back: 15 AA 55 -- A wrong speed or "
               "another device on this port: check the cable and the port.\n";
    }
    void radioOnThePort()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, answer);
        // An empty device name means the simulator never reported its pseudo-terminal; its
        // standard error is printed to show why.
        SimulatedRadio radio(options);
        QVERIFY2(!radio.device.isEmpty(),
                 qPrintable(QString::fromLocal8Bit(radio.process.readAllStandardError())));
        const CliRun run = doctor({"--port", radio.device});
        // On failure both streams are printed, so the whole report can be read in the test log.
        QVERIFY2(run.status == status, qPrintable(run.output + run.errors));
        // Every line starts with its severity; the radio's answer comes last.
        const QStringList lines = run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // An empty report would pass the loop below without checking anything, so it fails here
        // first.
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines)
            QVERIFY2(line.startsWith(QLatin1String("ok: ")) ||
                         line.startsWith(QLatin1String("warning: ")) ||
                         line.startsWith(QLatin1String("problem: ")),
                     qPrintable(line));
        // The expected answer is a whole line, including its newline, so endsWith pins both its
        // text and that nothing follows it.
        QVERIFY2(run.output.endsWith(answer), qPrintable(run.output));
        QVERIFY2(run.output.contains(radio.device + QStringLiteral(": this user can open it")),
                 qPrintable(run.output));
        // The simulator holds its end of the line: that is no other program in the way.
        QVERIFY2(run.output.contains(radio.device +
                                     QStringLiteral(": the other end of this pseudo-terminal "
                                                    "is kp7z-radio-sim")),
                 qPrintable(run.output));
        // The session ended with one end byte and wrote nothing.
        QTRY_VERIFY_WITH_TIMEOUT(radio.process.canReadLine(), 5000);
        // Trimming removes the line ending, so only the simulator's summary words are compared.
        QCOMPARE(radio.process.readLine().trimmed(), QByteArray("end 1 0"));
    }

    // Each expected statement follows the path and is checked only as a prefix, so the advice
    // after the dash only needs to start as shown.
    void noSerialDevice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("statement");
        QTest::newRow("regular file") << "file.DAT"
                                      << ": not a serial device (a regular file) -- Name the "
                                         "device of the programming cable";
        QTest::newRow("missing path") << "ttyUSB77"
                                      << ": no such device -- Connect the "
                                         "programming cable";
    }
    void noSerialDevice()
    {
        QFETCH(QString, name);
        QFETCH(QString, statement);
        // The folder is fresh, so the missing-path row names a path that surely does not exist.
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // Only the .DAT row creates a file; its known contents are read back afterwards.
        if (name.endsWith(QLatin1String(".DAT"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a radio");
        }
        const CliRun run = doctor({"--port", path});
        // Both rows exit 1, the same status as a failing radio and not the usage status 2.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.output.startsWith(QStringLiteral("problem: ") + path + statement),
                 qPrintable(run.output));
        // Nothing was sent into the file.
        if (name.endsWith(QLatin1String(".DAT"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("not a radio"));
        }
    }

    // Each row is a malformed command line, so no device or simulator is needed.
    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("an argument") << QStringList{"extra"};
        QTest::newRow("port without device") << QStringList{"--port"};
        QTest::newRow("empty port") << QStringList{"--port", ""};
        QTest::newRow("unknown option") << QStringList{"--fix"};
    }
    void badUsage()
    {
        QFETCH(QStringList, arguments);
        const CliRun run = doctor(arguments);
        // Status 2 marks bad usage: standard output stays empty and the error message starts with
        // the program's name.
        QCOMPARE(run.status, 2);
        QVERIFY(run.output.isEmpty());
        QVERIFY(run.errors.startsWith(QLatin1String("kp7z-cli: ")));
    }
};

QTEST_GUILESS_MAIN(TestCliDoctor)
#include "tst_cli_doctor.moc"
