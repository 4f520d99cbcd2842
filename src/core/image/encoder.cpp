#include "encoder.h"

#include "hex_helpers.h"
#include "memory_layout.h"

#include "app/frequency.h"
#include "app/program_state.h"
#include "lang/captions.h"

#include <cmath>

namespace {

QString ff(int bytes)
{
    return QString(2 * bytes, QLatin1Char('F'));
}

QString byteHex(int value)
{
    return ToHex2(value & 0xFF);
}

QString wordHex(int value)
{
    const QString hex = ToHex4(qint16(quint16(value)));
    return hex.mid(2, 2) + hex.left(2);
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
}

// One byte per character; a character that needs more than one byte becomes "?" so that the
// field keeps its width.
QString characterHex(QChar c)
{
    return ToHex2(c.unicode() <= 0xFF ? c.unicode() : '?');
}

QString textField(const QString &text, int bytes)
{
    QString hex;
    for (int i = 0; i < bytes; ++i)
        hex += i < text.size() ? characterHex(text[i]) : QStringLiteral("FF");
    return hex;
}

// The number a text begins with, as a decimal reader would take it ("12 s" gives 12, "" 0).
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
        if (text[i].isDigit() && text[i].unicode() <= '9')
            number += text[i];
        else if (text[i] == QLatin1Char('.') && !point)
            point = true, number += text[i];
        else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

QString scanDelay(const QString &text)
{
    // The radio takes 0..300 s; anything beyond the signed 16-bit range is clamped into it.
    const double rounded = std::round(leadingNumber(text));
    const int value = int(qBound(-32768.0, rounded, 32767.0));
    return wordHex(value);
}

QString channelRecord(const ChannelTable &table, int channel, const ChoiceLists &lists)
{
    auto cell = [&](int column) { return table.textMatrix(channel, column); };
    QString record = frequencyCode(cell(Column::RxFrequency)) +
                     frequencyCode(cell(Column::TxFrequency)) + toneCode(cell(Column::RxTone)) +
                     toneCode(cell(Column::TxTone));
    // A flag cell showing entry 0 writes 0; an empty one counts as carrier, high power and wide.
    auto bit = [&](int column) {
        return QLatin1Char(cell(column) == lists.entry(column, 0) ? '0' : '1');
    };
    record += BitsToHex(QStringLiteral("1111") + bit(Column::BusyLockout) + QStringLiteral("000"));
    record += BitsToHex(QStringLiteral("11") + bit(Column::Power) + bit(Column::Bandwidth) +
                        QStringLiteral("0000"));
    record += BitsToHex(QStringLiteral("11111100")) + QStringLiteral("FF");
    return record;
}

QString scanMembership(const ChannelTable &table, const ChoiceLists &lists, int first)
{
    QString bits;
    for (int channel = first + 7; channel >= first; --channel) {
        const QString cell = table.textMatrix(channel, Column::ScanAdd);
        bits += QLatin1Char(cell.isEmpty() || cell == lists.entry(Column::ScanAdd, 0) ? '0' : '1');
    }
    return BitsToHex(bits);
}

} // namespace

QString frequencyCode(const QString &text)
{
    if (text.isEmpty())
        return ff(4);
    QString s = text;
    // The grid's form: nine characters, the point fourth, the digits as they stand (a radio may
    // hold nibbles above 9, which read as letters and are written back as the same nibbles).
    bool gridForm = s.size() == 9 && s[3] == QLatin1Char('.');
    for (qsizetype i = 0; gridForm && i < 9; ++i)
        gridForm = i == 3 || isHexDigit(s[i]);
    if (!gridForm) {
        // Any other number is written in that form if it fits; anything else as no frequency.
        const std::optional<FrequencyUnits> units = parseFrequency(text);
        if (!units || *units >= 1000 * UnitsPerMHz)
            return ff(4);
        s = formatFrequency(*units).rightJustified(9, QLatin1Char('0'));
    }
    return s.mid(7, 2) + s.mid(5, 2) + s.mid(2, 1) + s.mid(4, 1) + s.mid(0, 2);
}

QString toneCode(const QString &text)
{
    if (!ChannelTable::isToneText(text))
        return ff(2); // no tone, in whatever language the text is
    if (text.front() == QLatin1Char('D')) {
        const QChar polarity =
            text.back() == QLatin1Char('N') ? QLatin1Char('2') : QLatin1Char('A');
        const QString digits = text.mid(1, text.size() - 2);
        auto octal = [&digits](int i) {
            return digits[i].isDigit() && digits[i].unicode() <= '9' ? digits[i].unicode() - '0'
                                                                     : 0;
        };
        if (digits.size() < 3) {
            // Fewer than three digits come only from a radio whose code had bit 11 clear; write
            // the same value back.
            int code = 0;
            for (qsizetype i = 0; i < digits.size(); ++i)
                code = code * 8 + octal(int(i));
            const QString hex = QStringLiteral("%1").arg(code, 3, 16, QLatin1Char('0')).toUpper();
            return hex.mid(1, 2) + polarity + hex.left(1);
        }
        const int code = 64 * octal(0) + 8 * octal(1) + octal(2);
        QString bits = HexToBits(ToHex2(code));
        bits = bits.size() > 9 ? bits.right(9) : bits.rightJustified(9, QLatin1Char('0'));
        const QString hex = BitsToHex(QStringLiteral("100") + bits);
        return hex.mid(1, 2) + polarity + hex.left(1);
    }
    // CTCSS in tenths of a hertz, little-endian.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qint64 tenths = text.left(point).toLongLong() * 10 + (text.back().unicode() - '0');
    if (tenths > 0xFFFF)
        return ff(2);
    return wordHex(int(tenths));
}

MemoryImage EncodeMemoryImage(const ProgramState &state)
{
    const ChoiceLists lists = choiceLists(state.LanguageMode);
    const ChannelTable &table = state.channels;
    const Stores &stores = state.stores;
    const OptionSettings &options = stores.options;
    const DtmfSettings &dtmf = stores.dtmf;
    MemoryImage image;
    image.reserve(2 * Layout::EncodedBytes);

    for (int channel = 1; channel <= ChannelTable::Channels; ++channel)
        image += channelRecord(table, channel, lists);

    image += byteHex(dtmf.DtmfRate) + byteHex(dtmf.DtmfFirstDigitTime) +
             byteHex(dtmf.DtmfFirstDigitDelay / 10) + byteHex(dtmf.DtmfStarHashTone) +
             byteHex(dtmf.DtmfDKey) + byteHex(dtmf.DtmfSideTone);
    image += dtmf.DtmfGroupCode == 0
                 ? QStringLiteral("00")
                 : ToHex2(QString::number(dtmf.DtmfGroupCode).front().unicode());
    image += byteHex(dtmf.DtmfAutoResetTime);
    image += ff(5);
    image += byteHex(stores.KeyPf1) + byteHex(stores.KeyPf2) + ff(1);
    image += textField(options.entry(OptionEntry::IdCode), Layout::IdCodeBytes);
    image += ff(5);

    const FunctionSettings &functions = state.functions;
    image += byteHex(functions[FunctionSetting::VoicePrompt]);
    image += byteHex(functions[FunctionSetting::TxTimeout] + 1);
    image += byteHex(functions[FunctionSetting::TimeoutPreAlert]);
    image += byteHex(options.position(OptionEntry::PttIdMode)) + QStringLiteral("00");
    image += byteHex(functions[FunctionSetting::SquelchLevel]) +
             byteHex(functions[FunctionSetting::BatterySave]) +
             byteHex(functions[FunctionSetting::Beep]);
    for (int entry : {OptionEntry::VoxCancel, OptionEntry::VoxInhibitOnRx, OptionEntry::VoxFunction,
                      OptionEntry::VoxGain, OptionEntry::VoxDelay, OptionEntry::VoxTone})
        image += byteHex(options.position(entry));
    image += ff(1);
    image += BitsToHex(QStringLiteral("1111111") +
                       QLatin1Char(options.position(OptionEntry::RogerBeep) & 1 ? '1' : '0'));
    image += ff(1);

    image += textField(options.entry(OptionEntry::BotCode), Layout::SignalCodeBytes);
    image += textField(options.entry(OptionEntry::EotCode), Layout::SignalCodeBytes);

    image += byteHex(options.position(OptionEntry::PriorityMode)) +
             byteHex(options.position(OptionEntry::PriorityChannel));
    for (int entry : {OptionEntry::RetraceTimeA, OptionEntry::RetraceTimeB}) {
        const int position = options.position(entry);
        image += position == 0 ? ff(1) : byteHex(position);
    }
    image += byteHex(options.position(OptionEntry::ReturnChannel));
    image += scanDelay(options.entry(OptionEntry::ScanRxResumeDelay));
    image += scanDelay(options.entry(OptionEntry::ScanTxResumeDelay));
    image += ff(21);
    image += scanMembership(table, lists, 1) + scanMembership(table, lists, 9);

    image += ff(3) + byteHex(stores.PowerHighLevel) + ff(4) + byteHex(stores.PowerLowLevel);
    image += ff(47);
    const QString band = byteHex(bandCode(state.band.Band));
    image += QStringLiteral("515A523831") + band + QStringLiteral("F8FF");
    image += ff(16); // the communication password: the program never sets one
    image += ff(48);

    for (const QString &memory : stores.dtmfMemories) {
        for (int i = 0; i < Layout::DtmfMemoryBytes; ++i) {
            if (i >= memory.size())
                image += ff(1);
            else if (memory[i] == QLatin1Char('0'))
                image += byteHex(Layout::DtmfZero);
            else
                image += characterHex(memory[i]);
        }
    }
    for (const TestFrequency &pair : stores.testFrequencies)
        image += frequencyCode(pair.TestRxFrequency) + frequencyCode(pair.TestTxFrequency);
    image += textField(stores.embedded.EmbeddedLine1, Layout::EmbeddedLineBytes);
    image += textField(stores.embedded.EmbeddedLine2, Layout::EmbeddedLineBytes);

    image += QStringLiteral("515A522D383130") + ff(5) + band + QStringLiteral("FFFFFF") +
             QStringLiteral("3630393035363236") + QString(16, QLatin1Char('8'));
    return image;
}
