/*
 * Tests how serial ports get numbers and how the port window scans and chooses among them.
 * PortNumbers orders the devices found and applies pins given as text such as "2=/dev/pts/7".
 * PortWindowModel tries to open each number through ScriptedPort, chooses the remembered port or
 * the first that opens, marks it, and explains in the chosen language why no port can be used. The
 * lambda passed to the model tells whether a session is running, which decides whether a click may
 * switch ports.
 */
#include "fake_link.h"
#include "scripted_user.h"

#include "link/port_numbers.h"
#include "link/port_window_model.h"
#include "state/program_state.h"

#include <QTest>

namespace {

// A port whose numbers open as the test says.
class ScriptedPort : public RecordingPort
{
public:
    // Numbers that open; every other open fails and reports failure.
    QList<int> openable;
    Failure failure = Failure::Busy;
    bool open(int number) override
    {
        // openResult decides what the base open returns, so only the listed numbers open.
        openResult = openable.contains(number);
        tried.append(number);
        return RecordingPort::open(number);
    }
    Failure lastFailure() const override { return failure; }
    // Only numbers 1 to 3 have devices, /dev/ttyS0 to /dev/ttyS2; with devices false, no number
    // has one.
    bool devices = true;
    QString deviceName(int number) const override
    {
        return devices && number <= 3 ? QStringLiteral("/dev/ttyS%1").arg(number - 1) : QString();
    }
    // Every number open() was called with, in call order.
    QList<int> tried;
};

} // namespace

class TestPorts : public QObject
{
    Q_OBJECT
private slots:
    // Entries whose third field is true come first, then the rest. Within each group, names sort
    // with embedded numbers compared by value, so ttyS2 comes before ttyS10.
    void numbering()
    {
        const QList<SerialDevice> devices = {{"/dev/ttyS10", "", false},
                                             {"/dev/ttyS2", "", false},
                                             {"/dev/ttyUSB1", "cable", true},
                                             {"/dev/ttyACM0", "", true},
                                             {"/dev/ttyUSB0", "cable", true}};
        const PortNumbers plain(devices, {});
#ifndef Q_OS_WIN
        QCOMPARE(plain.device(1), QStringLiteral("/dev/ttyACM0"));
        QCOMPARE(plain.device(2), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(plain.device(3), QStringLiteral("/dev/ttyUSB1"));
        QCOMPARE(plain.description(3), QStringLiteral("cable"));
        QCOMPARE(plain.device(4), QStringLiteral("/dev/ttyS2"));
        QCOMPARE(plain.device(5), QStringLiteral("/dev/ttyS10"));
        QCOMPARE(plain.device(6), QString());

        // A pinned device leaves the others in order around it.
        const PortNumbers pinned(devices, PortNumbers::parsePins("2=/dev/pts/7; 9=/dev/ttyUSB0"));
        // With pins, 2 and 9 are taken and the rest fill the free numbers in the same order: ACM0
        // stays 1, USB1 gets 3, ttyS2 4 and ttyS10 5.
        QCOMPARE(pinned.device(1), QStringLiteral("/dev/ttyACM0"));
        QCOMPARE(pinned.device(2), QStringLiteral("/dev/pts/7"));
        QCOMPARE(pinned.device(3), QStringLiteral("/dev/ttyUSB1"));
        QCOMPARE(pinned.device(9), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(pinned.device(5), QStringLiteral("/dev/ttyS10"));
#endif
    }

    void pins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // Both ; and , separate entries and spaces are ignored. Numbers outside 1 to 20 and
        // entries missing a number or a path are dropped.
        QTest::newRow("two with semicolon") << "3=/dev/pts/5;4=/dev/ttyUSB1" << 2;
        QTest::newRow("comma and spaces") << " 3 = /dev/pts/5 , 20=/dev/x" << 2;
        QTest::newRow("outside 1..20 and malformed") << "0=/a;21=/b;x=/c;=/d;5=" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void pins()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(PortNumbers::parsePins(text).size(), count);
    }

    // remembered is CurrentPort before the scan and current its value after. marked is the
    // zero-based row of the opened port, or -1 when none opened.
    void scan_data()
    {
        QTest::addColumn<QList<int>>("openable");
        QTest::addColumn<int>("remembered");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("marked");
        QTest::addColumn<bool>("open");
        QTest::newRow("no port free") << QList<int>{} << 3 << 3 << -1 << false;
        QTest::newRow("remembered port free") << QList<int>{2, 5} << 5 << 5 << 4 << true;
        // The port the program opened is marked, so the window shows which one is in use.
        QTest::newRow("remembered port busy: first free, marked")
            << QList<int>{2, 5} << 7 << 2 << 1 << true;
        QTest::newRow("nothing remembered") << QList<int>{9} << 0 << 9 << 8 << true;
    }
    void scan()
    {
        QFETCH(QList<int>, openable);
        QFETCH(int, remembered);
        QFETCH(int, current);
        QFETCH(int, marked);
        QFETCH(bool, open);
        ProgramState state;
        state.CurrentPort = remembered;
        ScriptedPort port;
        port.openable = openable;
        ScriptedUser user;
        PortWindowModel model(state, port, user, [] { return false; });
        model.scan();
        // Every number from 1 to 20 is tried in order, whatever is remembered.
        QCOMPARE(port.tried.mid(0, 20), QList<int>({1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                    11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
        QCOMPARE(state.CurrentPort, current);
        QCOMPARE(model.marked(), marked);
        QCOMPARE(port.isOpen(), open);
        if (open)
            QCOMPARE(port.number(), current);
        // A row is enabled exactly when its number, index + 1, opened during the scan.
        for (int index = 0; index < 20; ++index)
            QCOMPARE(model.enabled(index), openable.contains(index + 1));
    }

    // Language 1 is English and 0 is Chinese in these rows; an empty phrase means problem() must
    // be empty.
    void explainsWhyNoPortCanBeUsed_data()
    {
        QTest::addColumn<QList<int>>("openable");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("phrase");
        using Failure = SerialPort::Failure;
        QTest::newRow("a port opens: nothing to explain")
            << QList<int>{2} << int(Failure::PermissionDenied) << 1 << "";
        QTest::newRow("permission denied names the group and the command")
            << QList<int>{} << int(Failure::PermissionDenied) << 1
            << "dialout group (sudo usermod -aG dialout $USER)";
        QTest::newRow("permission denied in Chinese")
            << QList<int>{} << int(Failure::PermissionDenied) << 0 << "请把用户加入 dialout 组";
        QTest::newRow("busy") << QList<int>{} << int(Failure::Busy) << 1
                              << "in use by another program";
        QTest::newRow("other failures")
            << QList<int>{} << int(Failure::Other) << 1 << "No serial port can be opened.";
    }
    void explainsWhyNoPortCanBeUsed()
    {
        QFETCH(QList<int>, openable);
        QFETCH(int, failure);
        QFETCH(int, language);
        QFETCH(QString, phrase);
        ProgramState state;
        ScriptedPort port;
        port.openable = openable;
        port.failure = SerialPort::Failure(failure);
        ScriptedUser user;
        PortWindowModel model(state, port, user, [] { return false; });
        model.scan();
        if (phrase.isEmpty())
            QCOMPARE(model.problem(language), QString());
        else
            QVERIFY2(model.problem(language).contains(phrase), qPrintable(model.problem(language)));
        // deviceLabel takes a zero-based index and drops /dev/: index 1 is number 2, /dev/ttyS1,
        // and index 7 is number 8, which has no device.
        QCOMPARE(model.deviceLabel(1), QStringLiteral("ttyS1"));
        QCOMPARE(model.deviceLabel(7), QString());
        QCOMPARE(model.deviceLabel(0), QStringLiteral("ttyS0"));
    }

    // With no device names at all, the explanation starts with the no-device message instead of a
    // failure reason.
    void withoutAnyDevice()
    {
        ProgramState state;
        ScriptedPort port;
        port.failure = SerialPort::Failure::Absent;
        port.devices = false;
        ScriptedUser user;
        PortWindowModel model(state, port, user, [] { return false; });
        model.scan();
        QVERIFY(model.problem(1).startsWith(QStringLiteral("No serial device found.")));
    }

    // Ports 1 and 3 open. Tooltips show the device for an openable row, the busy reason for a
    // failing one, and a fixed text where no device exists (index 5 is number 6).
    void clicksAndTooltips()
    {
        ProgramState state;
        ScriptedPort port;
        port.openable = {1, 3};
        bool running = false;
        ScriptedUser user;
        PortWindowModel model(state, port, user, [&running] { return running; });
        model.scan();
        QCOMPARE(model.tooltip(0, 1), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(model.tooltip(1, 1), QStringLiteral("/dev/ttyS1: in use by another program"));
        QCOMPARE(model.tooltip(5, 1), QStringLiteral("No serial device"));

        // Clicking row 2 switches to port 3 and opens it.
        QVERIFY(model.click(2));
        QCOMPARE(state.CurrentPort, 3);
        QVERIFY(port.isOpen());
        // While a session runs, a click is refused with an information message and the current
        // port stays open.
        running = true;
        QVERIFY(!model.click(0));
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked[0].style, MessageStyle::OkOnly | MessageStyle::IconInformation);
        QCOMPARE(state.CurrentPort, 3);
        QCOMPARE(port.number(), 3);
        // A port that has become unusable stays closed, with the number already taken.
        running = false;
        port.openable = {};
        QVERIFY(model.click(0));
        QCOMPARE(state.CurrentPort, 1);
        QVERIFY(!port.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestPorts)
#include "tst_ports.moc"
