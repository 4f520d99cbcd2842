#include "encoder.h"

#include "hex_helpers.h"
#include "memory_layout.h"

#include "radio_settings.h"

#include "lang/captions.h"
#include "state/frequency.h"
#include "state/program_state.h"

namespace {

QString ff(int bytes)
{
    return QString(2 * bytes, QLatin1Char('F'));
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
    // Filler bytes are 0xFF; every field is written over them at its offset.
    QByteArray bytes(Layout::EncodedBytes, char(0xFF));
    auto put = [&bytes](int offset, const QString &hex) {
        const QByteArray field = QByteArray::fromHex(hex.toLatin1());
        bytes.replace(offset, field.size(), field);
    };

    for (int channel = 1; channel <= ChannelTable::Channels; ++channel)
        put(Layout::Channels + Layout::ChannelRecordBytes * (channel - 1),
            channelRecord(table, channel, lists));
    for (const RadioSettings::Setting &setting : RadioSettings::settings())
        RadioSettings::encode(setting, state, bytes);
    for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings())
        RadioSettings::encodeText(setting, state, bytes);
    put(Layout::PttIdMode + 1, QStringLiteral("00"));
    put(Layout::ScanMembership, scanMembership(table, lists, 1) + scanMembership(table, lists, 9));
    put(Layout::ModelTag, QStringLiteral("515A523831"));
    put(Layout::BandCode + 1, QStringLiteral("F8FF"));
    // The communication password stays 0xFF: the program never sets one.
    int row = 0;
    for (const TestFrequency &pair : state.stores.testFrequencies)
        put(Layout::TestFrequencies + 8 * row++,
            frequencyCode(pair.TestRxFrequency) + frequencyCode(pair.TestTxFrequency));
    put(Layout::ModelString, QStringLiteral("515A522D383130"));
    put(Layout::TailCode, QStringLiteral("3630393035363236") + QString(16, QLatin1Char('8')));
    return imageFromBytes(bytes);
}
