#pragma once

#include "memory_image.h"

#include "state/file_access.h"

#include <QString>

/// A channel data file (*.DAT): the five ASCII bytes "QZR81" followed by the 848 bytes of a
/// memory image, 853 bytes in all.
namespace ChannelFile {

inline constexpr char Tag[] = "QZR81";
inline constexpr int TagBytes = 5;
inline constexpr int FileBytes = 853;
/// The tag and every byte that the decoder reads.
inline constexpr int MinimumBytes = 821;
/// Bytes beyond these are never read.
inline constexpr int MaximumReadBytes = 855;
/// A larger file is refused unread: no channel data file comes near it.
inline constexpr int MaximumFileBytes = 64 * 1024;

/// The filter of the file dialogs: one type, "KP-7Z(*.DAT)".
QString dialogFilter();

struct ReadResult
{
    enum Status { Ok, Unreadable, WrongType };
    Status status = Unreadable;
    MemoryImage image;             ///< the bytes after the tag (up to 850), when Ok
    FileAccess::Failure failure{}; ///< why, when Unreadable
    qint64 size = 0;               ///< the bytes the file holds, when read
    bool cutShort = false;         ///< WrongType: a channel data file that ends too early
};

/// The memory image held by the contents of a channel data file, or why there is none: a file
/// that does not start with the tag, or is shorter than 821 bytes, is of the wrong type.
ReadResult parse(const QByteArray &contents);

/// Reads a channel data file (its first 855 bytes count). Anything but a regular file, and a
/// file above 64 KiB, is Unreadable.
ReadResult read(const QString &path);

/// The 853 bytes of a file holding `image` (848 bytes).
QByteArray contents(const MemoryImage &image);

/// Writes a channel data file holding `image`. The old file, if any, is replaced only once the
/// new one is completely on disk, so a failed write leaves it as it was.
FileAccess::Failure write(const QString &path, const MemoryImage &image);

} // namespace ChannelFile
