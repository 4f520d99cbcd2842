/*
 * Compares two channel data files and prints their differences, or hands the arguments to the
 * radio comparison when a port option is present. Both images are read before the comparison, and
 * the exit status tells equal files from different ones.
 */
#include "command_line.h"
#include "commands.h"
#include "difference_text.h"
#include "program.h"

namespace {

// diff's exit status when the images differ; equal gives Success, trouble Failure, as diff(1).
constexpr int Different = 1;

// diff --port DEVICE [FILE.DAT] reads a radio; the link commands run it.
bool namesAPort(const QStringList &arguments)
{
    // The arguments are scanned before any parsing, because the radio form takes different
    // arguments. The scan matches --port, -port and their =VALUE forms, and stops at "--", after
    // which every argument is a file name.
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        for (const char *option : {"--port", "-port"})
            if (argument == QLatin1String(option) ||
                argument.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
    }
    return false;
}

} // namespace

int diffCommand(const QStringList &arguments)
{
    if (namesAPort(arguments))
        return diffRadioCommand(arguments);
    CommandLine command({.input = CommandSyntax::Input::TwoFiles});
    if (const std::optional<int> status = command.start(arguments))
        return *status;
    // TwoFiles leaves the counting of files to the command, so one file or none is refused here.
    if (command.inputs().size() != 2)
        return usageError(QStringLiteral("diff needs two channel data files"));

    MemoryImage images[2];
    for (int i = 0; i < 2; ++i) {
        QString error;
        const std::optional<MemoryImage> image =
            ConsoleProgram::readImage(command.inputs()[i], &error);
        if (!image) {
            printError(error);
            return ExitStatus::Failure;
        }
        images[i] = *image;
    }
    const QList<ImageComparison::Difference> differences =
        ImageComparison::compare(images[0], images[1], ImageComparison::Scope::WholeImage);
    if (!writeStandardOutput(differenceText(differences)))
        return standardOutputFailure();
    return differences.isEmpty() ? ExitStatus::Success : Different;
}
