/*
 * Wraps Program for the command-line tool. The file errors it can report each become one English
 * message, returned through the error argument. Callers print that message themselves.
 */
#include "program.h"

#include "command_line.h"

#include "image/channel_file.h"
#include "lang/language.h"

ConsoleProgram::ConsoleProgram()
    : ConsoleProgram(AutomaticUser([](const QString &text, int, int) {
          printError(QStringLiteral("warning: %1").arg(text));
      }))
{}

// m_user is declared before m_program, so the user exists when Program is built with it.
ConsoleProgram::ConsoleProgram(AutomaticUser user) : m_user(std::move(user))
{
    m_program.startUp(0, Language::English);
}

std::optional<MemoryImage> ConsoleProgram::readImage(const QString &path, QString *error)
{
    const ChannelFile::ReadResult file = ChannelFile::read(path);
    // The checks run from most to least specific. A file that is too large is refused with the
    // size limit, before being reported as unreadable, cut short or of the wrong type.
    if (file.failure.fault == FileAccess::Fault::TooLarge) {
        *error = QStringLiteral("%1: refused, larger than %2 KiB, which no file for KP-7Z is")
                     .arg(path)
                     .arg(ChannelFile::MaximumFileBytes / 1024);
        return std::nullopt;
    }
    if (file.status == ChannelFile::ReadResult::Unreadable) {
        *error =
            QStringLiteral("cannot read %1: %2").arg(path, FileAccess::englishReason(file.failure));
        return std::nullopt;
    }
    if (file.cutShort) {
        *error = QStringLiteral("%1: a KP-7Z channel data file cut short: %2 bytes, where one has "
                                "%3")
                     .arg(path)
                     .arg(file.size)
                     .arg(ChannelFile::FileBytes);
        return std::nullopt;
    }
    if (file.status == ChannelFile::ReadResult::WrongType) {
        *error = QStringLiteral("%1: not a KP-7Z channel data file").arg(path);
        return std::nullopt;
    }
    return file.image;
}

bool ConsoleProgram::load(const QString &path, QString *error)
{
    const std::optional<MemoryImage> image = readImage(path, error);
    if (!image)
        return false;
    // A file can pass every check in readImage and still fail to decode; that failure gets the
    // same message as a file of the wrong type.
    if (!m_program.decode(*image)) {
        *error = QStringLiteral("%1: not a KP-7Z channel data file").arg(path);
        return false;
    }
    return true;
}

bool ConsoleProgram::save(const QString &path, QString *error) const
{
    const FileAccess::Failure failure = ChannelFile::write(path, m_program.encode());
    // A Failure that tests false means the write succeeded, so error is left untouched.
    if (!failure)
        return true;
    *error = QStringLiteral("cannot write %1: %2").arg(path, FileAccess::englishReason(failure));
    return false;
}
