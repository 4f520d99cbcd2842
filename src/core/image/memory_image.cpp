/*
 * Converts between raw radio bytes and the hex-text image, and reads bytes out of that text. Each
 * byte is two characters, so byte offset k starts at character 2k. The band table maps list
 * positions 0..6 to the code stored at the band byte and back; any other position gives 0xFF and
 * an unlisted code gives -1.
 */
#include "memory_image.h"

#include "memory_layout.h"

namespace {
const int BandCodes[] = {0x33, 0x21, 0x43, 0x63, 0x53, 0x01, 0x73};
}

int bandCode(int position)
{
    return (position >= 0 && position < 7) ? BandCodes[position] : 0xFF;
}

int bandFromCode(int code)
{
    for (int position = 0; position < 7; ++position) {
        if (BandCodes[position] == code)
            return position;
    }
    return -1;
}

MemoryImage imageFromBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray bytesFromImage(const MemoryImage &image)
{
    return QByteArray::fromHex(image.toLatin1());
}

bool isWellFormedImage(const MemoryImage &image, int minimumBytes)
{
    if (image.size() % 2 != 0 || image.size() < 2 * qsizetype(minimumBytes))
        return false;
    for (QChar c : image) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

int imageByte(const MemoryImage &image, int offset)
{
    // Example: offset 3 needs characters 6 and 7, so the image must be at least 8 characters long.
    if (offset < 0 || 2 * qsizetype(offset) + 2 > image.size())
        return -1;
    bool ok = false;
    const int value = image.mid(2 * offset, 2).toInt(&ok, 16);
    return ok ? value : -1;
}

QString imageHex(const MemoryImage &image, int offset, int bytes)
{
    return image.mid(2 * offset, 2 * bytes);
}
