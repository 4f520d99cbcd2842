/*
 * Compares two memory images field by field and lists what changed. A Comparison keeps both images
 * as bytes, cut or padded to 0x340, and marks the offsets its scope covers. It then runs the band,
 * channel, setting, text and test-frequency checks in turn. Each report records the bits it
 * explains in m_reported, so the last pass lists only changed bits nothing else covered, as raw
 * hex runs. table turns the list into rows in the chosen language, and firstDifference finds the
 * first changed radio address between a written and a read-back image.
 */
#include "image_comparison.h"

#include "decoder.h"
#include "memory_layout.h"
#include "radio_settings.h"

#include "lang/captions.h"
#include "lang/language.h"
#include "state/band_settings.h"
#include "state/channel_table.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ImageComparison {

namespace {

// Every scope ends before the tail code, which no write sends.
constexpr int ScopeEnd = 0x340;
// The calibration bytes run from CalibrationFirst up to CalibrationEnd; only the
// WriteWalkWithCalibration scope includes them.
constexpr int CalibrationFirst = 0x170;
constexpr int CalibrationEnd = 0x180;
// The write-walk scopes resume at the model tag, so the bytes between the calibration end and the
// tag lie outside them.
constexpr int ModelTagFirst = Layout::ModelTag;

// The bytes 0x000..0x33F of an image, 0xFF past its end.
QByteArray scopeBytes(const MemoryImage &image)
{
    // Two hex digits make one byte, so the first 0x680 digits give the 0x340 bytes. A shorter
    // image is padded with 0xFF, so every offset below ScopeEnd can be indexed on both sides.
    QByteArray bytes = bytesFromImage(image.left(2 * ScopeEnd));
    bytes.resize(ScopeEnd, char(0xFF));
    return bytes;
}

QString hexBytes(const QByteArray &bytes, int offset, int count)
{
    // Bytes are shown as spaced upper-case pairs, as in "0A FF".
    return QString::fromLatin1(bytes.mid(offset, count).toHex(' ').toUpper());
}

QString hexNumber(int value, int digits)
{
    // Example: value 0x3A with four digits gives "0x003A".
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// A field of a channel as the grid shows it: the frequencies and tones, the flag bits of the
// record and the channel's bit in the scan list.
struct ChannelField
{
    const char *key;
    int column;
    int offset; ///< within the record; the scan list lies outside it
    int bytes;
    // For multi-byte fields this is 0xFF. ScanAdd's 0 is never used, because fieldPlace computes
    // its mask from the channel number.
    int mask; ///< the bits of a one-byte field
};

// Ordered by column: compareChannel and valueText index this table as ChannelFields[column - 1],
// so its order must match the Column numbering.
const ChannelField ChannelFields[] = {
    {"RxFrequency", Column::RxFrequency, Layout::RecordRxFrequency, 4, 0xFF},
    {"RxTone", Column::RxTone, Layout::RecordRxTone, 2, 0xFF},
    {"TxFrequency", Column::TxFrequency, Layout::RecordTxFrequency, 4, 0xFF},
    {"TxTone", Column::TxTone, Layout::RecordTxTone, 2, 0xFF},
    {"Power", Column::Power, Layout::RecordFlagsB, 1, 0x20},
    {"BusyLockout", Column::BusyLockout, Layout::RecordFlagsA, 1, 0x08},
    {"Bandwidth", Column::Bandwidth, Layout::RecordFlagsB, 1, 0x10},
    {"ScanAdd", Column::ScanAdd, 0, 1, 0},
};

int recordOffset(int channel)
{
    // Channel 1 starts at Layout::Channels, and each next channel starts ChannelRecordBytes later.
    return Layout::Channels + Layout::ChannelRecordBytes * (channel - 1);
}

// Where a field of `channel` lies in the image, and which bits of its byte are the field.
std::pair<int, int> fieldPlace(const ChannelField &field, int channel)
{
    // The scan list holds eight channels per byte. Channel 9 is mask 0x01 of the second byte, and
    // channel 12 is mask 0x08 of it.
    if (field.column == Column::ScanAdd)
        return {Layout::ScanMembership + (channel - 1) / 8, 1 << ((channel - 1) % 8)};
    return {recordOffset(channel) + field.offset, field.mask};
}

class Comparison
{
public:
    Comparison(const MemoryImage &before, const MemoryImage &after, Scope scope)
    {
        m_bytes = {scopeBytes(before), scopeBytes(after)};
        // Offsets outside these ranges stay false, and every check below skips them.
        for (const auto &[first, end] : ranges(scope)) {
            for (int offset = first; offset < end; ++offset)
                m_inScope[size_t(offset)] = true;
        }
    }

    QList<Difference> run()
    {
        // The checks add rows in this order. compareOtherBytes must run last, because it lists
        // only the bits that the earlier checks left unmarked in m_reported.
        compareBand();
        for (int channel = 1; channel <= ChannelTable::Channels; ++channel)
            compareChannel(channel);
        compareSettings();
        compareTexts();
        compareTestFrequencies();
        compareOtherBytes();
        return m_differences;
    }

private:
    enum Side { Before = 0, After = 1 };

    // The image of one side for the decoder's functions, made when one is first needed.
    const MemoryImage &image(int side) const
    {
        // The cache is mutable so that const members can build each side's text once. The byte
        // copy is never empty, so an empty text means it is not made yet.
        MemoryImage &text = m_images[size_t(side)];
        if (text.isEmpty())
            text = imageFromBytes(m_bytes[size_t(side)]);
        return text;
    }

    int byte(int side, int offset) const { return quint8(m_bytes[size_t(side)][offset]); }

    bool inScope(int offset, int bytes) const
    {
        // Every byte of the span must be in scope; a field that is only partly in scope is skipped
        // whole.
        for (int i = offset; i < offset + bytes; ++i) {
            if (!m_inScope[size_t(i)])
                return false;
        }
        return true;
    }

    // Nothing that the bytes decode to can differ when they do not; most of an image is skipped
    // this way.
    bool same(int offset, int bytes) const
    {
        return std::memcmp(m_bytes[Before].constData() + offset,
                           m_bytes[After].constData() + offset, size_t(bytes)) == 0;
    }

    bool allFF(int side, int offset, int bytes) const
    {
        for (int i = offset; i < offset + bytes; ++i) {
            if (byte(side, i) != 0xFF)
                return false;
        }
        return true;
    }

    // Adds `difference` when its values differ; its bytes then count as reported.
    void report(Difference difference, int offset, int bytes, int mask = 0xFF)
    {
        // Equal texts report nothing and mark no bits, so any byte change behind them is listed
        // later by the raw pass.
        if (difference.before == difference.after)
            return;
        for (int i = offset; i < offset + bytes; ++i)
            m_reported[size_t(i)] |= mask;
        // Erased memory (every byte 0xFF, as a new or cleared radio has it) holds nothing to
        // lose. A channel in use loses whatever of it changes, unset fields included.
        if (difference.kind != Difference::Kind::Channel &&
            difference.kind != Difference::Kind::TestFrequency && allFF(Before, offset, bytes))
            difference.loses = false;
        m_differences.append(std::move(difference));
    }

    static QString bandCodeText(int code)
    {
        // A code that bandFromCode does not know shows in hex, as in "0x3C".
        const int position = bandFromCode(code);
        return position >= 0 ? bandText(position) : hexNumber(code, 2);
    }

    // The band as the first copy of its code gives it, and the second copy where it disagrees.
    QString bandValue(int side) const
    {
        const QString first = bandCodeText(byte(side, Layout::BandCode));
        const QString second = bandCodeText(byte(side, Layout::BandCodeAgain));
        return first == second ? first : first + QStringLiteral(" / ") + second;
    }

    void compareBand()
    {
        // Both copies must lie in scope, and at least one of them must have changed.
        if (!inScope(Layout::BandCode, 1) || !inScope(Layout::BandCodeAgain, 1) ||
            (same(Layout::BandCode, 1) && same(Layout::BandCodeAgain, 1)))
            return;
        const QString before = bandValue(Before);
        const QString after = bandValue(After);
        // report marks only the first copy. When the shown values differ, the second copy is
        // marked here too, so it is not listed again as raw bytes.
        if (before != after)
            m_reported[Layout::BandCodeAgain] = 0xFF;
        report({Difference::Kind::Band, 0, QStringLiteral("Band"), before, after, true},
               Layout::BandCode, 1);
    }

    // The text of a channel field; `shown` is false where the grid shows the channel empty.
    QString fieldValue(const ChannelField &field, int channel, int side, bool shown) const
    {
        // Values are always built from the English lists; valueText translates them later for the
        // table.
        static const ChoiceLists lists = choiceLists(Language::English);
        if (!shown)
            return {};
        const auto [offset, mask] = fieldPlace(field, channel);
        const int record = recordOffset(channel);
        switch (field.column) {
        case Column::RxFrequency:
        case Column::TxFrequency:
            return allFF(side, offset, 4) ? QString() : frequencyText(image(side), offset);
        case Column::RxTone:
        case Column::TxTone: {
            if (!allFF(side, offset, 2))
                return toneText(byte(side, offset) | byte(side, offset + 1) << 8);
            // The grid shows "Off" for no tone, except for the transmit tone of a channel that
            // only receives.
            const bool receiveOnly = allFF(side, record + Layout::RecordTxFrequency, 4);
            if (field.column == Column::TxTone && receiveOnly)
                return {};
            return lists.offText;
        }
        default:
            // A flag shows entry 1 when its mask bit is set. For ScanAdd that bit is the channel's
            // bit in the scan list byte.
            return lists.entry(field.column, (byte(side, offset) & mask) ? 1 : 0);
        }
    }

    void compareChannel(int channel)
    {
        const int record = recordOffset(channel);
        const int scanList = fieldPlace(ChannelFields[Column::ScanAdd - 1], channel).first;
        // One scan byte is shared by eight channels. A change in it sends each of them through the
        // field checks below, and only the channel whose own bit changed gets a row.
        if (same(record, Layout::ChannelRecordBytes) && same(scanList, 1))
            return;
        // A side holds the channel when its receive frequency is not all 0xFF, the same test the
        // decoder uses.
        const bool held[] = {!allFF(Before, record + Layout::RecordRxFrequency, 4),
                             !allFF(After, record + Layout::RecordRxFrequency, 4)};
        // The single-row form needs the whole record in scope. Otherwise, even when the channel
        // was filled or emptied, its fields are compared one by one below.
        if (held[Before] != held[After] && inScope(record, Layout::ChannelRecordBytes)) {
            // A channel emptied or filled is one row, named by its frequencies.
            const auto frequencies = [&](int side) {
                if (!held[side])
                    return QString();
                QStringList shown;
                for (int column : {Column::RxFrequency, Column::TxFrequency}) {
                    const QString value =
                        fieldValue(ChannelFields[column - 1], channel, side, true);
                    if (!value.isEmpty())
                        shown.append(value);
                }
                return shown.join(QStringLiteral(" / "));
            };
            // This row loses data exactly when the channel was in use before.
            report({Difference::Kind::Channel, channel, QStringLiteral("Channel"),
                    frequencies(Before), frequencies(After), held[Before]},
                   record, Layout::ChannelRecordBytes);
            const auto [scanOffset, scanMask] =
                fieldPlace(ChannelFields[Column::ScanAdd - 1], channel);
            // report marks only the record's bytes. The channel's scan bit is marked here, so the
            // raw pass does not list it.
            if (inScope(scanOffset, 1))
                m_reported[size_t(scanOffset)] |= scanMask;
            return;
        }
        // A channel empty in both shows nothing either way; its fields then tell what its record
        // holds.
        const bool neither = !held[Before] && !held[After];
        for (const ChannelField &field : ChannelFields) {
            const auto [offset, mask] = fieldPlace(field, channel);
            if (!inScope(offset, field.bytes))
                continue;
            // The mask limits the marked bits to the field's own. Other flags in the same byte are
            // left for their own rows or the raw pass, and a field of a channel unused before
            // loses nothing.
            report({Difference::Kind::Channel, channel, QString::fromLatin1(field.key),
                    fieldValue(field, channel, Before, held[Before] || neither),
                    fieldValue(field, channel, After, held[After] || neither), held[Before]},
                   offset, field.bytes, mask);
        }
    }

    QString settingValue(const RadioSettings::Setting &setting, int side) const
    {
        // When decodedValue gives no value, the raw byte, or the little-endian word, shows in hex
        // instead.
        if (const std::optional<int> value = RadioSettings::decodedValue(setting, image(side)))
            return QString::number(*value);
        if (setting.coding == RadioSettings::Coding::Word)
            return hexNumber(byte(side, setting.offset) | byte(side, setting.offset + 1) << 8, 4);
        return hexNumber(byte(side, setting.offset), 2);
    }

    void compareSettings()
    {
        using RadioSettings::Coding;
        for (const RadioSettings::Setting &setting : RadioSettings::settings()) {
            // Band codes are handled by compareBand with both of their copies.
            if (setting.coding == Coding::BandCode)
                continue;
            const int bytes = setting.coding == Coding::Word ? 2 : 1;
            if (!inScope(setting.offset, bytes) || same(setting.offset, bytes))
                continue;
            report({Difference::Kind::Setting, 0, QString::fromLatin1(setting.key),
                    settingValue(setting, Before), settingValue(setting, After), true},
                   setting.offset, bytes, setting.coding == Coding::Bit0 ? 0x01 : 0xFF);
        }
    }

    QString textValue(const RadioSettings::TextSetting &setting, int side) const
    {
        QString text = RadioSettings::decodeText(setting, image(side));
        // A code that reads every byte shows an unset tail as nothing, as its window does.
        if (setting.coding == RadioSettings::TextCoding::EveryByte) {
            while (text.endsWith(QChar(0xFF)))
                text.chop(1);
        }
        return text;
    }

    void compareTexts()
    {
        for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings()) {
            if (!inScope(setting.offset, setting.bytes) || same(setting.offset, setting.bytes))
                continue;
            QString key = QString::fromLatin1(setting.key);
            // Each DTMF memory is its own text setting, and it is numbered by its place. The
            // memory at Layout::DtmfMemories is 1, the next one DtmfMemoryBytes later is 2.
            if (setting.group == RadioSettings::Group::DtmfMemories)
                key += QStringLiteral(" %1").arg(
                    (setting.offset - Layout::DtmfMemories) / Layout::DtmfMemoryBytes + 1);
            report({Difference::Kind::Text, 0, key, textValue(setting, Before),
                    textValue(setting, After), true},
                   setting.offset, setting.bytes);
        }
    }

    void compareTestFrequencies()
    {
        for (int row = 1; row <= 16; ++row) {
            const int offset = Layout::TestFrequencies + 8 * (row - 1);
            // A row counts as held when any of its eight bytes was set before. A change to either
            // half of a held row then counts as losing data.
            const bool held = !allFF(Before, offset, 8);
            const struct
            {
                const char *key;
                int offset;
            } fields[] = {{"TestRxFrequency", offset}, {"TestTxFrequency", offset + 4}};
            for (const auto &field : fields) {
                if (!inScope(field.offset, 4) || same(field.offset, 4))
                    continue;
                const auto value = [&](int side) {
                    return allFF(side, field.offset, 4) ? QString()
                                                        : frequencyText(image(side), field.offset);
                };
                report({Difference::Kind::TestFrequency, row, QString::fromLatin1(field.key),
                        value(Before), value(After), held},
                       field.offset, 4);
            }
        }
    }

    // True when `offset` lies in the record of a channel that the first image leaves empty, where
    // a change loses nothing.
    bool inEmptyRecord(int offset) const
    {
        // Offsets past the last channel record belong to no channel.
        if (offset >= Layout::Channels + Layout::ChannelRecordBytes * ChannelTable::Channels)
            return false;
        // With 16-byte records, offset Layout::Channels + 20 falls in channel 2.
        const int channel = (offset - Layout::Channels) / Layout::ChannelRecordBytes + 1;
        return allFF(Before, recordOffset(channel) + Layout::RecordRxFrequency, 4);
    }

    void compareOtherBytes()
    {
        const auto unreported = [this](int offset) {
            // A byte is left over when some of its changed bits (the XOR) are not among the bits
            // already reported for it.
            return m_inScope[size_t(offset)] &&
                   ((byte(Before, offset) ^ byte(After, offset)) & ~m_reported[size_t(offset)]);
        };
        for (int offset = 0; offset < ScopeEnd; ++offset) {
            if (!unreported(offset))
                continue;
            int end = offset + 1;
            // Adjacent unreported bytes join into one row, so a run of changes shows as a single
            // entry.
            while (end < ScopeEnd && unreported(end))
                ++end;
            bool loses = false;
            for (int i = offset; i < end; ++i)
                loses = loses || (!inEmptyRecord(i) && byte(Before, i) != 0xFF);
            m_differences.append({Difference::Kind::Other, 0,
                                  hexNumber(offset + Layout::RadioAddressOffset, 4),
                                  hexBytes(m_bytes[Before], offset, end - offset),
                                  hexBytes(m_bytes[After], offset, end - offset), loses});
            // The loop's ++offset then steps past end. That is sound because end is either
            // ScopeEnd or a byte with nothing unreported.
            offset = end;
        }
    }

    std::array<QByteArray, 2> m_bytes;
    mutable std::array<MemoryImage, 2> m_images; ///< the bytes as text, once a decoder needs them
    std::array<bool, ScopeEnd> m_inScope{};
    // Bits of a byte become marked only through reported differences, plus the band's second copy
    // and a filled or emptied channel's scan bit.
    std::array<int, ScopeEnd> m_reported{}; ///< the bits of each byte that a difference reports
    QList<Difference> m_differences;
};

// Names of the settings in Simplified Chinese, mostly as their windows label them.
const struct
{
    // Keys here match the item texts of Band, Setting and Text rows. A DTMF memory's key carries a
    // number after a space.
    const char *key;
    const char16_t *simplified;
} SettingNames[] = {
    {"Band", u"频段"},
    {"VoicePrompt", u"语言通知"},
    {"TxTimeout", u"发射超时"},
    {"TimeoutPreAlert", u"发射超时预警"},
    {"SquelchLevel", u"静噪等级"},
    {"BatterySave", u"省电"},
    {"Beep", u"提示音"},
    {"PttIdMode", u"PTT ID"},
    {"VoxFunction", u"VOX功能"},
    {"VoxGain", u"VOX增益电平"},
    {"VoxDelay", u"VOX延迟时间"},
    {"VoxTone", u"VOX可进行音调"},
    {"RogerBeep", u"发射结束提示音"},
    {"PriorityMode", u"优先"},
    {"PriorityChannel", u"优先信道"},
    {"RetraceTimeA", u"回扫时间A"},
    {"RetraceTimeB", u"回扫时间B"},
    {"ReturnChannel", u"返回信道"},
    {"VoxCancel", u"VOX取消操作"},
    {"VoxInhibitOnRx", u"接收时禁止VOX"},
    {"ScanRxResumeDelay", u"扫描接收恢复延时时间(秒)"},
    {"ScanTxResumeDelay", u"扫描发射恢复延时时间(秒)"},
    {"DtmfRate", u"DTMF速率"},
    {"DtmfFirstDigitTime", u"DTMF首位时间"},
    {"DtmfFirstDigitDelay", u"DTMF首位延迟"},
    {"DtmfStarHashTone", u"DTMF *#音"},
    {"DtmfDKey", u"DTMF D键"},
    {"DtmfSideTone", u"DTMF侧音"},
    {"DtmfGroupCode", u"DTMF组码"},
    {"DtmfAutoResetTime", u"DTMF自动复位时间"},
    {"KeyPf1", u"PF1键"},
    {"KeyPf2", u"PF2键"},
    {"PowerHighLevel", u"发射高功率"},
    {"PowerLowLevel", u"发射低功率"},
    {"IdCode", u"ID码"},
    {"BotCode", u"BOT码"},
    {"EotCode", u"EOT码"},
    {"DtmfMemories", u"DTMF存储"},
    {"EmbeddedLine1", u"嵌入信息1"},
    {"EmbeddedLine2", u"嵌入信息2"},
};

// "VoxInhibitOnRx" as words: "VOX inhibit on RX", "KeyPf1" as "Key PF1", "DtmfMemories 3" as
// "DTMF memories 3".
QString englishName(const QString &key)
{
    // These words are written in capitals. "KeyPf1" splits into "Key", "Pf" and "1", then joins as
    // "Key PF1".
    static const QStringList Abbreviations = {
        QStringLiteral("Bot"), QStringLiteral("Dtmf"), QStringLiteral("Eot"),
        QStringLiteral("Id"),  QStringLiteral("Pf"),   QStringLiteral("Ptt"),
        QStringLiteral("Rx"),  QStringLiteral("Tx"),   QStringLiteral("Vox")};
    QStringList words;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c == QLatin1Char(' '))
            continue;
        // A word starts at the beginning, after a space, at a capital after a non-capital, where
        // digits meet non-digits, and at the last capital of a capital run that is followed by a
        // lower-case letter.
        const bool startsWord = words.isEmpty() || key[i - 1] == QLatin1Char(' ') ||
                                (c.isUpper() && !key[i - 1].isUpper()) ||
                                (c.isDigit() != key[i - 1].isDigit()) ||
                                (c.isUpper() && i + 1 < key.size() && key[i + 1].isLower());
        if (startsWord)
            words.append(QString());
        words.last() += c;
    }
    QString name;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        const bool abbreviation = Abbreviations.contains(word);
        // A number right after an abbreviation is joined to it with no space, as in "PF1". Later
        // words go lower-case unless they are a single character or an abbreviation.
        if (i > 0 && !(word.front().isDigit() && Abbreviations.contains(words[i - 1])))
            name += QLatin1Char(' ');
        name += abbreviation ? word.toUpper() : i > 0 && word.size() > 1 ? word.toLower() : word;
    }
    return name;
}

QString settingName(const QString &item, int languageMode)
{
    if (languageMode == Language::English)
        return englishName(item);
    // The Simplified name is looked up by the first word only. A number after it, as in
    // "DtmfMemories 3", is appended again.
    const QString key = item.section(QLatin1Char(' '), 0, 0);
    const QString number = item.section(QLatin1Char(' '), 1);
    for (const auto &name : SettingNames) {
        if (key == QLatin1String(name.key))
            return QString::fromUtf16(name.simplified) +
                   (number.isEmpty() ? QString() : QLatin1Char(' ') + number);
    }
    // A key missing from SettingNames shows as it is.
    return item;
}

QString channelFieldName(const QString &key, bool english)
{
    // The grid's headings, where they name the field alone.
    const struct
    {
        const char *key;
        const char16_t *simplified;
        const char16_t *english;
    } names[] = {
        {"RxFrequency", u"接收频率", u"RX frequency"},
        {"RxTone", u"接收亚音频", u"RX QT/DQT"},
        {"TxFrequency", u"发射频率", u"TX frequency"},
        {"TxTone", u"发射亚音频", u"TX QT/DQT"},
        {"Power", u"功率", u"Power"},
        {"BusyLockout", u"禁发", u"Busy lockout"},
        {"Bandwidth", u"宽\\窄带", u"Bandwidth"},
        {"ScanAdd", u"扫描添加", u"Scan"},
    };
    for (const auto &name : names) {
        if (key == QLatin1String(name.key))
            return QString::fromUtf16(english ? name.english : name.simplified);
    }
    return key;
}

QString itemText(const Difference &difference, int languageMode)
{
    const bool english = languageMode == Language::English;
    switch (difference.kind) {
    case Difference::Kind::Channel:
        // A row for a channel filled or emptied as a whole has the item "Channel" and is named by
        // its number alone.
        if (difference.item == QLatin1String("Channel"))
            return (english ? QStringLiteral("Channel %1") : QStringLiteral("信道 %1"))
                .arg(difference.channel);
        return (english ? QStringLiteral("Channel %1 %2") : QStringLiteral("信道 %1 %2"))
            .arg(difference.channel)
            .arg(channelFieldName(difference.item, english));
    case Difference::Kind::TestFrequency: {
        const bool receive = difference.item == QLatin1String("TestRxFrequency");
        return (english ? QStringLiteral("Test frequency %1 %2") : QStringLiteral("测试频率 %1 %2"))
            .arg(difference.channel)
            .arg(channelFieldName(
                receive ? QStringLiteral("RxFrequency") : QStringLiteral("TxFrequency"), english));
    }
    case Difference::Kind::Other:
        return (english ? QStringLiteral("Memory ") : QStringLiteral("存储器 ")) + difference.item;
    case Difference::Kind::Band:
    case Difference::Kind::Setting:
    case Difference::Kind::Text:
        break;
    }
    // Band, setting and text rows are named through settingName.
    return settingName(difference.item, languageMode);
}

// A value in the table's language: the English words of the channel table's lists become the
// Simplified ones.
QString valueText(const Difference &difference, const QString &value, int languageMode)
{
    // An empty value shows as a visible marker instead of a blank cell.
    if (value.isEmpty())
        return languageMode == Language::English ? QStringLiteral("(empty)")
                                                 : QStringLiteral("（空）");
    // Only channel values are translated. Setting and raw byte values are numbers or hex and stay
    // as they are.
    if (languageMode == Language::English || difference.kind != Difference::Kind::Channel)
        return value;
    const ChoiceLists english = choiceLists(Language::English);
    const ChoiceLists simplified = choiceLists(Language::Simplified);
    const bool tone =
        difference.item == QLatin1String("RxTone") || difference.item == QLatin1String("TxTone");
    if (tone)
        return value == english.offText ? simplified.offText : value;
    // Only the flag columns Power to ScanAdd have two-entry lists to translate. This relies on
    // those columns being consecutive and on ChannelFields' keys matching the row items.
    for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
        if (difference.item != QLatin1String(ChannelFields[column - 1].key))
            continue;
        for (int position = 0; position < 2; ++position) {
            if (value == english.entry(column, position))
                return simplified.entry(column, position);
        }
    }
    return value;
}

} // namespace

QList<std::pair<int, int>> ranges(Scope scope)
{
    switch (scope) {
    case Scope::WriteWalk:
        // Both write walks leave out the bytes from the calibration area's end up to the model
        // tag; the plain walk also leaves out the calibration bytes.
        return {{0, CalibrationFirst}, {ModelTagFirst, ScopeEnd}};
    case Scope::WriteWalkWithCalibration:
        return {{0, CalibrationEnd}, {ModelTagFirst, ScopeEnd}};
    case Scope::WholeImage:
        break;
    }
    // WholeImage covers every byte below ScopeEnd.
    return {{0, ScopeEnd}};
}

QList<Difference> compare(const MemoryImage &before, const MemoryImage &after, Scope scope)
{
    return Comparison(before, after, scope).run();
}

bool losesSomething(const QList<Difference> &differences)
{
    return std::any_of(differences.begin(), differences.end(),
                       [](const Difference &difference) { return difference.loses; });
}

Table table(const QList<Difference> &differences, int languageMode)
{
    const bool english = languageMode == Language::English;
    Table result;
    result.headings =
        english
            ? QStringList{QStringLiteral("Item"), QStringLiteral("Before"), QStringLiteral("After")}
            : QStringList{QStringLiteral("项目"), QStringLiteral("原值"), QStringLiteral("新值")};
    for (const Difference &difference : differences)
        result.rows.append({itemText(difference, languageMode),
                            valueText(difference, difference.before, languageMode),
                            valueText(difference, difference.after, languageMode)});
    return result;
}

int firstDifference(const MemoryImage &written, const MemoryImage &readBack, Scope scope)
{
    // Both sides are padded with 0xFF, so a short read-back counts as differing only where the
    // written image holds something other than 0xFF.
    const QByteArray first = scopeBytes(written);
    const QByteArray second = scopeBytes(readBack);
    for (const auto &[begin, end] : ranges(scope)) {
        for (int offset = begin; offset < end; ++offset) {
            // Ranges are walked in order, so the lowest differing radio address in scope is
            // returned; -1 means every byte in scope matches.
            if (first[offset] != second[offset])
                return offset + Layout::RadioAddressOffset;
        }
    }
    return -1;
}

} // namespace ImageComparison
