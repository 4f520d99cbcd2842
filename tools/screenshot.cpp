// Takes screenshots of the program's windows for the documentation:
//   kp7z-screenshot main-window OUT.png
// It builds the real main window as the program does at start-up, with a few channels filled
// in, shows it and grabs it once it has been painted.

#include "main_window.h"
#include "message_boxes.h"

#include "app/main_window_model.h"
#include "app/parameter_file.h"
#include "lang/captions.h"

#include <QApplication>
#include <QDir>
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
    if (argc != 3 || QString::fromLocal8Bit(argv[1]) != QLatin1String("main-window")) {
        std::fprintf(stderr, "usage: kp7z-screenshot main-window OUT.png\n");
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
    window.startUp();
    fillSampleChannels(state.channels);
    window.show();

    int status = 1;
    QTimer::singleShot(500, &app, [&] {
        if (window.grab().save(output)) {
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
