// Language switch benchmark: the main window with every auxiliary window created, switched
// among the three languages, each switch timed from the menu item to the end of the relabelling
// (the grid's cells included). The conversion tables of Traditional Chinese are loaded by a first,
// untimed round, as they are once per run of the program.

#include "main_window.h"
#include "message_boxes.h"

#include "app/parameter_file.h"
#include "app/program.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Rounds to time."),
                                  QStringLiteral("n"), QStringLiteral("25"));
    parser.addOption(runs);
    parser.process(app);
    const int rounds = qMax(1, parser.value(runs).toInt());

    QTemporaryDir folder;
    MessageBoxes messages;
    Program program(messages);
    messages.setLanguageMode([&program] { return program.state().LanguageMode; });
    const ParameterFile parameters(folder.path(), folder.path());
    MainWindow window(program, parameters);
    window.startUp();
    window.show();
    QApplication::processEvents();

    const struct
    {
        const char *name;
        const char *item;
    } switches[] = {{"to English", "mnuEnglish"},
                    {"to Traditional", "mnuChineseF"},
                    {"to Simplified", "mnuChinese"}};
    QList<double> times[3];
    for (int round = -1; round < rounds; ++round) {
        for (int i = 0; i < 3; ++i) {
            QAction *action = window.findChild<QAction *>(QLatin1String(switches[i].item));
            QElapsedTimer clock;
            clock.start();
            action->trigger();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            QApplication::processEvents();
            if (round >= 0) // the first round loads the conversion tables
                times[i].append(ms);
        }
    }
    std::printf("language switch with every window created, median of %d (ms; a frame is 16.7)\n",
                rounds);
    for (int i = 0; i < 3; ++i) {
        const QList<double> &t = times[i];
        std::printf("%-16s median %7.2f  best %7.2f  worst %7.2f\n", switches[i].name, median(t),
                    *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()));
    }
    return 0;
}
