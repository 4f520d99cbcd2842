#pragma once

#include "memory_image.h"

struct ProgramState;

/// Spreads a memory image over the program's state: the channel table and its codes, the band
/// and the function settings of the main window, and the stores. It changes nothing else: what
/// the windows show of it is brought up to date afterwards, from the state.
///
/// A settings byte outside its valid range leaves that setting as it was; channel, tone and
/// frequency fields are taken as they come. A band code found in the image is taken without the
/// clear-channels question, and `CalibrationUnlocked` is cleared. Offsets beyond 0x32F are not
/// read. An image shorter than 816 bytes or not made of upper-case hexadecimal digits is refused:
/// the function returns false and changes nothing.
bool DecodeMemoryImage(const MemoryImage &image, ProgramState &state);

/// The grid text of a 4-byte frequency code at `offset`: nine characters, the point fourth
/// ("446.00625"); nibbles above 9 come out as letters.
QString frequencyText(const MemoryImage &image, int offset);

/// The grid text of a tone code other than 0xFFFF: "D023N", "D754I" or a CTCSS value "88.5".
QString toneText(int code);
