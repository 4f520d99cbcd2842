#include "channel_file.h"

#include <QFile>
#include <QSaveFile>

namespace ChannelFile {

QString dialogFilter()
{
    return QStringLiteral("KP-7Z(*.DAT)");
}

ReadResult parse(const QByteArray &contents)
{
    ReadResult result;
    if (contents.size() < MinimumBytes || !contents.startsWith(Tag)) {
        result.status = ReadResult::WrongType;
        return result;
    }
    result.status = ReadResult::Ok;
    result.image = imageFromBytes(contents.mid(TagBytes, MaximumReadBytes - TagBytes));
    return result;
}

ReadResult read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult result;
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.read(MaximumReadBytes);
    if (file.error() != QFileDevice::NoError) {
        ReadResult result;
        result.error = file.errorString();
        return result;
    }
    return parse(bytes);
}

QByteArray contents(const MemoryImage &image)
{
    return QByteArray(Tag) + bytesFromImage(image);
}

bool write(const QString &path, const MemoryImage &image, QString *error)
{
    QSaveFile file(path);
    const QByteArray bytes = contents(image);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ChannelFile
