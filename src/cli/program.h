#pragma once

#include "console_user.h"

#include "app/main_window_model.h"
#include "app/program_state.h"

/// The program as the command-line tool runs it: no port, English texts, and the state of a
/// fresh start-up until a command changes it.
class Program
{
public:
    Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    ProgramState &state() { return m_state; }
    MainWindowModel &model() { return m_model; }

    /// Decodes the channel data file at `path` into the program. On failure gives false with the
    /// message to print in `error`, and the program is as it was.
    bool load(const QString &path, QString *error);
    /// Writes the program's memory image as a channel data file, replacing `path` only once the
    /// new file is complete.
    bool save(const QString &path, QString *error) const;

private:
    ProgramState m_state;
    ConsoleUser m_user;
    MainWindowModel m_model{m_state, m_user};
};
