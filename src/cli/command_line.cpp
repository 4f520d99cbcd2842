#include "command_line.h"

#include <cstdio>

QString usageText()
{
    return QStringLiteral(
        "Usage: kp7z-cli COMMAND FILE [OPTIONS]\n"
        "\n"
        "  dump FILE.DAT                      print the configuration of a channel data file as\n"
        "                                     JSON\n"
        "  build CONFIG.json -o FILE.DAT      write a channel data file from a JSON configuration\n"
        "                                     in the form dump prints (every key optional)\n"
        "  export-csv FILE.DAT [-o FILE.csv]  write the channel table as CSV, to stdout without "
        "-o\n"
        "  import-csv FILE.csv [--base FILE.DAT] -o FILE.DAT\n"
        "                                     write a channel data file with the channels of a "
        "CSV\n"
        "                                     file, over the start-up state or the base file\n"
        "  read --port DEVICE -o FILE.DAT     read a radio into a channel data file\n"
        "  write --port DEVICE FILE.DAT [--unlock-calibration] [--yes]\n"
        "                                     write a channel data file into a radio; --yes\n"
        "                                     writes even when the radio's band differs\n"
        "  ports                              list the serial ports (COM1..COM20)\n"
        "  -h, --help                         print this text\n"
        "\n"
        "DEVICE is a device path such as /dev/ttyUSB0, or a port number 1..20.\n"
        "Exit status: 0 on success, 1 when the radio link fails (port, no answer, band\n"
        "question declined), 2 on bad usage or a refused, unreadable or unwritable file.\n");
}

void printErrorLine(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void printError(const QString &text)
{
    printErrorLine(QStringLiteral("kp7z-cli: ") + text);
}

int usageError(const QString &reason)
{
    printError(reason);
    const QByteArray usage = usageText().toUtf8();
    std::fwrite(usage.constData(), 1, size_t(usage.size()), stderr);
    std::fflush(stderr);
    return ExitStatus::Failure;
}

int printUsage()
{
    writeStandardOutput(usageText().toUtf8());
    return ExitStatus::Success;
}

bool writeStandardOutput(const QByteArray &bytes)
{
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    return std::fflush(stdout) == 0 && written;
}

std::optional<CommandLine> parseCommandLine(const QStringList &arguments,
                                            const QStringList &allowed, const QStringList &required,
                                            QString *error)
{
    CommandLine line;
    bool haveInput = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.help = true;
        } else if (allowed.contains(argument)) {
            if (line.options.contains(argument)) {
                *error = QStringLiteral("option %1 is given twice").arg(argument);
                return std::nullopt;
            }
            if (i + 1 == arguments.size()) {
                *error = QStringLiteral("option %1 needs a file name").arg(argument);
                return std::nullopt;
            }
            line.options.insert(argument, arguments[++i]);
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            *error = QStringLiteral("unknown option %1").arg(argument);
            return std::nullopt;
        } else if (haveInput) {
            *error = QStringLiteral("unexpected argument %1").arg(argument);
            return std::nullopt;
        } else {
            line.input = argument;
            haveInput = true;
        }
    }
    if (line.help)
        return line;
    if (!haveInput) {
        *error = QStringLiteral("missing the input file");
        return std::nullopt;
    }
    for (const QString &option : required) {
        if (!line.options.contains(option)) {
            *error = QStringLiteral("missing %1 FILE").arg(option);
            return std::nullopt;
        }
    }
    return line;
}
