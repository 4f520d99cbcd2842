#pragma once

#include "image/channel_file.h"
#include "image/memory_image.h"
#include "image/memory_layout.h"

#include <QByteArray>
#include <QFile>

#include <initializer_list>
#include <utility>

/// An image of 848 bytes 0xFF with the given bytes set: offset, then the bytes as hex digits.
inline MemoryImage imageWith(std::initializer_list<std::pair<int, QString>> bytes)
{
    MemoryImage image(2 * Layout::EncodedBytes, QLatin1Char('F'));
    for (const auto &[offset, hex] : bytes)
        image.replace(2 * offset, hex.size(), hex);
    return image;
}

/// The radio memory of the fixture file two_channels.DAT (its bytes after the tag).
inline QByteArray fixtureMemory()
{
    QFile file(QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().mid(ChannelFile::TagBytes);
}
