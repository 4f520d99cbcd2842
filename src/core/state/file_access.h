#pragma once

#include <QByteArray>
#include <QString>

/// Reading and saving the program's files so that a failure is always noticed and reported in
/// the user's language, and a failed save leaves the old file as it was.
namespace FileAccess {

/// Why a file could not be read or saved. The common reasons have texts in every language; any
/// other keeps the system's error number.
enum class Fault {
    None,
    NoSuchFile,
    PermissionDenied,
    DiskFull,
    ReadOnlyFileSystem,
    IsDirectory,
    NotRegularFile, ///< a device, a pipe or a socket
    TooLarge,       ///< bigger than any file the program reads
    Other
};

struct Failure
{
    Fault fault = Fault::None;
    int errorNumber = 0; ///< errno, for Fault::Other
    explicit operator bool() const { return fault != Fault::None; }
};

/// The reason in the language `languageMode`; empty for Fault::Other, whose system text would
/// be in another language than the rest of the message.
QString reasonText(const Failure &failure, int languageMode);
/// The reason in English, the system's text for Fault::Other.
QString englishReason(const Failure &failure);
/// `text` as it is quoted in a message, cut when it is long enough to bury the message.
QString shortened(const QString &text);

/// The fault for an errno value.
Failure failureFromErrno(int errorNumber);

struct ReadResult
{
    Failure failure;
    QByteArray bytes;
};

/// The contents of the regular file `path`, refused as TooLarge when it holds more than
/// `limit` bytes. Anything but a regular file is refused without being opened for long: reading
/// a device or a pipe may never end or never start.
ReadResult read(const QString &path, qint64 limit);

/// Writes `bytes` to `path` through a temporary file beside it, and puts it in place only once
/// every byte is on disk; on failure the old file is untouched. An existing target that is not
/// a regular file is refused. A replaced file keeps its permissions, and its owner where the
/// system allows. A symbolic link is followed to the file it names.
Failure save(const QString &path, const QByteArray &bytes);

/// The prefix of the temporary files of a save of `fileName`.
QString temporaryPrefix(const QString &fileName);

} // namespace FileAccess
