#pragma once

#include "memory_image.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ProgramState;

/// The radio-wide settings: where each one lives in the memory image, how it is coded there, which
/// values the radio gives back, and where the program keeps it. The decoder, the encoder and the
/// command-line tool's configuration files all work from these tables, so a range is written once.
namespace RadioSettings {

/// Where the configuration file of the command-line tool puts a setting.
enum class Group {
    Main,     ///< top level, before the channels: the band and the main window's function settings
    Options,  ///< "OptionSettings"
    Dtmf,     ///< "DtmfSettings"
    Stores,   ///< top level, after everything else
    Embedded, ///< "EmbeddedInfo"
    DtmfMemories, ///< "DtmfMemories", an array
};

/// How a number is held in the image.
enum class Coding {
    Byte,            ///< the value itself
    PositionPlusOne, ///< a list position plus one; 0 stands for no selection (-1)
    TensOfMs,        ///< milliseconds in units of 10 ms
    AsciiDigit,      ///< 0 as 0x00 (0xFF also reads as 0), 1..9 as the ASCII digit
    NoneAsFF,        ///< position 0 (none) as 0xFF, which reads back as 0
    Bit0,            ///< bit 0; the other bits are written as 1 and never read
    Word,            ///< 16 bits, low byte first; the program keeps the number as typed text
    BandCode,        ///< the band's code, here and again at 0x33C
};

/// A setting held as a number.
struct Setting
{
    const char *key; ///< its name, also its key in configuration files
    Group group;
    int offset;
    Coding coding;
    /// The values the decoder takes, as the program keeps them; a byte that gives any other value
    /// leaves the setting as it was.
    int low;
    int high;
    /// The value as the encoder writes it.
    int (*value)(const ProgramState &);
    void (*setValue)(ProgramState &, int);
    /// The `OptionSettings` entry that holds it, 0 for a setting kept elsewhere.
    int optionEntry;
};

/// How a text is held in the image: one byte per character, 0xFF past its end.
enum class TextCoding {
    EveryByte, ///< every byte is read as a character, 0xFF as U+00FF
    SkipFF,    ///< 0xFF bytes are skipped wherever they stand
    DtmfDigits ///< as SkipFF, and the digit "0" is stored as 0x3A
};

/// A setting held as text.
struct TextSetting
{
    const char *key; ///< its name; the DTMF memories share "DtmfMemories"
    Group group;
    int offset;
    int bytes;
    TextCoding coding;
    QString (*text)(const ProgramState &);
    void (*setText)(ProgramState &, const QString &);
};

/// Every numeric setting, in the order configuration files list them within their group.
const QList<Setting> &settings();
/// Every text setting: the ID, BOT and EOT codes, the eight DTMF memories, the embedded lines.
const QList<TextSetting> &textSettings();
/// The setting called `key`, or nothing.
const Setting *setting(const char *key);

/// The value the setting's byte (or bytes) in `image` stand for, when the program takes it.
std::optional<int> decodedValue(const Setting &setting, const MemoryImage &image);
/// Takes the setting's byte (or bytes) from `image` when the radio's value is valid.
void decode(const Setting &setting, const MemoryImage &image, ProgramState &state);
/// What a radio's `image` holds that the decoder left behind and that `written`, the image the
/// program would write after decoding it, replaces: the names of the settings whose radio value
/// is out of the program's range, and "ScanAdd N" for an empty channel N in the scan list.
QStringList replacedByWrite(const MemoryImage &image, const MemoryImage &written);
/// Writes the setting's byte (or bytes) into `bytes`, the image under construction.
void encode(const Setting &setting, const ProgramState &state, QByteArray &bytes);
/// The text of `setting` as `image` holds it.
QString decodeText(const TextSetting &setting, const MemoryImage &image);
/// Writes the text of `setting` into `bytes`.
void encodeText(const TextSetting &setting, const ProgramState &state, QByteArray &bytes);

/// The values of `setting` that the radio gives back as they were given: "0..3", or
/// "0, or 100..1000 in steps of 10".
QString acceptedValues(const Setting &setting);
/// Why `value` cannot be given to the radio as the value of `setting` and read back as the same
/// value, naming the values that can; nothing when it can.
std::optional<QString> valueProblem(const Setting &setting, int value);
/// The same for the typed text of a `Word` setting (a whole number of seconds, or "").
std::optional<QString> wordTextProblem(const Setting &setting, const QString &text);
/// Why `text` does not fit `setting`, or nothing.
std::optional<QString> textProblem(const TextSetting &setting, const QString &text);

/// Why a frequency text of the channel table or the test frequencies would not come back from
/// the radio as it stands ("" is no frequency and always fits), or nothing.
std::optional<QString> frequencyProblem(const QString &text);
/// Why a tone text would not come back from the radio as it stands, or nothing. The empty text
/// and `offText` stand for no tone.
std::optional<QString> toneProblem(const QString &text, const QString &offText);

} // namespace RadioSettings
