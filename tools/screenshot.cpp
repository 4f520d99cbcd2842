// Takes screenshots of the program's windows for the documentation:
//   kp7z-screenshot main-window OUT.png   the main window with a few channels
//   kp7z-screenshot editing OUT.png       the same with the tone list open over channel 2
//   kp7z-screenshot reading OUT.png       a read from the demo radio under way
// It builds the real main window as the program does at start-up, fills in a few channels,
// shows it and grabs the screen once it has been painted (so open lists are in the picture).

#include "channel_grid.h"
#include "main_window.h"

#include "demo_radio.h"
#include "link/port_window_model.h"
#include "link/radio_session.h"
#include "link/watchdog.h"
#include "message_boxes.h"

#include "app/main_window_model.h"
#include "app/parameter_file.h"
#include "lang/captions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

void fillSampleChannels(ChannelTable &table)
{
    struct Sample
    {
        const char *rx, *rxTone, *tx, *txTone;
        int power, busy, wide, scan;
    };
    static const Sample samples[] = {
        {"435.12500", "88.5", "435.12500", "88.5", 1, 0, 1, 1},
        {"438.50000", "D023N", "438.50000", "D023N", 0, 1, 1, 1},
        {"446.00625", "关闭", "446.00625", "关闭", 0, 0, 0, 0},
        {"462.56250", "100.0", "467.56250", "100.0", 1, 1, 1, 1},
    };
    const ChoiceLists lists = choiceLists(0);
    int channel = 1;
    for (const Sample &s : samples) {
        table.setTextMatrix(channel, Column::RxFrequency, QString::fromUtf8(s.rx));
        table.setTextMatrix(channel, Column::RxTone, QString::fromUtf8(s.rxTone));
        table.setTextMatrix(channel, Column::TxFrequency, QString::fromUtf8(s.tx));
        table.setTextMatrix(channel, Column::TxTone, QString::fromUtf8(s.txTone));
        const int codes[] = {s.power, s.busy, s.wide, s.scan};
        for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
            table.setCode(channel, column, codes[column - Column::Power]);
            table.setTextMatrix(channel, column,
                                lists.entry(column, codes[column - Column::Power]));
        }
        ++channel;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QLatin1String("main-window") && mode != QLatin1String("editing") &&
        mode != QLatin1String("reading")) {
        std::fprintf(stderr, "usage: kp7z-screenshot main-window|editing|reading OUT.png\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);

    QTemporaryDir folder;
    ProgramState state;
    MessageBoxes messages(nullptr, [&state] { return state.LanguageMode; });
    MainWindowModel model(state, messages);
    const ParameterFile parameters(folder.path(), folder.path());
    MainWindow window(model, parameters);
    messages.setOwner(&window);
    RadioSimulator radio;
    radio.load(demoMemory());
    DemoPort port(radio);
    TimerWatchdog watchdog;
    RadioSession session(model, port, watchdog);
    PortWindowModel ports(state, port, [&session] { return session.isBusy(); });
    window.attachRadio(session, ports);
    window.startUp();
    if (mode != QLatin1String("reading"))
        fillSampleChannels(state.channels);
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

    int status = 1;
    QTimer::singleShot(mode == QLatin1String("reading") ? 1400 : 900, &app, [&] {
        QRect area = window.frameGeometry();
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
        app.quit();
    });
    app.exec();
    return status;
}
