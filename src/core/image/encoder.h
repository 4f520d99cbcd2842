#pragma once

#include "memory_image.h"

struct ProgramState;

/// Builds the complete 848-byte memory image (1696 upper-case hexadecimal digits) from the
/// channel table, the band and function settings of the main window and the stores. It reads
/// nothing else and changes nothing, so encoding twice gives the same text.
///
/// Texts the cell editors never produce still give well-formed records of 16 bytes, and a value
/// read from a radio is written back as the same value wherever the encoding can carry it.
MemoryImage EncodeMemoryImage(const ProgramState &state);

/// The 4-byte frequency code of a grid text: "FFFFFFFF" for an empty text.
QString frequencyCode(const QString &text);

/// The 2-byte tone code of a grid text, low byte first: "FFFF" for no tone.
QString toneCode(const QString &text);
