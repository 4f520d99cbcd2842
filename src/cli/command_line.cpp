/*
 * Shared command-line plumbing for the kp7z-cli commands: the usage text, messages on standard
 * error prefixed "kp7z-cli: ", standard output writes that report failure, size-limited input
 * reading, and CommandLine, which wraps QCommandLineParser. A command builds a CommandLine from
 * its syntax and calls start once. A returned status means the run is over and that is the exit
 * status. nullopt means the arguments passed every check, the program object exists and, where the
 * syntax names a channel file, that file is loaded. start checks in a fixed order: parse, repeated
 * options, surplus arguments, help, missing input, then required options.
 */
#include "command_line.h"

#include "state/file_access.h"

#include <QCoreApplication>

#include <cstdio>

// Printed on standard output for -h, and on standard error after every usage error.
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
        "  read --port DEVICE -o FILE.DAT [--trace FILE]\n"
        "                                     read a radio into a channel data file\n"
        "  write --port DEVICE FILE.DAT [--unlock-calibration] [--yes] [--plain]\n"
        "        [--trace FILE]               write a channel data file into a radio: back up\n"
        "                                     what it holds, show what the write would lose and\n"
        "                                     ask, write, read back and compare; --yes answers\n"
        "                                     every question with yes (a changed band too);\n"
        "                                     --plain writes without backup or verification\n"
        "  diff A.DAT B.DAT                   list what B.DAT holds other than A.DAT, one\n"
        "                                     tab-separated line (item, before, after) each\n"
        "  diff --port DEVICE [FILE.DAT] [--trace FILE]\n"
        "                                     the same, with the radio's memory as A and the\n"
        "                                     file (or the start-up state) as B; changes nothing\n"
        "  ports                              list the serial ports (COM1..COM20)\n"
        "  doctor [--port DEVICE]             check the serial devices (or DEVICE): what they\n"
        "                                     are, whether this user can open them, who else\n"
        "                                     holds them; with --port, whether a radio answers\n"
        "                                     (it is only asked who it is); a line per finding,\n"
        "                                     ok, warning or problem first\n"
        "  -h, --help                         print this text\n"
        "\n"
        "DEVICE is a device path such as /dev/ttyUSB0, or a port number 1..20. --trace keeps\n"
        "the bytes of the session with their times in FILE.\n"
        "Exit status: 0 on success, 1 when the radio link fails (port, no answer, band\n"
        "question declined, a write not confirmed or not verified), 2 on bad usage or a\n"
        "refused, unreadable or unwritable file. diff, as diff(1): 0 when the images are\n"
        "equal, 1 when they differ, 2 on trouble (the radio link included). doctor: 0 when\n"
        "nothing is a problem (and a radio answered on DEVICE), 1 when something is.\n");
}

// Writes the line as UTF-8 with its newline and flushes at once, so the message is out before the
// process goes on or exits.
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

// Prints the reason and then the whole usage text, both on standard error, and always returns
// ExitStatus::Failure so callers can return it directly.
int usageError(const QString &reason)
{
    printError(reason);
    const QByteArray usage = usageText().toUtf8();
    std::fwrite(usage.constData(), 1, size_t(usage.size()), stderr);
    std::fflush(stderr);
    return ExitStatus::Failure;
}

// Help goes to standard output; if that write or its flush fails, the run ends with the standard
// output failure instead of success.
int printUsage()
{
    return writeStandardOutput(usageText().toUtf8()) ? ExitStatus::Success
                                                     : standardOutputFailure();
}

int standardOutputFailure()
{
    printError(QStringLiteral("cannot write to standard output"));
    return ExitStatus::Failure;
}

// An oversized file gets its own message with the limit in KiB: a limit of 1024 * 1024 bytes reads
// "larger than 1024 KiB". Any other failure gives the English reason, and bytes is set only on
// success.
bool readInputFile(const QString &path, qint64 limit, QByteArray *bytes)
{
    const FileAccess::ReadResult file = FileAccess::read(path, limit);
    if (file.failure.fault == FileAccess::Fault::TooLarge) {
        printError(QStringLiteral("%1: refused, larger than %2 KiB, which no file for KP-7Z is")
                       .arg(path)
                       .arg(limit / 1024));
        return false;
    }
    if (file.failure) {
        printError(QStringLiteral("cannot read %1: %2")
                       .arg(path, FileAccess::englishReason(file.failure)));
        return false;
    }
    *bytes = file.bytes;
    return true;
}

// The flush runs even after a short write, and success needs both the full write and a good flush.
bool writeStandardOutput(const QByteArray &bytes)
{
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    return std::fflush(stdout) == 0 && written;
}

namespace {

// How the user writes `name`: one dash before a letter, two before a word.
QString spelled(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The option name in `argument` ("--base=x.DAT" -> "base"); nothing for anything else. A
// single dash starts a whole name too: -oz is the option "oz", not -o with the value "z".
std::optional<QString> optionName(const QString &argument)
{
    // An argument that is too short, has no leading dash, or is exactly "--" is not an option; a
    // lone "-" fails on length.
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')) ||
        argument == QLatin1String("--"))
        return std::nullopt;
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

// Both names belong to one option, so isSet("h") is true for -h and --help alike.
const QStringList HelpNames = {QStringLiteral("h"), QStringLiteral("help")};

} // namespace

// With ParseAsLongOptions, -oz is the option "oz", matching optionName. An option with an empty
// valueName is a switch; one with a value name takes a value.
CommandLine::CommandLine(CommandSyntax syntax, UserChoice user)
    : m_syntax(std::move(syntax)), m_user(std::move(user))
{
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(QCommandLineOption(HelpNames));
    for (const OptionSyntax &option : m_syntax.options)
        m_parser.addOption(QCommandLineOption(option.name, QString(), option.valueName));
}

std::optional<int> CommandLine::start(const QStringList &arguments)
{
    // The parser takes the program's name first.
    if (!m_parser.parse(QStringList{QCoreApplication::applicationName()} + arguments))
        return usageError(parseError(arguments));
    // The parser accepts a repeated option, so a repeat is refused here rather than letting one of
    // its values win.
    if (const QString repeated = repeatedOption(); !repeated.isEmpty())
        return usageError(QStringLiteral("option %1 is given twice").arg(repeated));
    const QStringList positional = m_parser.positionalArguments();
    const bool counted = m_syntax.input == CommandSyntax::Input::TwoFiles;
    // TwoFiles wants two positional arguments, None wants none, and every other kind wants one.
    // Only a surplus is refused here, naming the first extra argument: with room for one and "a b"
    // given, the message is "unexpected argument b".
    const qsizetype inputs = counted ? 2 : m_syntax.input == CommandSyntax::Input::None ? 0 : 1;
    if (positional.size() > inputs)
        return usageError(QStringLiteral("unexpected argument %1").arg(positional[inputs]));
    // Help is checked after the surplus test, so -h with an extra argument is a usage error. It
    // comes before the missing-input tests, so -h alone prints help and returns success.
    if (m_parser.isSet(HelpNames.first()))
        return printUsage();
    const auto leftOut = [this](const QString &value) {
        return m_syntax.emptyIsMissing && value.isEmpty();
    };
    // A missing input is refused unless the kind is OptionalChannelFile, and under emptyIsMissing
    // an empty first argument counts as missing. TwoFiles skips this test, leaving a short count
    // to the command.
    const bool optional = m_syntax.input == CommandSyntax::Input::OptionalChannelFile;
    if (!counted && ((positional.size() < inputs && !optional) ||
                     (!positional.isEmpty() && leftOut(positional[0]))))
        return usageError(m_syntax.whenInputMissing);
    // An option with a whenMissing message is required; under emptyIsMissing an empty value, as in
    // -o "", counts as absent.
    for (const OptionSyntax &option : m_syntax.options) {
        if (!option.whenMissing.isEmpty() &&
            (!m_parser.isSet(option.name) || leftOut(m_parser.value(option.name))))
            return usageError(option.whenMissing);
    }
    // input() is empty when no positional argument was given.
    m_input = positional.value(0);
    m_inputs = positional;

    // When the user callback is set, it builds the program from the parsed line; otherwise the
    // program is default-constructed.
    if (m_user)
        m_program.emplace(m_user(*this));
    else
        m_program.emplace();
    std::optional<QString> channelFile;
    // The positional argument is the channel file for ChannelFile, and for OptionalChannelFile
    // only when it is not empty. A set option marked channelFile replaces it, and the last such
    // option in the syntax wins.
    if (m_syntax.input == CommandSyntax::Input::ChannelFile || (optional && !m_input.isEmpty()))
        channelFile = m_input;
    for (const OptionSyntax &option : m_syntax.options) {
        if (option.channelFile && m_parser.isSet(option.name))
            channelFile = m_parser.value(option.name);
    }
    QString error;
    // A load failure ends the run with the loader's message; nullopt tells the command to go on.
    if (channelFile && !m_program->load(*channelFile, &error)) {
        printError(error);
        return ExitStatus::Failure;
    }
    return std::nullopt;
}

// The parser's own messages are not ours; this finds what it stopped at.
QString CommandLine::parseError(const QStringList &arguments) const
{
    // An unknown option is reported as the user wrote it, without any "=value": "--bse=x.DAT"
    // gives "unknown option --bse". When no argument matches, the name is spelled with its dashes.
    const QStringList unknown = m_parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (const QString &argument : arguments) {
            if (optionName(argument) == unknown.first())
                return QStringLiteral("unknown option %1")
                    .arg(argument.section(QLatin1Char('='), 0, 0));
        }
        return QStringLiteral("unknown option %1").arg(spelled(unknown.first()));
    }
    // An option without its value can only be the last argument, so every earlier occurrence
    // of it got one.
    for (const OptionSyntax &option : m_syntax.options) {
        // For example, "-o" as the last argument is one occurrence with no value, which gives
        // "option -o needs a file name" for the value name FILE.
        if (!option.valueName.isEmpty() &&
            m_parser.values(option.name).size() < m_parser.optionNames().count(option.name))
            return QStringLiteral("option %1 needs a %2 name")
                .arg(spelled(option.name), option.valueName.toLower());
    }
    // The one failure left: a switch written with "=value".
    for (const QString &argument : arguments) {
        const std::optional<QString> name = optionName(argument);
        if (!name || !argument.contains(QLatin1Char('=')))
            continue;
        // Help and every option without a value name are switches, so "--help=1" fails as "option
        // --help takes no value".
        bool isSwitch = HelpNames.contains(*name);
        for (const OptionSyntax &option : m_syntax.options)
            isSwitch = isSwitch || (option.name == *name && option.valueName.isEmpty());
        if (isSwitch)
            return QStringLiteral("option %1 takes no value")
                .arg(argument.section(QLatin1Char('='), 0, 0));
    }
    // When none of the causes above is found, the whole argument list is shown.
    return QStringLiteral("cannot read the arguments %1").arg(arguments.join(QLatin1Char(' ')));
}

// Returns the spelled name at an option's second occurrence, or empty when every option appears at
// most once. Help is exempt, so -h --help passes, while --base=a followed by --base b counts as a
// repeat.
QString CommandLine::repeatedOption() const
{
    QStringList seen;
    for (const QString &name : m_parser.optionNames()) {
        if (HelpNames.contains(name))
            continue;
        if (seen.contains(name))
            return spelled(name);
        seen.append(name);
    }
    return {};
}
