// Takes screenshots of the program's windows for the documentation:
//   kp7z-screenshot main-window OUT.png   the main window with a few channels
//   kp7z-screenshot editing OUT.png       the same with the tone list open over channel 2
//   kp7z-screenshot reading OUT.png       a read from the demo radio under way
//   kp7z-screenshot connection-check OUT.png
//                                         the port window's check of the demo radio's port
// It builds the real main window as the program does at start-up, shows the demo radio's
// channels, and grabs the screen once it has been painted (so open lists are in the picture).

#include "channel_grid.h"
#include "main_window.h"
#include "port_window.h"

#include "demo_radio.h"
#include "link/port_window_model.h"
#include "link/radio_session.h"
#include "link/watchdog.h"
#include "message_boxes.h"

#include "app/parameter_file.h"
#include "app/program.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A shot may name its language after "@": zh_CN (the default), en or zh_TW.
    const QStringList shot = argc == 3 ? QString::fromLocal8Bit(argv[1]).split(QLatin1Char('@'))
                                       : QStringList{QString()};
    const QString mode = shot.first();
    const QString language = shot.value(1, QStringLiteral("zh_CN"));
    // "window:MENUITEM" shows the auxiliary window that menu item opens, over the main window.
    const QString menuItem = mode.startsWith(QLatin1String("window:")) ? mode.mid(7) : QString();
    if (mode != QLatin1String("main-window") && mode != QLatin1String("editing") &&
        mode != QLatin1String("reading") && mode != QLatin1String("connection-check") &&
        menuItem.isEmpty()) {
        std::fprintf(stderr,
                     "usage: kp7z-screenshot "
                     "main-window|editing|reading|connection-check|window:MENUITEM[@en|@zh_TW] "
                     "OUT.png\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);

    QTemporaryDir folder;
    MessageBoxes messages;
    Program program(messages);
    messages.setLanguageMode([&program] { return program.state().LanguageMode; });
    const ParameterFile parameters(folder.path(), folder.path());
    MainWindow window(program, parameters);
    messages.setOwner(&window);
    RadioSimulator radio;
    radio.load(demoMemory());
    DemoPort port(radio);
    TimerWatchdog watchdog;
    RadioSession session(program, port, watchdog);
    PortWindowModel ports(program.state(), port, messages, [&session] { return session.isBusy(); });
    window.attachRadio(session, ports);
    window.startUp();
    if (language == QLatin1String("en"))
        program.mnuEnglish();
    else if (language == QLatin1String("zh_TW"))
        program.mnuChineseF();
    if (mode != QLatin1String("reading"))
        program.decode(imageFromBytes(demoMemory())); // the demo radio's channels
    window.show();
    if (mode == QLatin1String("reading")) {
        // Caught half-way: the status text blinks on at 200, 600, 1000 ms after the start.
        QTimer::singleShot(300, &session, &RadioSession::readCommand);
    }

    if (mode == QLatin1String("editing")) {
        QTimer::singleShot(300, &app, [&window] {
            // A left click on the receive tone of channel 2 opens the tone list.
            QWidget *cells = window.grid()->viewport();
            const QPointF centre = window.grid()->cellRect(2, 2).center() - cells->pos();
            QMouseEvent press(QEvent::MouseButtonPress, centre, cells->mapToGlobal(centre),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cells, &press);
        });
    }

    QWidget *auxiliary = nullptr;
    if (mode == QLatin1String("connection-check")) {
        // The port window over the main window, and the check of COM1, where the demo radio
        // answers; the findings are shown once it has.
        PortWindow *ports = window.portWindow();
        auxiliary = ports->checkWindow();
        QTimer::singleShot(300, ports, [ports] {
            ports->open();
            QTimer::singleShot(200, ports, [ports] { ports->checkButton()->click(); });
        });
    }
    if (!menuItem.isEmpty()) {
        auxiliary = window.auxiliaryWindow(menuItem);
        if (!auxiliary) {
            std::fprintf(stderr, "no window opens from %s\n", qPrintable(menuItem));
            return 2;
        }
        QTimer::singleShot(
            300, &app, [&window, &menuItem] { window.findChild<QAction *>(menuItem)->trigger(); });
    }

    int status = 1;
    const int delay = mode == QLatin1String("reading")            ? 1400
                      : mode == QLatin1String("connection-check") ? 1500
                                                                  : 900;
    QTimer::singleShot(delay, &app, [&] {
        QRect area = auxiliary ? auxiliary->frameGeometry() : window.frameGeometry();
        if (auto *tones = window.findChild<QComboBox *>(QStringLiteral("Combo8"));
            tones && tones->view()->isVisible())
            area |= tones->view()->window()->frameGeometry();
        const QPixmap shot =
            window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (shot.save(output)) {
            status = 0;
            std::printf("%s\n", qPrintable(QDir::toNativeSeparators(output)));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        }
        // exit() rather than quit(): quitting closes the windows, and the main window asks
        // before closing while the read it shows is still running.
        app.exit(status);
    });
    app.exec();
    return status;
}
