/*
 * Tests the port window's connection-check button and the findings dialog it opens. Each Fixture
 * wires a PortWindowModel to a simulated port in front of a radio simulator, a scripted user and a
 * fake system probe, then scans, so a port is already open before any test runs. The radio's
 * replies are held back until a test calls deliverPending. That lets a test look at the dialog
 * after the system findings are listed but before the radio answers. Every widget is found by
 * object name, so renaming one in the window breaks these lookups.
 */
#include "fake_system.h"
#include "scripted_user.h"

#include "port_window.h"

#include "radio_simulator.h"
#include "simulated_port.h"

#include "lang/language.h"
#include "link/port_window_model.h"
#include "state/program_state.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The radio simulator behind an FTDI adapter's device name, answering only when the test
// hands its replies over.
class AdapterPort : public SimulatedPort
{
public:
    using SimulatedPort::SimulatedPort;
    // Only port number 1 has a device; every other number gets an empty name, so the findings
    // subject reads "COM1 (/dev/ttyUSB0)" and no other port shows a device.
    QString deviceName(int number) const override
    {
        return number == 1 ? QStringLiteral("/dev/ttyUSB0") : QString();
    }
};

struct Fixture
{
    Fixture()
    {
        // The expected system rows in checkShowsTheFindingsAndWaitsForTheRadio, such as the FTDI
        // adapter line and the 1 ms latency timer, follow from these three ingredients.
        for (const char *ingredient : {"ftdi", "latency 1", "in dialout"})
            system->add(QLatin1String(ingredient));
        state.LanguageMode = Language::English;
        // The connection check asks the fake system instead of the host. Setting this before scan
        // means no step of the fixture reaches the real machine.
        model.connectionCheck().setProbe(system);
        model.scan();
    }

    ProgramState state;
    ScriptedUser user;
    RadioSimulator radio;
    AdapterPort port{radio, false};
    // The model reads this through the lambda on each call, so a test can flip it after
    // construction, as checkRefusedWhileASessionRuns does.
    bool sessionRunning = false;
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    // The model keeps references to state, port and user. These are declared above it and so are
    // built first; moving any of them below the model would hand it an unbuilt object.
    PortWindowModel model{state, port, user, [this] { return sessionRunning; }};
    // The window reads the language through a lambda, so changing state.LanguageMode shows only at
    // the next showLanguage call.
    PortWindow window{model, [this] { return state.LanguageMode; }};

    QPushButton *check() const
    {
        return window.findChild<QPushButton *>(QStringLiteral("cmdCheck"));
    }
    // The dialog already exists as a hidden child before the check is clicked, which is why tests
    // can assert that it is not visible.
    QDialog *findings() const { return window.findChild<QDialog *>(QStringLiteral("frmCheck")); }
    // Collects the text of each findings row, top to bottom; the result is empty when the list has
    // no rows.
    QStringList rows() const
    {
        QStringList texts;
        auto *list = findings()->findChild<QListWidget *>(QStringLiteral("ListFindings"));
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }
    QString status() const
    {
        return findings()->findChild<QLabel *>(QStringLiteral("LabelCheckStatus"))->text();
    }
};

} // namespace

class TestPortWindow : public QObject
{
    Q_OBJECT
private slots:
    void checkButtonSpeaksTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("simplified") << int(Language::Simplified) << QStringLiteral("检查连接");
        QTest::newRow("english") << int(Language::English) << QStringLiteral("Check connection");
        QTest::newRow("traditional") << int(Language::Traditional) << QStringLiteral("檢查連接");
    }
    void checkButtonSpeaksTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, caption);
        Fixture f;
        // Confirms the button exists before it is dereferenced below.
        QVERIFY(f.check());
        f.state.LanguageMode = language;
        f.window.showLanguage();
        QCOMPARE(f.check()->text(), caption);
        // Inside the window, below the ports.
        QVERIFY(f.window.rect().contains(f.check()->geometry()));
        // option(19) is the last of the twenty zero-based port options, so the button must start
        // below every port.
        QVERIFY(f.check()->geometry().top() > f.window.option(19)->geometry().bottom());
    }

    void checkShowsTheFindingsAndWaitsForTheRadio()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The fixture's scan already opened the port before the window was shown.
        QVERIFY(f.port.isOpen());
        QVERIFY(!f.findings()->isVisible());
        QTest::mouseClick(f.check(), Qt::LeftButton);
        QVERIFY(f.findings()->isVisible());
        QCOMPARE(f.findings()->windowTitle(), QStringLiteral("Connection check"));
        QCOMPARE(f.findings()->findChild<QLabel *>(QStringLiteral("LabelCheckSubject"))->text(),
                 QStringLiteral("COM1 (/dev/ttyUSB0)"));
        // The system has spoken; the radio has not answered yet, and the check cannot start
        // twice meanwhile.
        const QStringList system = {
            "/dev/ttyUSB0: USB serial adapter 0403:6001 (FTDI FT232R USB UART, driver ftdi_sio)",
            "/dev/ttyUSB0: open in this program", "/dev/ttyUSB0: latency timer 1 ms",
            "ModemManager is not running"};
        QCOMPARE(f.rows(), system);
        QVERIFY(!f.check()->isEnabled());
        QVERIFY(
            !f.findings()->findChild<QPushButton *>(QStringLiteral("cmdCheckAgain"))->isEnabled());
        QCOMPARE(f.status(), QStringLiteral("Asking the radio……"));

        // deliverPending returns true while replies are still queued, so this drains all of them.
        while (f.port.deliverPending()) {
        }
        QCOMPARE(f.rows(), system + QStringList{"A radio answers: model P3207, band "
                                                "400-500MHz (code 33)"});
        QVERIFY(f.check()->isEnabled());
        QCOMPARE(f.status(), QStringLiteral("No problem found."));
        // The check closes the exchange with the radio once and only once.
        QCOMPARE(f.radio.endBytesReceived(), 1);
        // A passing check puts no question to the user.
        QVERIFY(f.user.asked.isEmpty());
    }

    void problemsComeWithTheirAdvice()
    {
        Fixture f;
        f.state.LanguageMode = Language::Simplified;
        // A silent radio never answers, so the check can only end through its watchdog.
        f.radio.setFaults({.silent = true});
        f.check()->click();
        // The watchdog expiry is triggered by hand, so the no-answer finding appears without
        // waiting on a timer.
        f.model.connectionCheck().onWatchdogExpired();
        const QStringList rows = f.rows();
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.last(), QStringLiteral("对讲机没有应答联机命令\n请检查对讲机是否开机、编程线"
                                             "是否插好、所选串口是否是编程线的串口。"));
        QCOMPARE(f.status(), QStringLiteral("发现 1 个问题。"));
        QVERIFY(f.check()->isEnabled());
    }

    void checkRefusedWhileASessionRuns()
    {
        Fixture f;
        f.sessionRunning = true;
        f.check()->click();
        // The refusal reaches the user as one question; no dialog opens, no check starts, and
        // nothing is written to the port.
        QCOMPARE(f.user.asked.size(), 1);
        QVERIFY(f.user.asked.first().text.contains(QLatin1String("cannot be checked now")));
        QVERIFY(!f.findings()->isVisible());
        QVERIFY(!f.model.connectionCheck().isRunning());
        QCOMPARE(f.port.written(), QByteArray());
    }
};

QTEST_MAIN(TestPortWindow)
#include "tst_port_window.moc"
