// libFuzzer target: a channel data file is opened, decoded into a fresh program, encoded, and
// the result decoded and encoded once more. No input may crash, read out of bounds or give an
// image of another length, and the second encoding must equal the first: whatever the decoder
// makes of a file, the encoder writes it back the same way every time.

#include "app/program.h"
#include "image/channel_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

MemoryImage decodeAndEncode(const MemoryImage &image, bool &decoded)
{
    Program program;
    program.startUp(0, 1);
    decoded = program.decode(image);
    return program.encode();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ChannelFile::ReadResult file = ChannelFile::parse(bytes);
    if (file.status != ChannelFile::ReadResult::Ok)
        return 0;
    bool decoded = false;
    const MemoryImage once = decodeAndEncode(file.image, decoded);
    if (!decoded || once.size() != 1696)
        std::abort();
    const MemoryImage twice = decodeAndEncode(once, decoded);
    if (!decoded || twice != once) {
        for (int offset = 0; 2 * offset < once.size(); ++offset) {
            if (imageHex(once, offset) != imageHex(twice, offset))
                std::fprintf(stderr, "offset 0x%03X: %s then %s\n", unsigned(offset),
                             qPrintable(imageHex(once, offset)),
                             qPrintable(imageHex(twice, offset)));
        }
        std::abort();
    }
    return 0;
}
