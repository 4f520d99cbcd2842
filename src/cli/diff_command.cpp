#include "command_line.h"
#include "commands.h"
#include "difference_text.h"
#include "program.h"

namespace {

// diff's exit status when the images differ; equal gives Success, trouble Failure, as diff(1).
constexpr int Different = 1;

// diff --port DEVICE [FILE.DAT]: the radio's memory against a file; not in this build yet.
int diffWithRadio(const CommandLine &command)
{
    Q_UNUSED(command);
    printError(QStringLiteral("diff --port is not available in this build"));
    return ExitStatus::Failure;
}

} // namespace

int diffCommand(const QStringList &arguments)
{
    CommandLine command(
        {.input = CommandSyntax::Input::TwoFiles,
         .options = {{.name = QStringLiteral("port"), .valueName = QStringLiteral("DEVICE")}}});
    if (const std::optional<int> status = command.start(arguments))
        return *status;
    if (command.isSet(QStringLiteral("port")))
        return diffWithRadio(command);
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
