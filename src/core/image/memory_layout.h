#pragma once

// Where each setting lives in the radio's memory image. Image offset k holds radio address
// k + 0x10. Multi-byte numbers are little-endian; 0xFF in a text field means no character.

namespace Layout {

inline constexpr int EncodedBytes = 848; ///< what the encoder produces (0x000..0x34F)
inline constexpr int DecodedBytes = 816; ///< what the decoder reads (0x000..0x32F)
inline constexpr int RadioBytes = 1024;  ///< what a read session delivers
inline constexpr int RadioAddressOffset = 0x10;

// Channel records: 16 of 16 bytes.
inline constexpr int Channels = 0x000;
inline constexpr int ChannelRecordBytes = 16;
inline constexpr int RecordRxFrequency = 0; ///< 4 bytes BCD, 10 Hz units
inline constexpr int RecordTxFrequency = 4; ///< 4 bytes BCD
inline constexpr int RecordRxTone = 8;      ///< 2 bytes tone code
inline constexpr int RecordTxTone = 10;     ///< 2 bytes tone code
inline constexpr int RecordFlagsA = 12;     ///< bit 3 busy lockout
inline constexpr int RecordFlagsB = 13;     ///< bit 5 power, bit 4 bandwidth

// DTMF settings, one byte each.
inline constexpr int DtmfRate = 0x100;
inline constexpr int DtmfFirstDigitTime = 0x101;
inline constexpr int DtmfFirstDigitDelay = 0x102; ///< units of 10 ms
inline constexpr int DtmfStarHashTone = 0x103;
inline constexpr int DtmfDKey = 0x104;
inline constexpr int DtmfSideTone = 0x105;
inline constexpr int DtmfGroupCode = 0x106; ///< 0x00, or the ASCII digit 1..6
inline constexpr int DtmfAutoResetTime = 0x107;

inline constexpr int KeyPf1 = 0x10D;
inline constexpr int KeyPf2 = 0x10E;
inline constexpr int IdCode = 0x110; ///< 10 ASCII bytes
inline constexpr int IdCodeBytes = 10;

// Function and VOX settings, one byte each.
inline constexpr int VoicePrompt = 0x11F;
inline constexpr int TxTimeout = 0x120; ///< list position + 1; 0 = none
inline constexpr int TimeoutPreAlert = 0x121;
inline constexpr int PttIdMode = 0x122;
inline constexpr int SquelchLevel = 0x124;
inline constexpr int BatterySave = 0x125;
inline constexpr int Beep = 0x126;
inline constexpr int VoxCancel = 0x127;
inline constexpr int VoxInhibitOnRx = 0x128;
inline constexpr int VoxFunction = 0x129;
inline constexpr int VoxGain = 0x12A;
inline constexpr int VoxDelay = 0x12B;
inline constexpr int VoxTone = 0x12C;
inline constexpr int RogerBeep = 0x12E; ///< bit 0

inline constexpr int BotCode = 0x130; ///< 16 ASCII bytes
inline constexpr int EotCode = 0x140; ///< 16 ASCII bytes
inline constexpr int SignalCodeBytes = 16;

// Scan settings.
inline constexpr int PriorityMode = 0x150;
inline constexpr int PriorityChannel = 0x151;
inline constexpr int RetraceTimeA = 0x152; ///< 0xFF for none
inline constexpr int RetraceTimeB = 0x153;
inline constexpr int ReturnChannel = 0x154;
inline constexpr int ScanRxResumeDelay = 0x155; ///< 16-bit seconds
inline constexpr int ScanTxResumeDelay = 0x157; ///< 16-bit seconds
inline constexpr int ScanMembership = 0x16E;    ///< 2 bytes, channel n at bit n - 1

inline constexpr int PowerHighLevel = 0x173;
inline constexpr int PowerLowLevel = 0x178;

inline constexpr int ModelTag = 0x1A8; ///< "QZR81"
inline constexpr int BandCode = 0x1AD;
inline constexpr int Password = 0x1B0;     ///< 16 bytes, always 0xFF
inline constexpr int DtmfMemories = 0x1F0; ///< 8 memories of 16 bytes
inline constexpr int DtmfMemoryBytes = 16;
inline constexpr int TestFrequencies = 0x270; ///< 16 rows of 8 bytes
inline constexpr int EmbeddedLine1 = 0x2F0;   ///< 32 bytes
inline constexpr int EmbeddedLine2 = 0x310;   ///< 32 bytes
inline constexpr int EmbeddedLineBytes = 32;
inline constexpr int ModelString = 0x330; ///< "QZR-810"
inline constexpr int BandCodeAgain = 0x33C;
inline constexpr int TailCode = 0x340; ///< "60905626", then eight 0x88

/// The digit "0" of a DTMF memory is stored as 0x3A.
inline constexpr int DtmfZero = 0x3A;

} // namespace Layout

/// `BandCode` of band list position 0..6, and the position of a code (-1 when unknown).
int bandCode(int position);
int bandFromCode(int code);
