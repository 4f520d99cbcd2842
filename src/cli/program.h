#pragma once

#include "app/program.h"
#include "image/memory_image.h"
#include "lang/automatic_user.h"

#include <optional>

/// The program as the command-line tool runs it: no port, English texts, and the state of a
/// fresh start-up until a command changes it. Nobody is asked anything: unless another user
/// is given, a message the program shows is printed on stderr as a warning and answered with
/// its first button.
class ConsoleProgram
{
public:
    ConsoleProgram();
    explicit ConsoleProgram(AutomaticUser user);
    ConsoleProgram(const ConsoleProgram &) = delete;
    ConsoleProgram &operator=(const ConsoleProgram &) = delete;

    Program &program() { return m_program; }
    ProgramState &state() { return m_program.state(); }

    /// The memory image of the channel data file at `path`, as the file holds it, refused as
    /// load() refuses it. On failure gives nothing with the message to print in `error`.
    static std::optional<MemoryImage> readImage(const QString &path, QString *error);
    /// Decodes the channel data file at `path` into the program. On failure gives false with the
    /// message to print in `error`, and the program is as it was.
    bool load(const QString &path, QString *error);
    /// Writes the program's memory image as a channel data file, replacing `path` only once the
    /// new file is complete.
    bool save(const QString &path, QString *error) const;

private:
    AutomaticUser m_user;
    Program m_program{m_user};
};
