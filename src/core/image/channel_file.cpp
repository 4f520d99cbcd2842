/*
 * Reads and writes channel data files. read loads at most 64 KiB through FileAccess and passes the
 * bytes to parse, which checks the length and the tag and turns the bytes after the tag into a
 * memory image. contents and write go the other way: they put the tag in front of the image's
 * bytes.
 */
#include "channel_file.h"

namespace ChannelFile {

QString dialogFilter()
{
    return QStringLiteral("KP-7Z(*.DAT)");
}

ReadResult parse(const QByteArray &contents)
{
    ReadResult result;
    // The size is set before any check, so it is reported for WrongType results too.
    result.size = contents.size();
    // A file cut short still shows the tag, unless it is shorter than the tag itself.
    result.cutShort = contents.size() < MinimumBytes && contents.size() > 0 &&
                      QByteArray(Tag).startsWith(contents.left(TagBytes));
    if (contents.size() < MinimumBytes || !contents.startsWith(Tag)) {
        result.status = ReadResult::WrongType;
        return result;
    }
    result.status = ReadResult::Ok;
    // At most 850 bytes after the tag are taken. A 853-byte file gives its 848 image bytes.
    result.image = imageFromBytes(contents.mid(TagBytes, MaximumReadBytes - TagBytes));
    return result;
}

ReadResult read(const QString &path)
{
    const FileAccess::ReadResult file = FileAccess::read(path, MaximumFileBytes);
    if (file.failure) {
        ReadResult result;
        result.failure = file.failure;
        return result;
    }
    return parse(file.bytes);
}

QByteArray contents(const MemoryImage &image)
{
    return QByteArray(Tag) + bytesFromImage(image);
}

FileAccess::Failure write(const QString &path, const MemoryImage &image)
{
    return FileAccess::save(path, contents(image));
}

} // namespace ChannelFile
