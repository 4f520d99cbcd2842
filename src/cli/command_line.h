#pragma once

#include "program.h"

#include "lang/automatic_user.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ExitStatus {
inline constexpr int Success = 0;
/// Bad usage, a refused input, or a file that cannot be read or written.
inline constexpr int Failure = 2;
} // namespace ExitStatus

QString usageText();

/// Prints "kp7z-cli: " and `text` as one line on stderr.
void printError(const QString &text);
/// Prints `line` on stderr as it is ("rows.csv:3: ..." in the form compilers use).
void printErrorLine(const QString &line);
/// Prints `reason` and the usage text on stderr; gives ExitStatus::Failure.
int usageError(const QString &reason);
/// Prints the usage text on stdout; gives ExitStatus::Success, or ExitStatus::Failure when stdout
/// cannot be written.
int printUsage();
/// Reads the input file `path` of at most `limit` bytes into `bytes`. Prints why and gives false
/// when it cannot: a missing or unreadable file, one that is not a regular file, or a larger one.
bool readInputFile(const QString &path, qint64 limit, QByteArray *bytes);
/// Writes `bytes` to stdout unchanged.
bool writeStandardOutput(const QByteArray &bytes);
/// Prints that stdout cannot be written; gives ExitStatus::Failure.
int standardOutputFailure();

/// One option of a command. "o" is written -o, longer names with two dashes (--base).
struct OptionSyntax
{
    QString name = {};
    /// What follows the option ("FILE", "DEVICE"); empty for a switch such as --yes.
    QString valueName = {};
    /// The complaint when the option is left out; empty when it may be.
    QString whenMissing = {};
    /// The option names a channel data file to load into the program (--base).
    bool channelFile = false;
};

/// What may follow a command's name.
struct CommandSyntax
{
    enum class Input {
        None,                ///< no positional argument
        File,                ///< one file the command reads itself
        ChannelFile,         ///< one channel data file, loaded into the program
        OptionalChannelFile, ///< as ChannelFile, or none
        TwoFiles             ///< up to two files the command reads itself and counts itself
    };
    Input input = Input::None;
    QString whenInputMissing = QStringLiteral("missing the input file");
    QList<OptionSyntax> options = {};
    /// An empty input or option value counts as left out, so that a command that talks to the
    /// radio refuses it before the session rather than after.
    bool emptyIsMissing = false;
};

/// The arguments of one command, read with the shared rules of every command, and the program
/// they run on.
class CommandLine
{
public:
    /// Who answers the program's messages, chosen once the options are known. Without one,
    /// messages are printed as warnings and answered with their first button.
    using UserChoice = std::function<AutomaticUser(const CommandLine &)>;

    explicit CommandLine(CommandSyntax syntax, UserChoice user = {});
    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    /// Reads the arguments that follow the command's name, answers --help, and loads the channel
    /// data file the command takes. Gives the exit status when the command ends here, with the
    /// usage text or the error already printed; nothing when the command is to run.
    std::optional<int> start(const QStringList &arguments);

    /// The positional input file; empty for a command that takes none.
    const QString &input() const { return m_input; }
    /// Every positional input file, for a command that takes more than one.
    const QStringList &inputs() const { return m_inputs; }
    bool isSet(const QString &option) const { return m_parser.isSet(option); }
    QString value(const QString &option) const { return m_parser.value(option); }
    /// The program after start(): at start-up, or holding the loaded channel data file.
    ConsoleProgram &program() { return *m_program; }

private:
    QString parseError(const QStringList &arguments) const;
    QString repeatedOption() const;

    const CommandSyntax m_syntax;
    const UserChoice m_user;
    QCommandLineParser m_parser;
    QString m_input;
    QStringList m_inputs;
    std::optional<ConsoleProgram> m_program;
};
