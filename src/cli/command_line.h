#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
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
/// Prints the usage text on stdout; gives ExitStatus::Success.
int printUsage();
/// Writes `bytes` to stdout unchanged.
bool writeStandardOutput(const QByteArray &bytes);

/// The arguments of one command: its input file and the values of its options.
struct CommandLine
{
    QString input;
    QMap<QString, QString> options; ///< "-o" -> "out.DAT"
    bool help = false;              ///< --help or -h was among them
};

/// Reads the arguments after a command name: exactly one input file and the options in
/// `allowed`, each followed by its value; the options in `required` must be present.
/// Gives nothing, with the reason in `error`, for anything else.
std::optional<CommandLine> parseCommandLine(const QStringList &arguments,
                                            const QStringList &allowed, const QStringList &required,
                                            QString *error);
