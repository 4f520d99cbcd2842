#include "first_paint_probe.h"
#include "main_window.h"
#include "message_boxes.h"

#include "app/main_window_model.h"
#include "app/parameter_file.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kp7z"));
    QApplication::setOrganizationName(QStringLiteral("KP-7Z"));
    QApplication::setQuitOnLastWindowClosed(false);

    ProgramState state;
    MessageBoxes messages(nullptr, [&state] { return state.LanguageMode; });
    MainWindowModel model(state, messages);
    const ParameterFile parameters(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));

    MainWindow window(model, parameters);
    messages.setOwner(&window);
    QObject::connect(&window, &MainWindow::shutDownFinished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.startUp();
    FirstPaintProbe::watchIfRequested(&window);
    window.show();
    return app.exec();
}
