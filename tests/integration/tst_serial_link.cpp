/*
 * Runs the program's RadioSession over the real serial port adapter against a radio simulator
 * started as a child process, whose device the adapter opens as COM1. Simulator starts the process
 * and reads its device line and its end reports. Link builds the program, port, watchdog and
 * session in the order the session needs them. The tests check four things: a read decodes the
 * same state as decoding the fixture file directly; a write changes only the expected address
 * ranges; faults and a vanished port end through the watchdog with one message and nothing
 * decoded; and the simulator exits cleanly.
 */
#include "scripted_user.h"

#include "qt_serial_port.h"

#include "app/program.h"
#include "image/channel_file.h"
#include "link/radio_session.h"
#include "link/watchdog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int StartTimeoutMs = 5000;
/// A paced read takes about 1.3 s on the wire.
constexpr int SessionTimeoutMs = 10000;
// The fault rows run the session with a shorter watchdog than the radio's 3 s: the rows check
// that a fault ends the session through the watchdog, not how long the radio's interval is.
constexpr int FaultWatchdogMs = 400;
// A fault row waits up to the shortened watchdog plus 3 s, 3400 ms, for the failure message.
constexpr int WatchdogTimeoutMs = FaultWatchdogMs + 3000;
/// QTimer and QElapsedTimer round to milliseconds each their own way.
constexpr int ClockSlackMs = 10;

// Path of the channel file fixture, given at build time; the simulator loads it as radio memory,
// and the reference decode reads it too.
const QString FixturePath = QStringLiteral(KP7Z_FIXTURE_DAT);

// kp7z-radio-sim in a child process; its first line is the device, later lines report the end
// bytes it has taken. Closing its input ends it.
class Simulator
{
public:
    // Output is parsed as it arrives, so the device line and end reports are caught while tests
    // wait in qWaitFor or QTRY loops.
    Simulator()
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
    }
    // Closing input asks the simulator to end; if it is still running after 3 s, it is killed so
    // no child outlives the test.
    ~Simulator()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, 3000))
            m_process.kill();
    }

    // Waits until the device line arrives or the process stops; success also needs the line to
    // name an existing path under /dev/, so a failed start returns false and the caller prints the
    // error output.
    bool start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(KP7Z_RADIO_SIM), arguments);
        const bool answered = QTest::qWaitFor(
            [this] { return !m_device.isEmpty() || m_process.state() == QProcess::NotRunning; },
            StartTimeoutMs);
        return answered && m_device.startsWith(QLatin1String("/dev/")) && QFile::exists(m_device);
    }
    QString errorText() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

    QProcess &process() { return m_process; }
    QString device() const { return m_device; }
    int ends() const { return m_ends; }
    int blocksWritten() const { return m_blocksWritten; }

private:
    // The first line is taken as the device. After that, only three-word lines starting with "end"
    // count, and each overwrites both totals, so ends and blocksWritten hold the latest report.
    void readLines()
    {
        while (m_process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
            const QStringList words = line.split(QLatin1Char(' '));
            if (m_device.isEmpty()) {
                m_device = line;
            } else if (words.size() == 3 && words[0] == QLatin1String("end")) {
                m_ends = words[1].toInt();
                m_blocksWritten = words[2].toInt();
            }
        }
    }

    QProcess m_process;
    QString m_device;
    int m_ends = 0;
    int m_blocksWritten = 0;
};

// The program as the main window runs it, on the real serial port adapter with COM1 pinned to
// the simulator's device.
struct Link
{
    // COM1 is mapped to the simulator's device, and the watchdog's expiry is routed to the
    // session.
    explicit Link(const QString &device, int watchdogMs = Watchdog::IntervalMs)
        : port(PortNumbers({}, {{1, device}})), watchdog(watchdogMs)
    {
        program.startUp(0, 0);
        QObject::connect(&watchdog, &TimerWatchdog::expired, &session,
                         &RadioSession::onWatchdogExpired);
        // The bare walks; the guarded write has tests of its own.
        session.setGuardedWrites(false);
        // Backups and traces go into the temporary folder, which is removed with the Link.
        session.setFolders({folder.filePath(QStringLiteral("backups")),
                            folder.filePath(QStringLiteral("traces"))});
    }

    // Members are built in declaration order: program needs user, the references need program, and
    // session needs program, port and watchdog, so this order must stay.
    QTemporaryDir folder;
    ScriptedUser user;
    Program program{user};
    ProgramState &state = program.state();
    MainWindowModel &model = program.mainWindow();
    QtSerialPort port;
    TimerWatchdog watchdog;
    RadioSession session{program, port, watchdog};
    SessionDisplay &display = session.display();
};

// Every channel as one text: its cells, then the codes of the coded columns.
QStringList channelRows(const ProgramState &state)
{
    // Cells run from RxFrequency to ScanAdd and codes from Power to ScanAdd, relying on those
    // columns being numbered in order; joining with '|' makes a mismatch show the whole channel in
    // the failure output.
    QStringList rows;
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        QStringList cells;
        for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column)
            cells.append(state.channels.textMatrix(channel, column));
        for (int column = Column::Power; column <= Column::ScanAdd; ++column)
            cells.append(QString::number(state.channels.code(channel, column)));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList optionEntries(const Stores &stores)
{
    // Entries are numbered from 1 to OptionEntry::Count.
    QStringList entries;
    for (int number = 1; number <= OptionEntry::Count; ++number)
        entries.append(stores.options.entry(number));
    return entries;
}

bool isWatchdogMessage(const ScriptedUser::Question &question)
{
    // Identifies the failure question these tests expect when the watchdog ends a session: style
    // 16 and the opening of its text.
    return question.style == 16 && question.text.startsWith(QStringLiteral("通信出错"));
}

} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT
private slots:
    void readBringsTheRadioMemory()
    {
        Simulator sim;
        QVERIFY2(sim.start({QStringLiteral("--dat"), FixturePath}), qPrintable(sim.errorText()));
        Link p(sim.device());
        QVERIFY(p.port.open(1));
        // Left from before the read; the radio's memory replaces all of it.
        p.state.channels.setTextMatrix(4, Column::RxFrequency, QStringLiteral("440.00000"));
        p.state.stores.embedded.EmbeddedLine1 = QStringLiteral("STALE");
        p.state.stores.dtmfMemories[0] = QStringLiteral("999");

        // A second Program decodes the same fixture straight from disk; the state after the read
        // over the link must equal it.
        Program reference;
        reference.startUp(0, 0);
        QVERIFY(reference.decode(ChannelFile::read(FixturePath).image));
        const ProgramState &expected = reference.state();
        // The fault tests rely on channel 1 being in use here when they check that it stays
        // unused.
        QVERIFY(expected.channels.isInUse(1));

        QSignalSpy finished(&p.session, &RadioSession::readFinished);
        p.session.readCommand();
        QVERIFY(finished.wait(SessionTimeoutMs));
        QCOMPARE(p.display.statusText(), QStringLiteral("读频成功！"));
        QVERIFY(p.user.asked.isEmpty());

        QCOMPARE(channelRows(p.state), channelRows(expected));
        QCOMPARE(p.state.band.Band, expected.band.Band);
        QCOMPARE(p.state.functions, expected.functions);
        QCOMPARE(p.state.stores.embedded.EmbeddedLine1, expected.stores.embedded.EmbeddedLine1);
        QCOMPARE(p.state.stores.embedded.EmbeddedLine2, expected.stores.embedded.EmbeddedLine2);
        QCOMPARE(p.state.stores.dtmfMemories, expected.stores.dtmfMemories);
        QCOMPARE(optionEntries(p.state.stores), optionEntries(expected.stores));
        QCOMPARE(p.state.stores.KeyPf1, expected.stores.KeyPf1);
        // The simulator reports the session's end on its own, apart from readFinished, so its
        // count is awaited.
        QTRY_COMPARE_WITH_TIMEOUT(sim.ends(), 1, StartTimeoutMs);
    }

    void writeDeliversTheBlockWalk_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("calibration locked") << false;
        QTest::newRow("calibration unlocked") << true;
    }
    void writeDeliversTheBlockWalk()
    {
        QFETCH(bool, unlocked);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The radio starts with a pattern the encoder never gives, so untouched bytes show.
        const QByteArray pattern(848, char(0x5A));
        // The simulator's memory is expected as 1024 bytes: the 848 pattern bytes, then 0xFF;
        // ranges the write skips must still match this.
        const QByteArray before = pattern + QByteArray(1024 - 848, char(0xFF));
        const QString patternPath = dir.filePath(QStringLiteral("pattern.DAT"));
        QFile patternFile(patternPath);
        QVERIFY(patternFile.open(QIODevice::WriteOnly));
        // The file is the channel file tag followed by the pattern as its image.
        patternFile.write(QByteArray(ChannelFile::Tag) + pattern);
        patternFile.close();
        const QString dumpPath = dir.filePath(QStringLiteral("memory.bin"));

        Simulator sim;
        QVERIFY2(
            sim.start({QStringLiteral("--dat"), patternPath, QStringLiteral("--dump"), dumpPath}),
            qPrintable(sim.errorText()));
        Link p(sim.device());
        QVERIFY(p.port.open(1));
        // openCommand opens the fixture through the scripted file dialog, so the image written is
        // the fixture's.
        p.user.openNames = {FixturePath};
        p.model.openCommand();
        p.state.CalibrationUnlocked = unlocked;
        const QByteArray image = bytesFromImage(p.program.encode());
        QCOMPARE(image.size(), 848);
        // The encoded calibration range differs from the pattern, so the comparison can tell a
        // written calibration block from an untouched one.
        QVERIFY(image.mid(0x170, 0x38) != before.mid(0x170, 0x38));

        p.session.writeCommand();
        QTRY_COMPARE_WITH_TIMEOUT(sim.ends(), 1, SessionTimeoutMs);
        QCOMPARE(p.display.statusText(), QStringLiteral("写频成功！"));
        QVERIFY(p.user.asked.isEmpty());
        // The written ranges, 0x170 + 0x1A0 = 784 bytes, make 49 blocks of 16 bytes; the unlocked
        // calibration block adds one, giving 50.
        QCOMPARE(sim.blocksWritten(), unlocked ? 50 : 49);

        QFile dump(dumpPath);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray memory = dump.readAll();
        QCOMPARE(memory.size(), 1024);
        // Offset k of the memory is radio address 0x0010 + k.
        QCOMPARE(memory.left(0x170), image.left(0x170)); // 0x0010..0x017F
        QCOMPARE(memory.mid(0x170, 0x10),
                 (unlocked ? image : before).mid(0x170, 0x10));      // calibration, 0x0180
        // Addresses 0x0190 to 0x01B7, and everything from 0x0358 on, are never written, so they
        // keep the pattern and the 0xFF fill.
        QCOMPARE(memory.mid(0x180, 0x28), before.mid(0x180, 0x28));  // 0x0190..0x01B7
        QCOMPARE(memory.mid(0x1A8, 0x1A0), image.mid(0x1A8, 0x1A0)); // 0x01B8..0x0357
        QCOMPARE(memory.mid(0x348), before.mid(0x348));              // 0x0358 on
    }

    // Each row adds the simulator arguments for one fault; every row also runs unpaced.
    void faultsEndThroughTheWatchdog_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::newRow("silent radio") << QStringList{QStringLiteral("--silent")};
        QTest::newRow("short identification")
            << QStringList{QStringLiteral("--identification-bytes"), QStringLiteral("7")};
        QTest::newRow("long identification")
            << QStringList{QStringLiteral("--identification-bytes"), QStringLiteral("9")};
        QTest::newRow("wrong address echo") << QStringList{QStringLiteral("--wrong-echo")};
        QTest::newRow("garbage") << QStringList{QStringLiteral("--garbage")};
        QTest::newRow("double acknowledge") << QStringList{QStringLiteral("--double-ack")};
        QTest::newRow("stall after three blocks")
            << QStringList{QStringLiteral("--stall-after"), QStringLiteral("3")};
    }
    void faultsEndThroughTheWatchdog()
    {
        QFETCH(QStringList, fault);
        Simulator sim;
        QVERIFY2(sim.start(QStringList{QStringLiteral("--unpaced"), QStringLiteral("--dat"),
                                       FixturePath} +
                           fault),
                 qPrintable(sim.errorText()));
        Link p(sim.device(), FaultWatchdogMs);
        QVERIFY(p.port.open(1));
        // Channel 4 is set beforehand, so a decode, which would replace it, can be detected.
        p.state.channels.setTextMatrix(4, Column::RxFrequency, QStringLiteral("440.00000"));

        QElapsedTimer clock;
        clock.start();
        p.session.readCommand();
        // Commands are disabled from the start of the read until the session ends.
        QVERIFY(!p.display.commandsEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!p.user.asked.isEmpty(), WatchdogTimeoutMs);
        // The message may come only after the watchdog interval; ClockSlackMs absorbs the two
        // clocks' different rounding.
        QVERIFY2(clock.elapsed() >= FaultWatchdogMs - ClockSlackMs,
                 qPrintable(QStringLiteral("ended after %1 ms").arg(clock.elapsed())));
        // Exactly one question, the watchdog message; after it, commands are back and the progress
        // bar is hidden.
        QCOMPARE(p.user.asked.size(), 1);
        QVERIFY(isWatchdogMessage(p.user.asked[0]));
        QVERIFY(p.display.commandsEnabled());
        QVERIFY(!p.display.progressVisible());
        QTRY_COMPARE_WITH_TIMEOUT(sim.ends(), 1, StartTimeoutMs);
        // Nothing read is decoded.
        QVERIFY(p.state.channels.isInUse(4));
        QVERIFY(!p.state.channels.isInUse(1));
    }

    void portVanishesDuringARead()
    {
        Simulator sim;
        QVERIFY2(sim.start({QStringLiteral("--dat"), FixturePath}), qPrintable(sim.errorText()));
        Link p(sim.device(), FaultWatchdogMs);
        QVERIFY(p.port.open(1));
        p.state.channels.setTextMatrix(4, Column::RxFrequency, QStringLiteral("440.00000"));

        p.session.readCommand();
        // Blocks are coming in.
        QTRY_VERIFY_WITH_TIMEOUT(p.display.progressValue() > 0, SessionTimeoutMs);
        // After the kill, the adapter is expected to close the port by itself.
        sim.process().kill();
        QTRY_VERIFY_WITH_TIMEOUT(!p.port.isOpen(), StartTimeoutMs);
        // The closed port does not end the session; commands stay disabled until the watchdog
        // fires.
        QVERIFY(!p.display.commandsEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!p.user.asked.isEmpty(), WatchdogTimeoutMs);
        QCOMPARE(p.user.asked.size(), 1);
        QVERIFY(isWatchdogMessage(p.user.asked[0]));
        QVERIFY(p.display.commandsEnabled());
        QVERIFY(p.state.channels.isInUse(4));
        QVERIFY(!p.state.channels.isInUse(1));
    }

    // Both ways of ending must give a normal exit with code 0; the Simulator destructor relies on
    // closing input.
    void simulatorEnds_data()
    {
        QTest::addColumn<bool>("terminate");
        QTest::newRow("on SIGTERM") << true;
        QTest::newRow("when its input closes") << false;
    }
    void simulatorEnds()
    {
        QFETCH(bool, terminate);
        Simulator sim;
        // With no arguments, the simulator must still print an existing device line for start() to
        // succeed.
        QVERIFY2(sim.start({}), qPrintable(sim.errorText()));
        if (terminate)
            sim.process().terminate();
        else
            sim.process().closeWriteChannel();
        QTRY_COMPARE_WITH_TIMEOUT(sim.process().state(), QProcess::NotRunning, StartTimeoutMs);
        QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.process().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_serial_link.moc"
