/*
 * Binds each numeric and text setting to its place in the memory image and to a getter and setter
 * on ProgramState, and converts between the two. Each row carries an image offset, a coding and,
 * for numbers, an accepted range. decode writes the state only when the decoded result lies in
 * that range. encode writes into a byte buffer that must already span every offset it touches. The
 * validators send a value through encode and then decode on fresh states, so a value passes only
 * when it comes back unchanged. Both tables are built once on first use, so pointers into them
 * stay valid.
 */
#include "radio_settings.h"

#include "decoder.h"
#include "encoder.h"
#include "memory_layout.h"

#include "state/file_access.h"
#include "state/frequency.h"
#include "state/program_state.h"

#include <QRegularExpression>
#include <cmath>

namespace RadioSettings {

namespace {

// Accessor pairs are stamped out per template argument so each table row can hold plain function
// pointers to its own field of ProgramState.
template<int Id> int functionValue(const ProgramState &state)
{
    return state.functions[Id];
}
template<int Id> void setFunctionValue(ProgramState &state, int value)
{
    state.functions[Id] = value;
}
template<int Entry> int optionValue(const ProgramState &state)
{
    return state.stores.options.position(Entry);
}
template<int Entry> void setOptionValue(ProgramState &state, int value)
{
    state.stores.options.setPosition(Entry, value);
}
template<int DtmfSettings::*Member> int dtmfValue(const ProgramState &state)
{
    return state.stores.dtmf.*Member;
}
template<int DtmfSettings::*Member> void setDtmfValue(ProgramState &state, int value)
{
    state.stores.dtmf.*Member = value;
}
template<int Stores::*Member> int storeValue(const ProgramState &state)
{
    return state.stores.*Member;
}
template<int Stores::*Member> void setStoreValue(ProgramState &state, int value)
{
    state.stores.*Member = value;
}

// The number a typed text begins with, as a decimal reader takes it ("12 s" gives 12, "" 0).
double leadingNumber(const QString &text)
{
    QString number;
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        // The check against '9' keeps only ASCII digits, because QChar::isDigit is also true for
        // decimal digits of other scripts; example: "  -3.5 s" collects "-3.5".
        if (text[i].isDigit() && text[i].unicode() <= '9')
            number += text[i];
        else if (text[i] == QLatin1Char('.') && !point)
            point = true, number += text[i];
        else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A text with no digits leaves "", "+" or "." to parse, which fails and gives 0.
    return ok ? value : 0.0;
}

// A resume delay as the encoder writes it: the typed number rounded, clamped to 16 bits.
template<int Entry> int delayValue(const ProgramState &state)
{
    // Example: "12.6 s" rounds to 13, and "99999" is clamped to 32767; the 0..300 range is checked
    // later, by decodedValue and the validators.
    const double rounded = std::round(leadingNumber(state.stores.options.entry(Entry)));
    return int(qBound(-32768.0, rounded, 32767.0));
}
template<int Entry> void setDelayValue(ProgramState &state, int value)
{
    // The number replaces whatever text the entry held, so a decoded delay of 30 becomes the entry
    // "30".
    state.stores.options.setEntry(Entry, QString::number(value));
}

int bandValue(const ProgramState &state)
{
    return state.band.Band;
}
void setBandValue(ProgramState &state, int value)
{
    state.band.adopt(value);
}

template<int OptionEntryNumber> QString optionText(const ProgramState &state)
{
    return state.stores.options.entry(OptionEntryNumber);
}
template<int OptionEntryNumber> void setOptionText(ProgramState &state, const QString &text)
{
    state.stores.options.setEntry(OptionEntryNumber, text);
}
template<int Memory> QString memoryText(const ProgramState &state)
{
    return state.stores.dtmfMemories[Memory];
}
template<int Memory> void setMemoryText(ProgramState &state, const QString &text)
{
    state.stores.dtmfMemories[Memory] = text;
}
template<QString EmbeddedInfo::*Line> QString lineText(const ProgramState &state)
{
    return state.stores.embedded.*Line;
}
template<QString EmbeddedInfo::*Line> void setLineText(ProgramState &state, const QString &text)
{
    state.stores.embedded.*Line = text;
}

template<int Id> Setting function(const char *key, int offset, Coding coding, int low, int high)
{
    // The final 0 is the entry number, which only option rows and the resume delay rows fill in.
    return {key, Group::Main, offset, coding, low, high, functionValue<Id>, setFunctionValue<Id>,
            0};
}
template<int Entry>
Setting option(const char *key, int offset, int high, Coding coding = Coding::Byte)
{
    return {
        key,  Group::Options, offset, coding, 0, high, optionValue<Entry>, setOptionValue<Entry>,
        Entry};
}
template<int DtmfSettings::*Member>
Setting dtmf(const char *key, int offset, int low, int high, Coding coding = Coding::Byte)
{
    return {key, Group::Dtmf, offset, coding, low, high, dtmfValue<Member>, setDtmfValue<Member>,
            0};
}
template<int Stores::*Member> Setting store(const char *key, int offset, int high)
{
    return {key,
            Group::Stores,
            offset,
            Coding::Byte,
            0,
            high,
            storeValue<Member>,
            setStoreValue<Member>,
            0};
}
template<int Memory> TextSetting memory()
{
    // Memory n starts 16 bytes after memory n - 1, so memory 2 is at 0x1F0 + 32 = 0x210; all eight
    // share one key and differ only by offset and accessor.
    return {"DtmfMemories",
            Group::DtmfMemories,
            Layout::DtmfMemories + Layout::DtmfMemoryBytes * Memory,
            Layout::DtmfMemoryBytes,
            TextCoding::DtmfDigits,
            memoryText<Memory>,
            setMemoryText<Memory>};
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + FileAccess::shortened(text) + QLatin1Char('"');
}

} // namespace

const QList<Setting> &settings()
{
    using namespace OptionEntry;
    using F = FunctionSetting::Id;
    // Each row gives key, group, offset, coding, accepted low..high, getter, setter and entry
    // number. TxTimeout accepts -1 because its byte 0 decodes to -1. The two resume delays are
    // Word rows over option entries kept as text, so they use the delay accessors rather than
    // option().
    static const QList<Setting> table = {
        {"Band", Group::Main, Layout::BandCode, Coding::BandCode, 0, BandCount - 1, bandValue,
         setBandValue, 0},
        function<F::VoicePrompt>("VoicePrompt", Layout::VoicePrompt, Coding::Byte, 0, 2),
        function<F::TxTimeout>("TxTimeout", Layout::TxTimeout, Coding::PositionPlusOne, -1, 39),
        function<F::TimeoutPreAlert>("TimeoutPreAlert", Layout::TimeoutPreAlert, Coding::Byte, 0,
                                     10),
        function<F::SquelchLevel>("SquelchLevel", Layout::SquelchLevel, Coding::Byte, 0, 9),
        function<F::BatterySave>("BatterySave", Layout::BatterySave, Coding::Byte, 0, 1),
        function<F::Beep>("Beep", Layout::Beep, Coding::Byte, 0, 1),

        option<PttIdMode>("PttIdMode", Layout::PttIdMode, 2),
        option<VoxFunction>("VoxFunction", Layout::VoxFunction, 1),
        option<VoxGain>("VoxGain", Layout::VoxGain, 10),
        option<VoxDelay>("VoxDelay", Layout::VoxDelay, 5),
        option<VoxTone>("VoxTone", Layout::VoxTone, 1),
        option<RogerBeep>("RogerBeep", Layout::RogerBeep, 1, Coding::Bit0),
        option<PriorityMode>("PriorityMode", Layout::PriorityMode, 2),
        option<PriorityChannel>("PriorityChannel", Layout::PriorityChannel, 15),
        option<RetraceTimeA>("RetraceTimeA", Layout::RetraceTimeA, 91, Coding::NoneAsFF),
        option<RetraceTimeB>("RetraceTimeB", Layout::RetraceTimeB, 91, Coding::NoneAsFF),
        option<ReturnChannel>("ReturnChannel", Layout::ReturnChannel, 3),
        option<VoxCancel>("VoxCancel", Layout::VoxCancel, 1),
        option<VoxInhibitOnRx>("VoxInhibitOnRx", Layout::VoxInhibitOnRx, 1),
        {"ScanRxResumeDelay", Group::Options, Layout::ScanRxResumeDelay, Coding::Word, 0, 300,
         delayValue<ScanRxResumeDelay>, setDelayValue<ScanRxResumeDelay>, ScanRxResumeDelay},
        {"ScanTxResumeDelay", Group::Options, Layout::ScanTxResumeDelay, Coding::Word, 0, 300,
         delayValue<ScanTxResumeDelay>, setDelayValue<ScanTxResumeDelay>, ScanTxResumeDelay},

        dtmf<&DtmfSettings::DtmfRate>("DtmfRate", Layout::DtmfRate, 0, 3),
        dtmf<&DtmfSettings::DtmfFirstDigitTime>("DtmfFirstDigitTime", Layout::DtmfFirstDigitTime, 0,
                                                3),
        dtmf<&DtmfSettings::DtmfFirstDigitDelay>("DtmfFirstDigitDelay", Layout::DtmfFirstDigitDelay,
                                                 100, 1000, Coding::TensOfMs),
        dtmf<&DtmfSettings::DtmfStarHashTone>("DtmfStarHashTone", Layout::DtmfStarHashTone, 0, 3),
        dtmf<&DtmfSettings::DtmfDKey>("DtmfDKey", Layout::DtmfDKey, 0, 16),
        dtmf<&DtmfSettings::DtmfSideTone>("DtmfSideTone", Layout::DtmfSideTone, 0, 1),
        dtmf<&DtmfSettings::DtmfGroupCode>("DtmfGroupCode", Layout::DtmfGroupCode, 0, 9,
                                           Coding::AsciiDigit),
        dtmf<&DtmfSettings::DtmfAutoResetTime>("DtmfAutoResetTime", Layout::DtmfAutoResetTime, 0,
                                               15),

        store<&Stores::KeyPf1>("KeyPf1", Layout::KeyPf1, 11),
        store<&Stores::KeyPf2>("KeyPf2", Layout::KeyPf2, 11),
        store<&Stores::PowerHighLevel>("PowerHighLevel", Layout::PowerHighLevel, 255),
        store<&Stores::PowerLowLevel>("PowerLowLevel", Layout::PowerLowLevel, 255),
    };
    return table;
}

const QList<TextSetting> &textSettings()
{
    using namespace OptionEntry;
    // IdCode keeps every byte, 0xFF included. The signal codes and embedded lines drop 0xFF bytes.
    // DTMF memories also map 0x3A to "0".
    static const QList<TextSetting> table = {
        {"IdCode", Group::Options, Layout::IdCode, Layout::IdCodeBytes, TextCoding::EveryByte,
         optionText<IdCode>, setOptionText<IdCode>},
        {"BotCode", Group::Options, Layout::BotCode, Layout::SignalCodeBytes, TextCoding::SkipFF,
         optionText<BotCode>, setOptionText<BotCode>},
        {"EotCode", Group::Options, Layout::EotCode, Layout::SignalCodeBytes, TextCoding::SkipFF,
         optionText<EotCode>, setOptionText<EotCode>},
        memory<0>(),
        memory<1>(),
        memory<2>(),
        memory<3>(),
        memory<4>(),
        memory<5>(),
        memory<6>(),
        memory<7>(),
        {"EmbeddedLine1", Group::Embedded, Layout::EmbeddedLine1, Layout::EmbeddedLineBytes,
         TextCoding::SkipFF, lineText<&EmbeddedInfo::EmbeddedLine1>,
         setLineText<&EmbeddedInfo::EmbeddedLine1>},
        {"EmbeddedLine2", Group::Embedded, Layout::EmbeddedLine2, Layout::EmbeddedLineBytes,
         TextCoding::SkipFF, lineText<&EmbeddedInfo::EmbeddedLine2>,
         setLineText<&EmbeddedInfo::EmbeddedLine2>},
    };
    return table;
}

const Setting *setting(const char *key)
{
    // Linear search by key; the first row with the key wins, and an unknown key gives nullptr.
    for (const Setting &candidate : settings()) {
        if (qstrcmp(candidate.key, key) == 0)
            return &candidate;
    }
    return nullptr;
}

std::optional<int> decodedValue(const Setting &setting, const MemoryImage &image)
{
    // Word reads a second byte at offset + 1; BandCode reads only the first of the two band
    // copies.
    const int byte = imageByte(image, setting.offset);
    std::optional<int> value;
    switch (setting.coding) {
    case Coding::Byte:
        value = byte;
        break;
    case Coding::PositionPlusOne:
        // Example: a TxTimeout byte of 0 gives -1, meaning none, and 5 gives 4.
        value = byte - 1;
        break;
    case Coding::TensOfMs:
        // Example: byte 30 gives 300 ms; the range 100..1000 admits only bytes 10..100.
        value = 10 * byte;
        break;
    case Coding::AsciiDigit:
        // 0x00 and 0xFF both mean 0, and '3' (0x33) gives 3. Any other byte leaves no value, so
        // the setting is not decoded.
        if (byte == 0x00 || byte == 0xFF)
            value = 0;
        else if (byte >= '0' && byte <= '9')
            value = byte - '0';
        break;
    case Coding::NoneAsFF:
        // 0xFF means 0 (none); every other byte passes through unchanged and must then lie within
        // 0..high.
        value = byte == 0xFF ? 0 : byte;
        break;
    case Coding::Bit0:
        // Only bit 0 counts; the other seven bits are ignored, and encode writes them as 1.
        value = byte & 1;
        break;
    case Coding::Word:
        // Little-endian: bytes 2C 01 give 0x012C = 300.
        value = byte | imageByte(image, setting.offset + 1) << 8;
        break;
    case Coding::BandCode:
        // An unlisted code gives -1, which is below low 0 and so is rejected.
        value = bandFromCode(byte);
        break;
    }
    // A missing or out-of-range value gives nullopt, so decode leaves the state's current value in
    // place.
    if (value && *value >= setting.low && *value <= setting.high)
        return value;
    return std::nullopt;
}

void decode(const Setting &setting, const MemoryImage &image, ProgramState &state)
{
    if (const std::optional<int> value = decodedValue(setting, image))
        setting.setValue(state, *value);
}

QStringList replacedByWrite(const MemoryImage &image, const MemoryImage &written)
{
    QStringList names;
    for (const Setting &setting : settings()) {
        // Word rows compare both bytes, other rows one; the second band copy at BandCodeAgain is
        // not compared here.
        const int bytes = setting.coding == Coding::Word ? 2 : 1;
        // Only settings the decoder rejects are listed, and only when a write would change their
        // bytes.
        if (!decodedValue(setting, image) &&
            imageHex(image, setting.offset, bytes) != imageHex(written, setting.offset, bytes))
            names.append(QString::fromLatin1(setting.key));
    }
    // The scan list bit of an empty channel: the grid shows no scan cell for it, and a write
    // clears the bit.
    for (int channel = 1; channel <= 16; ++channel) {
        const int record = Layout::Channels + Layout::ChannelRecordBytes * (channel - 1);
        // A channel is empty when its four receive frequency bytes are all FF.
        const bool empty = imageHex(image, record, 4) == QLatin1String("FFFFFFFF");
        const int offset = Layout::ScanMembership + (channel - 1) / 8;
        // Example: channel 10 uses byte ScanMembership + 1 and bit 1 << 1 = 0x02.
        const int bit = 1 << ((channel - 1) % 8);
        if (empty && (imageByte(image, offset) & bit) != (imageByte(written, offset) & bit))
            names.append(QStringLiteral("ScanAdd %1").arg(channel));
    }
    return names;
}

void encode(const Setting &setting, const ProgramState &state, QByteArray &bytes)
{
    const int value = setting.value(state);
    // Only the low eight bits are stored, so -1 is written as 0xFF; bytes must already cover the
    // offset, and BandCodeAgain too for the band.
    auto put = [&](int offset, int byte) { bytes[offset] = char(byte & 0xFF); };
    switch (setting.coding) {
    case Coding::Byte:
        put(setting.offset, value);
        break;
    case Coding::PositionPlusOne:
        // -1, meaning none, is written as 0.
        put(setting.offset, value + 1);
        break;
    case Coding::TensOfMs:
        // Integer division drops units under 10 ms: 255 is written as 25 and reads back as 250.
        put(setting.offset, value / 10);
        break;
    case Coding::AsciiDigit:
        // Nonzero values are written as the first character of their decimal text: 3 becomes '3'
        // (0x33).
        put(setting.offset, value == 0 ? 0x00 : QString::number(value).front().unicode());
        break;
    case Coding::NoneAsFF:
        put(setting.offset, value == 0 ? 0xFF : value);
        break;
    case Coding::Bit0:
        // Example: 1 is written as 0xFF and 0 as 0xFE.
        put(setting.offset, 0xFE | (value & 1));
        break;
    case Coding::Word:
        put(setting.offset, value);
        // Example: 300 is written as 2C then 01.
        put(setting.offset + 1, value >> 8);
        break;
    case Coding::BandCode:
        put(setting.offset, bandCode(value));
        // Both band copies are written from the same value, so they always agree after encoding.
        put(Layout::BandCodeAgain, bandCode(value));
        break;
    }
}

QString decodeText(const TextSetting &setting, const MemoryImage &image)
{
    // 0xFF bytes are dropped anywhere in the field, not only at its end, unless the coding is
    // EveryByte: FF 41 FF 42 reads as "AB".
    QString text;
    for (int i = 0; i < setting.bytes; ++i) {
        const int byte = imageByte(image, setting.offset + i);
        if (setting.coding == TextCoding::DtmfDigits && byte == Layout::DtmfZero)
            text += QLatin1Char('0');
        else if (byte != 0xFF || setting.coding == TextCoding::EveryByte)
            text += QChar(char16_t(byte));
    }
    return text;
}

void encodeText(const TextSetting &setting, const ProgramState &state, QByteArray &bytes)
{
    const QString text = setting.text(state);
    // The whole field is always written: positions past the text get 0xFF, and characters beyond
    // the field's width are dropped.
    for (int i = 0; i < setting.bytes; ++i) {
        int byte = 0xFF;
        if (i < text.size()) {
            // One byte per character; one that needs more becomes "?" so the field keeps its width.
            const char16_t c = text[i].unicode();
            byte = c <= 0xFF ? c : '?';
            // A typed ":" would also become 0x3A and read back as "0", which is why textProblem
            // refuses ":" in DTMF memories.
            if (setting.coding == TextCoding::DtmfDigits && c == '0')
                byte = Layout::DtmfZero;
        }
        bytes[setting.offset + i] = char(byte);
    }
}

QString acceptedValues(const Setting &setting)
{
    const QString range = QStringLiteral("%1..%2").arg(setting.low).arg(setting.high);
    if (setting.coding != Coding::TensOfMs)
        return range;
    // The radio keeps tens of milliseconds; the start-up value, which no radio holds, stays too.
    return QStringLiteral("%1, or %2 in steps of 10").arg(setting.value(ProgramState())).arg(range);
}

std::optional<QString> valueProblem(const Setting &setting, int value)
{
    // What the radio gives back is what the decoder makes of the encoder's bytes, over the
    // values a fresh program starts with.
    ProgramState sent;
    // The buffer starts as all 0xFF, and only this setting's bytes are encoded into it.
    setting.setValue(sent, value);
    QByteArray bytes(Layout::EncodedBytes, char(0xFF));
    encode(setting, sent, bytes);
    ProgramState back;
    decode(setting, imageFromBytes(bytes), back);
    // Both checks must pass. The second catches a setter that does not keep the value it is given;
    // the first catches any value that does not survive encoding, e.g. DtmfFirstDigitDelay 255
    // comes back as 250.
    if (setting.value(back) == value && setting.value(sent) == value)
        return std::nullopt;
    if (setting.coding == Coding::TensOfMs)
        return QStringLiteral("%1 is not a value the radio keeps (accepted: %2)")
            .arg(value)
            .arg(acceptedValues(setting));
    return QStringLiteral("%1 is out of range %2").arg(value).arg(acceptedValues(setting));
}

std::optional<QString> wordTextProblem(const Setting &setting, const QString &text)
{
    // The radio holds a number, which comes back in plain decimal form; an empty text is what a
    // fresh program holds and is written as 0.
    static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]{0,4})$"));
    // Accepts only plain decimal: no sign, no leading zero, at most five digits, then low..high.
    // Example: "300" passes, while "030" and "301" fail.
    if (text.isEmpty() || (plain.match(text).hasMatch() && text.toInt() >= setting.low &&
                           text.toInt() <= setting.high))
        return std::nullopt;
    return QStringLiteral("%1 is not a whole number of seconds %2..%3 (or \"\" for 0)")
        .arg(quoted(text))
        .arg(setting.low)
        .arg(setting.high);
}

std::optional<QString> textProblem(const TextSetting &setting, const QString &text)
{
    // Characters are single bytes; 0xFF marks the end of a text that the decoder skips, and a
    // DTMF memory keeps its "0" as ":".
    const char16_t highest = setting.coding == TextCoding::EveryByte ? 0xFF : 0xFE;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= highest && !(setting.coding == TextCoding::DtmfDigits && u == ':'))
            continue;
        // Example: "é" reports as U+00E9.
        const QString code = QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
        return QStringLiteral("%1 holds U+%2; only characters U+0000..U+%3%4 fit the radio")
            .arg(quoted(text), code,
                 QStringLiteral("%1").arg(highest, 4, 16, QLatin1Char('0')).toUpper(),
                 setting.coding == TextCoding::DtmfDigits ? QStringLiteral(" other than \":\"")
                                                          : QString());
    }
    // Characters are checked before length, so a text with both faults reports its first bad
    // character.
    if (text.size() > setting.bytes)
        return QStringLiteral("%1 has %2 characters, at most %3 fit the radio")
            .arg(quoted(text))
            .arg(text.size())
            .arg(setting.bytes);
    return std::nullopt;
}

std::optional<QString> frequencyProblem(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // The grid's form: nine characters, the point fourth. A radio may hold nibbles above 9, which
    // show as the letters A to F.
    bool gridForm = text.size() == 9 && text[3] == QLatin1Char('.');
    for (qsizetype i = 0; gridForm && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Example: "435.12500" passes this check, and so does "4A5.12500"; "435,12500" and
        // "43.125000" fail.
        gridForm = i == 3 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    }
    if (!gridForm)
        return QStringLiteral("%1 is not a frequency as the grid shows it (nine characters such "
                              "as \"435.12500\", or \"\")")
            .arg(quoted(text));
    // All nibbles 0xF mean no frequency.
    const QString code = frequencyCode(text);
    // The text must come back unchanged from its code through frequencyText. An all-F code means
    // no frequency and is refused.
    if (code == QLatin1String("FFFFFFFF") || frequencyText(code, 0) != text)
        return QStringLiteral("%1 cannot be stored in the radio").arg(quoted(text));
    return std::nullopt;
}

std::optional<QString> toneProblem(const QString &text, const QString &offText)
{
    if (text.isEmpty() || text == offText)
        return std::nullopt;
    // A tone must come back from the radio's memory as the same text.
    const QString code = toneCode(text);
    // The first two hex digits of the code are the low byte: code "3412" gives 0x1234.
    const int stored = (code.mid(2, 2) + code.left(2)).toInt(nullptr, 16);
    // A tone passes only when it has tone form, is not the 0xFFFF value, and reads back from its
    // stored number as the same text.
    if (!ChannelTable::isToneText(text) || stored == 0xFFFF || toneText(stored) != text)
        return QStringLiteral("%1 is not a tone (CTCSS like \"88.5\", DCS like \"D023N\", or "
                              "\"%2\")")
            .arg(quoted(text), offText);
    return std::nullopt;
}

} // namespace RadioSettings
