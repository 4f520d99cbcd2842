/*
 * Entry point of the command-line tool. The first argument picks a command from a fixed table, and
 * that command gets every argument after it.
 */
#include "command_line.h"
#include "commands.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kp7z-cli"));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = arguments.first();
    // Help is recognised only as the first argument; after a command name it is left to that
    // command's own parsing.
    if (command == QLatin1String("--help") || command == QLatin1String("-h"))
        return printUsage();

    const struct
    {
        const char *name;
        int (*run)(const QStringList &);
    } commands[] = {
        {"dump", dumpCommand},
        {"build", buildCommand},
        {"export-csv", exportCsvCommand},
        {"import-csv", importCsvCommand},
        {"read", readRadioCommand},
        {"write", writeRadioCommand},
        {"ports", portsCommand},
        {"diff", diffCommand},
        {"doctor", doctorCommand},
    };
    // Names must match exactly and case-sensitively; an unknown name is a usage error that
    // includes the name.
    for (const auto &entry : commands) {
        if (command == QLatin1String(entry.name))
            return entry.run(arguments.mid(1));
    }
    return usageError(QStringLiteral("unknown command %1").arg(command));
}
