#pragma once

#include <QByteArray>
#include <QString>

/// A `MemoryImage` is the radio memory as text: two upper-case hexadecimal digits per byte, first
/// byte first. Bytes exist only at the edges (files, the wire); the codec works on the text.
using MemoryImage = QString;

/// The image of raw bytes.
MemoryImage imageFromBytes(const QByteArray &bytes);
/// The raw bytes of an image; characters that are not hexadecimal digits count as 0.
QByteArray bytesFromImage(const MemoryImage &image);

/// True when `image` is whole bytes of upper-case hexadecimal digits, at least `minimumBytes`.
bool isWellFormedImage(const MemoryImage &image, int minimumBytes);

/// The byte at `offset`, as the number its two hexadecimal digits give (-1 past the end).
int imageByte(const MemoryImage &image, int offset);
/// The two hexadecimal digits of the byte at `offset`.
QString imageHex(const MemoryImage &image, int offset, int bytes = 1);
