/*
 * Checks the connection diagnosis at three levels. SystemCheck turns a faked Linux device setup
 * into ordered findings. RadioIdentification runs the connect handshake over a simulated or
 * recording port. ConnectionCheck runs both for one port number. FakeSystem builds the device
 * setup from named ingredients, and its list of opened paths shows whether the check touched the
 * device. The radio cases deliver pending bytes until none remain, and fire the manual watchdog by
 * hand where the radio never finishes.
 */
#include "fake_link.h"
#include "fake_system.h"

#include "radio_simulator.h"
#include "simulated_port.h"

#include "lang/language.h"
#include "link/connection_check.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Registers Finding with the meta-type system so that QList<Finding> can serve as a QTest data
// column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Finding)

namespace {

// Turns each finding into one line of severity name, statement and advice joined by " | ". When
// two lists are compared, a mismatch then prints the differing rows as readable text instead of
// unequal structs.
QStringList lines(const QList<Finding> &findings)
{
    QStringList text;
    for (const Finding &finding : findings)
        text.append(severityName(finding.severity) + QStringLiteral(" | ") + finding.statement +
                    QStringLiteral(" | ") + finding.advice);
    return text;
}

// Builds a finding of Ok severity with empty advice, the shape every passing line has in the
// expected lists.
Finding ok(const QString &statement)
{
    return {Finding::Severity::Ok, statement, QString()};
}

// The lines every FTDI row shares.
const Finding Ftdi =
    ok("/dev/ttyUSB0: USB serial adapter 0403:6001 (FTDI FT232R USB UART, driver ftdi_sio)");
const Finding Opens = ok("/dev/ttyUSB0: this user can open it");
const Finding Latency1 = ok("/dev/ttyUSB0: latency timer 1 ms");
// The system-wide line: system(language) is appended after the device findings, so every expected
// list ends with this or the ModemManager warning.
const Finding NoModemManager = ok("ModemManager is not running");
// Advice shared by the findings that name the program holding the device or its lock.
const QString CloseIt = QStringLiteral("Close that program and try again.");

} // namespace

// Each slot pairs with a _data slot, so QTest runs it once per row.
class TestConnectionCheck : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the ingredients of the faked system, the device path, whether this program
    // already holds the device open, the language, and the findings expected from device()
    // followed by system(). The expected order is fixed: adapter identity, whether this user can
    // open it, who holds or locks it, the latency timer, then ModemManager.
    void systemFindings_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("openHere");
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<Finding>>("findings");
        const auto problem = [](const QString &statement, const QString &advice) {
            return Finding{Finding::Severity::Problem, statement, advice};
        };
        const auto warning = [](const QString &statement, const QString &advice) {
            return Finding{Finding::Severity::Warning, statement, advice};
        };
        const QString usb0 = QStringLiteral("/dev/ttyUSB0");
        const int english = Language::English;
        // The baseline: an FTDI adapter with a 1 ms latency timer and the user in dialout. Most
        // rows below add one ingredient to it.
        const QStringList free = {"ftdi", "latency 1", "in dialout"};

        QTest::newRow("FTDI adapter, free")
            << free << usb0 << false << english
            << QList<Finding>{Ftdi, Opens, Latency1, NoModemManager};
        const Finding notInGroup =
            problem("/dev/ttyUSB0: permission denied; the device belongs to the group dialout, "
                    "which this user is not in",
                    "Run sudo usermod -aG dialout $USER, then log out and in again.");
        // Without "in dialout", "denied" turns the open line into a problem that names the group
        // and the usermod command.
        QTest::newRow("not in dialout")
            << QStringList{"ftdi", "latency 1", "denied"} << usb0 << false << english
            << QList<Finding>{Ftdi, notInGroup, Latency1, NoModemManager};
        // The same case in the Simplified language: the statements and advice change, but the
        // order and severities stay the same.
        QTest::newRow("not in dialout, simplified")
            << QStringList{"ftdi", "latency 1", "denied"} << usb0 << false
            << int(Language::Simplified)
            << QList<Finding>{
                   ok(QStringLiteral("/dev/ttyUSB0：USB 串口适配器 0403:6001（FTDI FT232R USB "
                                     "UART，驱动 ftdi_sio）")),
                   problem(
                       QStringLiteral("/dev/ttyUSB0：没有权限打开；设备属于 dialout "
                                      "组，本用户不在该组"),
                       QStringLiteral("执行 sudo usermod -aG dialout $USER，然后注销并重新登录。")),
                   ok(QStringLiteral("/dev/ttyUSB0：延迟计时器 1 毫秒")),
                   ok(QStringLiteral("ModemManager 没有运行"))};
        // Denied while in the group gives a different problem, which points at the device's
        // permissions instead of group membership.
        QTest::newRow("denied although in dialout")
            << QStringList{"ftdi", "latency 1", "in dialout", "denied"} << usb0 << false << english
            << QList<Finding>{Ftdi,
                              problem("/dev/ttyUSB0: permission denied, although this user is in "
                                      "the group dialout",
                                      "Check the device's permissions (ls -l /dev/ttyUSB0); a udev "
                                      "rule may set them."),
                              Latency1, NoModemManager};
        const Finding minicom = problem("/dev/ttyUSB0: held open by minicom (pid 4242)", CloseIt);
        // A holder that shares the device leaves the open line Ok and adds the holder as a problem
        // after it.
        QTest::newRow("held by minicom, which shares it")
            << free + QStringList{"minicom"} << usb0 << false << english
            << QList<Finding>{Ftdi, Opens, minicom, Latency1, NoModemManager};
        // Adding "busy" makes the open fail, so the holder problem takes the open line's place
        // instead of following it.
        QTest::newRow("held by minicom, which keeps it to itself")
            << free + QStringList{"minicom", "busy"} << usb0 << false << english
            << QList<Finding>{Ftdi, minicom, Latency1, NoModemManager};
        // Busy with no holder found gives a generic problem in the open line's place, with
        // terminal programs as examples.
        QTest::newRow("busy, the system does not say who")
            << free + QStringList{"busy"} << usb0 << false << english
            << QList<Finding>{Ftdi,
                              problem("/dev/ttyUSB0: in use by another program (the system does "
                                      "not say which)",
                                      "Close the program that uses it (a terminal program such "
                                      "as minicom or screen) and try again."),
                              Latency1, NoModemManager};
        // A lock file whose process runs is a problem, but the open itself succeeds, so the Ok
        // open line stays before it.
        QTest::newRow("lock file of a running program")
            << free + QStringList{"lock of cu"} << usb0 << false << english
            << QList<Finding>{Ftdi, Opens,
                              problem("/dev/ttyUSB0: locked by cu (pid 4243) in "
                                      "/var/lock/LCK..ttyUSB0",
                                      CloseIt),
                              Latency1, NoModemManager};
        // A lock whose process is gone is only a warning, and its advice is the removal command.
        QTest::newRow("stale lock file")
            << free + QStringList{"stale lock"} << usb0 << false << english
            << QList<Finding>{Ftdi, Opens,
                              warning("/dev/ttyUSB0: the lock file /var/lock/LCK..ttyUSB0 is "
                                      "stale; its process no longer runs",
                                      "Remove it: sudo rm /var/lock/LCK..ttyUSB0"),
                              Latency1, NoModemManager};
        // openHere is true, so the device is not opened again (checked at the end of
        // systemFindings). The program's own lock and descriptor give one Ok line instead of the
        // open line and any holder finding.
        QTest::newRow("this program's own lock and descriptor")
            << free + QStringList{"own lock", "this program holds it"} << usb0 << true << english
            << QList<Finding>{Ftdi, ok("/dev/ttyUSB0: open in this program"), Latency1,
                              NoModemManager};
        const Finding modemManager =
            warning("ModemManager is running (pid 812)",
                    "It may grab a newly plugged USB serial adapter: make it leave the cable "
                    "alone with a udev rule setting ENV{ID_MM_DEVICE_IGNORE}=\"1\", or stop it "
                    "(sudo systemctl stop ModemManager).");
        // ModemManager running replaces the last line with a warning and leaves the device
        // findings as they are.
        QTest::newRow("ModemManager running")
            << free + QStringList{"ModemManager"} << usb0 << false << english
            << QList<Finding>{Ftdi, Opens, Latency1, modemManager};
        QTest::newRow("ModemManager running, simplified")
            << free + QStringList{"ModemManager"} << usb0 << false << int(Language::Simplified)
            << QList<Finding>{
                   ok(QStringLiteral("/dev/ttyUSB0：USB 串口适配器 0403:6001（FTDI FT232R USB "
                                     "UART，驱动 ftdi_sio）")),
                   ok(QStringLiteral("/dev/ttyUSB0：本用户可以打开")),
                   ok(QStringLiteral("/dev/ttyUSB0：延迟计时器 1 毫秒")),
                   warning(QStringLiteral("ModemManager 正在运行（进程 812）"),
                           QStringLiteral("它可能会占用新插入的 USB 串口适配器：请用 udev 规则 "
                                          "ENV{ID_MM_DEVICE_IGNORE}=\"1\" 让它忽略编程线，或停止"
                                          "它（sudo systemctl stop ModemManager）。"))};
        // With a 16 ms timer, the latency line becomes a warning that quotes the wait per
        // acknowledge and the sysfs command.
        QTest::newRow("latency timer 16 ms")
            << QStringList{"ftdi", "latency 16", "in dialout"} << usb0 << false << english
            << QList<Finding>{Ftdi, Opens,
                              warning("/dev/ttyUSB0: latency timer 16 ms: each acknowledge of the "
                                      "radio waits up to 16 ms in the adapter",
                                      "The program asks the driver for low latency when it opens "
                                      "the port; if it stays at 16 ms: echo 1 | sudo tee "
                                      "/sys/bus/usb-serial/devices/ttyUSB0/latency_timer"),
                              NoModemManager};
        const QString connectCable =
            QStringLiteral("Connect the programming cable and check the device name (a USB "
                           "adapter is usually /dev/ttyUSB0 or /dev/ttyACM0).");
        // With no ingredients the path does not exist: one problem, then the system line, with no
        // adapter or latency lines.
        QTest::newRow("missing path")
            << QStringList{} << usb0 << false << english
            << QList<Finding>{problem("/dev/ttyUSB0: no such device", connectCable),
                              NoModemManager};
        // A path that exists but is no terminal gets the same advice as the next row; only the
        // statement says which kind of file was found.
        QTest::newRow("regular file")
            << QStringList{"regular file"} << usb0 << false << english
            << QList<Finding>{problem("/dev/ttyUSB0: not a serial device (a regular file)",
                                      "Name the device of the programming cable, such as "
                                      "/dev/ttyUSB0."),
                              NoModemManager};
        QTest::newRow("a character device that is no terminal")
            << QStringList{"character device, no terminal"} << usb0 << false << english
            << QList<Finding>{problem("/dev/ttyUSB0: not a serial device (another kind of "
                                      "character device)",
                                      "Name the device of the programming cable, such as "
                                      "/dev/ttyUSB0."),
                              NoModemManager};
        // An adapter without names shows only its vendor:product ids and driver, and the expected
        // list has no latency line for it.
        QTest::newRow("ACM adapter without names")
            << QStringList{"acm"} << "/dev/ttyACM0" << false << english
            << QList<Finding>{ok("/dev/ttyACM0: USB serial adapter 1a86:7523 (driver cdc_acm)"),
                              ok("/dev/ttyACM0: this user can open it"), NoModemManager};
        // A pseudo-terminal has no adapter line; instead the check names the process at its other
        // end.
        QTest::newRow("pseudo-terminal with the simulator at its other end")
            << QStringList{"simulator on pts/5"} << "/dev/pts/5" << false << english
            << QList<Finding>{ok("/dev/pts/5: a pseudo-terminal, no hardware behind it"),
                              ok("/dev/pts/5: this user can open it"),
                              ok("/dev/pts/5: the other end of this pseudo-terminal is "
                                 "kp7z-radio-sim (pid 555)"),
                              NoModemManager};
    }

    // Builds the fake ingredient by ingredient and stops as soon as add() records a test failure,
    // so no check runs on a half-built fake. It then compares the device findings followed by the
    // system findings.
    void systemFindings()
    {
        QFETCH(QStringList, system);
        QFETCH(QString, device);
        QFETCH(bool, openHere);
        QFETCH(int, language);
        QFETCH(QList<Finding>, findings);
        FakeSystem fake;
        // The fake's folder must exist before any ingredient is added.
        QVERIFY(fake.folder.isValid());
        for (const QString &ingredient : system) {
            fake.add(ingredient);
            if (QTest::currentTestFailed())
                return;
        }
        const SystemCheck check(fake);
        QCOMPARE(lines(check.device(device, language, openHere) + check.system(language)),
                 lines(findings));
        // A device is only opened when it is a terminal and this program does not hold it
        // already.
        const bool opens = !openHere && fake.devices.contains(device) &&
                           !system.contains(QStringLiteral("character device, no terminal"));
        // fake.opened lists every path the check opened. One entry shows the open line came from a
        // real open; none shows the check left the device alone.
        QCOMPARE(fake.opened, opens ? QStringList{device} : QStringList{});
    }

    // fault selects the simulator's misbehaviour: 0 none, 1 silent, 2 garbage, 3 acknowledge
    // without identification, 4 an identification of seven bytes instead of eight. sent is the
    // whole byte stream the port must have written.
    void identification_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("statement");
        // The connect frame, then the byte sent after the radio acknowledges. In the silent and
        // garbage rows no acknowledge comes, so that byte is missing and only "PROGRAM" and the
        // end byte appear.
        const QByteArray handshake = QByteArrayLiteral("PROGRAM\x02");
        using Outcome = RadioIdentification::Outcome;
        QTest::newRow("answers") << 0 << 0x33 << int(Outcome::Identified) << handshake + 'E'
                                 << "A radio answers: model P3207, band 400-500MHz (code 33)";
        QTest::newRow("answers, another band")
            << 0 << 0x01 << int(Outcome::Identified) << handshake + 'E'
            << "A radio answers: model P3207, band 136-174MHz (code 01)";
        // An unknown band code still identifies the radio; only the band text changes, and the
        // code is shown in hex.
        QTest::newRow("answers with an unknown band code")
            << 0 << 0x99 << int(Outcome::Identified) << handshake + 'E'
            << "A radio answers: model P3207, unknown band (code 99)";
        QTest::newRow("silent") << 1 << 0x33 << int(Outcome::Silent) << QByteArray("PROGRAME")
                                << "No answer to the connect frame";
        QTest::newRow("garbage") << 2 << 0x33 << int(Outcome::Unrecognised)
                                 << QByteArray("PROGRAME")
                                 << "Bytes that make no sense came back: 15 AA 55";
        QTest::newRow("acknowledges, never identifies")
            << 3 << 0x33 << int(Outcome::AcknowledgedOnly) << handshake + 'E'
            << "The radio acknowledged the connect frame (06) but sent no identification";
        // Seven bytes do not complete the identification, so after the watchdog expires, the bytes
        // collected are reported as naming no model.
        QTest::newRow("identification one byte short")
            << 4 << 0x33 << int(Outcome::Unrecognised) << handshake + 'E'
            << "The radio acknowledged the connect frame, but its identification (50 33 32 30 "
               "37 33 00) names no model of this program";
    }

    // Loads a patterned memory, sets the band and fault, and runs the exchange over a
    // SimulatedPort until nothing is pending. Outcomes other than Identified leave the exchange
    // waiting, so the expiry is fired by hand, and finished must then have fired exactly once.
    void identification()
    {
        QFETCH(int, fault);
        QFETCH(int, bandCode);
        QFETCH(int, outcome);
        QFETCH(QByteArray, sent);
        QFETCH(QString, statement);
        RadioSimulator radio;
        QByteArray memory(RadioSimulator::MemoryBytes, '\0');
        // The memory is filled with i*7 (0, 7, 14, …), so any byte the session changed would show
        // in the comparison below, unlike an all-zero memory.
        for (int i = 0; i < memory.size(); ++i)
            memory[i] = char(i * 7);
        radio.load(memory);
        radio.setBandCode(bandCode);
        RadioSimulator::Faults faults;
        faults.silent = fault == 1;
        faults.garbage = fault == 2;
        // Fault 3 sends no identification bytes, fault 4 sends seven, and every other fault sends
        // the full eight.
        faults.identificationBytes = fault == 3 ? 0 : fault == 4 ? 7 : 8;
        radio.setFaults(faults);
        SimulatedPort port(radio, false);
        QVERIFY(port.open(1));
        ManualWatchdog watchdog;
        RadioIdentification identification(port, watchdog);
        QSignalSpy finished(&identification, &RadioIdentification::finished);
        identification.start();
        QVERIFY(identification.isRunning());
        // Delivers what is queued between the port and the radio until nothing is pending; a
        // successful exchange has finished by then.
        while (port.deliverPending()) {
        }
        if (outcome != int(RadioIdentification::Outcome::Identified)) {
            QVERIFY(identification.isRunning());
            QVERIFY(watchdog.running);
            QCOMPARE(finished.size(), 0);
            identification.onWatchdogExpired();
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(int(identification.outcome()), outcome);
        QCOMPARE(identification.finding(Language::English).statement, statement);
        QCOMPARE(identification.finding(Language::English).severity == Finding::Severity::Ok,
                 outcome == int(RadioIdentification::Outcome::Identified));
        // One end byte, never an acknowledge after the identification: the radio went back to
        // waiting for a session, with its memory as it was.
        QCOMPARE(port.written(), sent);
        QCOMPARE(radio.endBytesReceived(), 1);
        QCOMPARE(radio.memory(), memory);
        QVERIFY(radio.writtenBlocks().isEmpty());
        QVERIFY(!watchdog.running);
        // A late expiry changes nothing and sends nothing.
        identification.onWatchdogExpired();
        QCOMPARE(port.written(), sent);
        QCOMPARE(finished.size(), 1);
    }

    // Feeds the answer to a RecordingPort in pieces: the acknowledge, three identification bytes,
    // then the other five. After "P22" the identification is incomplete and the check must still
    // run. The last piece completes the eight bytes (3 + 2 + 1 + 2), giving model P2207 and band
    // byte 0x21.
    void identificationOfTheOtherModelAcrossPieces()
    {
        RecordingPort port;
        port.open(1);
        ManualWatchdog watchdog;
        RadioIdentification identification(port, watchdog);
        identification.start();
        port.receive(QByteArrayLiteral("\x06"));
        port.receive(QByteArrayLiteral("P22"));
        QVERIFY(identification.isRunning());
        port.receive(QByteArrayLiteral("07\x21\0\0"));
        QCOMPARE(identification.outcome(), RadioIdentification::Outcome::Identified);
        QCOMPARE(identification.model(), QStringLiteral("P2207"));
        QCOMPARE(identification.bandCode(), 0x21);
        // frames keeps each write apart: the connect frame, the byte that follows the acknowledge,
        // and the end byte.
        QCOMPARE(port.frames, (QList<QByteArray>{"PROGRAM", "\x02", "E"}));
        QCOMPARE(identification.finding(Language::Simplified).statement,
                 QStringLiteral("对讲机应答：型号 P2207，频段 450-490MHz（代码 21）"));
    }

    void checkOfAPort()
    {
        // The simulated port is no device path: only the radio is asked.
        RadioSimulator radio;
        SimulatedPort port(radio, false);
        ManualWatchdog watchdog;
        ConnectionCheck check(port, &watchdog);
        QSignalSpy finished(&check, &ConnectionCheck::finished);
        // run() opens the port itself and starts the exchange; the identification only finishes
        // once bytes are delivered below.
        QVERIFY(check.run(1, Language::English));
        QVERIFY(port.isOpen());
        QVERIFY(check.isRunning());
        QVERIFY(!check.run(1, Language::English)); // one check at a time
        while (port.deliverPending()) {
        }
        QCOMPARE(finished.size(), 1);
        QVERIFY(!check.isRunning());
        QVERIFY(check.radioAnswered());
        QCOMPARE(lines(check.findings()),
                 lines({ok("A radio answers: model P3207, band 400-500MHz (code 33)")}));
    }

    // The connect frame goes only to a serial device this user may open and nobody holds.
    void checkNeverWritesToWhatIsNoDevice_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::newRow("regular file") << QStringList{"regular file"};
        QTest::newRow("missing path") << QStringList{};
        QTest::newRow("a character device that is no terminal")
            << QStringList{"character device, no terminal"};
        QTest::newRow("not in dialout") << QStringList{"ftdi", "denied"};
        QTest::newRow("held by a program that keeps it to itself")
            << QStringList{"ftdi", "in dialout", "minicom", "busy"};
    }
    // FilePort reports a device path, which makes ConnectionCheck consult the fake system passed
    // through setProbe. Every row's system has a problem, so run() finishes at once without
    // opening the port or writing a frame.
    void checkNeverWritesToWhatIsNoDevice()
    {
        QFETCH(QStringList, system);
        class FilePort : public RecordingPort
        {
        public:
            QString deviceName(int) const override { return QStringLiteral("/dev/ttyUSB0"); }
        } port;
        // setProbe takes a shared pointer, so the fake is made with make_shared rather than on the
        // stack.
        auto fake = std::make_shared<FakeSystem>();
        for (const QString &ingredient : system)
            fake->add(ingredient);
        ManualWatchdog watchdog;
        ConnectionCheck check(port, &watchdog);
        check.setProbe(fake);
        QSignalSpy finished(&check, &ConnectionCheck::finished);
        QVERIFY(check.run(1, Language::English));
        QCOMPARE(finished.size(), 1);
        QVERIFY(port.frames.isEmpty());
        QVERIFY(!port.isOpen());
        QVERIFY(hasProblem(check.findings()));
        QVERIFY(!check.radioAnswered());
    }
};

QTEST_GUILESS_MAIN(TestConnectionCheck)
#include "tst_connection_check.moc"
