/*
 * Builds the program's objects in dependency order, then runs the Qt event loop. Program holds the
 * shared state and reports through MessageBoxes, which asks that state for the current language
 * through a lambda. With --demo the port is a simulated radio, otherwise a serial port whose
 * numbers come from the "ports" setting. RadioSession drives that port under a watchdog, and the
 * session and PortWindowModel query each other through lambdas. The window is wired last, and
 * quitting is left to its shutDownFinished signal.
 */
#include "first_paint_probe.h"
#include "main_window.h"
#include "message_boxes.h"
#include "qt_serial_port.h"

#include "demo_radio.h"

#include "app/language_handover.h"
#include "app/parameter_file.h"
#include "app/program.h"
#include "link/port_window_model.h"
#include "link/radio_session.h"
#include "link/watchdog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kp7z"));
    QApplication::setOrganizationName(QStringLiteral("KP-7Z"));
    // The menu entry's name: Wayland compositors match the window to its icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kp7z.KP7Z"));
    // Closing the last window does not end the program. Only the window's shutDownFinished,
    // connected below, does.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("KP-7Z radio programming software"));
    options.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Attach a simulated radio on COM1."));
    options.addOption(demo);
    options.addPositionalArgument(QStringLiteral("file"),
                                  QStringLiteral("A channel data file (*.DAT) to open."),
                                  QStringLiteral("[FILE.DAT]"));
    options.process(app);

    MessageBoxes messages;
    Program program(messages);
    messages.setLanguageMode([&program] { return program.state().LanguageMode; });
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString programDir = QCoreApplication::applicationDirPath();
    // When the binary runs from the install bin folder, parameters are read from the user's config
    // folder; otherwise they are read from the program's own folder.
    const bool installed = QDir(programDir).canonicalPath() ==
                           QDir(QStringLiteral(KP7Z_INSTALL_BINDIR)).canonicalPath();
    const ParameterFile parameters(installed ? userConfig : programDir, userConfig);

    // Declared before port, so it is destroyed after the DemoPort built on it.
    RadioSimulator radio;
    std::unique_ptr<SerialPort> port;
    if (options.isSet(demo)) {
        radio.load(demoMemory());
        port = std::make_unique<DemoPort>(radio);
    } else {
        // The lambda reads the "ports" setting each time it is called.
        port = std::make_unique<QtSerialPort>([] {
            const QSettings settings;
            return QtSerialPort::systemPortNumbers(
                settings.value(QStringLiteral("ports")).toString());
        });
    }
    TimerWatchdog watchdog;
    RadioSession session(program, *port, watchdog);
    QObject::connect(&watchdog, &TimerWatchdog::expired, &session,
                     &RadioSession::onWatchdogExpired);
    PortWindowModel ports(program.state(), *port, messages,
                          [&session] { return session.isBusy(); });
    session.setPortProblem([&ports](int languageMode) { return ports.problem(languageMode); });

    MainWindow window(program, parameters);
    // The settings object is owned here and lives until main returns, after the event loop has
    // ended.
    const std::unique_ptr<QSettings> languageHandover = languageHandoverSettings();
    window.setLanguageHandover(languageHandover.get());
    messages.setOwner(&window);
    window.attachRadio(session, ports);
    // Queued, so quit runs from the event loop after the signal's other handlers have finished.
    QObject::connect(&window, &MainWindow::shutDownFinished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.startUp();
    FirstPaintProbe::watchIfRequested(&window);
    window.show();
    // Only the first positional argument is opened, and only once the window has been shown.
    if (!options.positionalArguments().isEmpty())
        window.openWhenShown(options.positionalArguments().constFirst());
    return app.exec();
}
