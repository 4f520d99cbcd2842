/*
 * Spreads a memory image over the program's state. DecodeMemoryImage checks the image's form
 * first. It then fills the channel table row by row from the channel records, lets each
 * RadioSettings entry decode its own setting or text, and sets each in-use channel's scan bit.
 * Last it fills the test-frequency store. frequencyText and toneText turn raw fields into the
 * grid's texts, and the image comparison uses them as well.
 */
#include "decoder.h"

#include "hex_helpers.h"
#include "memory_layout.h"

#include "radio_settings.h"

#include "lang/captions.h"
#include "state/program_state.h"

namespace {

int word(const MemoryImage &image, int offset)
{
    // Little-endian: a first byte 0x8E and a second byte 0x08 give 0x088E.
    return imageByte(image, offset) | imageByte(image, offset + 1) << 8;
}

bool allFF(const MemoryImage &image, int offset, int bytes)
{
    // Compares against the upper-case hex text of the bytes, so a 4-byte span must read
    // "FFFFFFFF".
    return imageHex(image, offset, bytes) == QString(2 * bytes, QLatin1Char('F'));
}

void decodeChannels(const MemoryImage &image, ChannelTable &table, const ChoiceLists &lists)
{
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        const int record = Layout::Channels + Layout::ChannelRecordBytes * (channel - 1);
        // An all-0xFF receive frequency marks the channel unused. Every column of its row, ScanAdd
        // included, is emptied, and setCode is not called for it.
        if (allFF(image, record + Layout::RecordRxFrequency, 4)) {
            for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column)
                table.setTextMatrix(channel, column, QString());
            continue;
        }
        table.setTextMatrix(channel, Column::RxFrequency,
                            frequencyText(image, record + Layout::RecordRxFrequency));
        // With no transmit frequency the channel only receives. Its unset transmit tone then stays
        // empty, while an unset receive tone still shows the off text.
        const bool noTx = allFF(image, record + Layout::RecordTxFrequency, 4);
        table.setTextMatrix(channel, Column::TxFrequency,
                            noTx ? QString()
                                 : frequencyText(image, record + Layout::RecordTxFrequency));
        table.setTextMatrix(channel, Column::RxTone,
                            allFF(image, record + Layout::RecordRxTone, 2)
                                ? lists.offText
                                : toneText(word(image, record + Layout::RecordRxTone)));
        QString txTone;
        if (!allFF(image, record + Layout::RecordTxTone, 2))
            txTone = toneText(word(image, record + Layout::RecordTxTone));
        else if (!noTx)
            txTone = lists.offText;
        table.setTextMatrix(channel, Column::TxTone, txTone);

        // HexToBits puts the most significant bit first. So index 4 of flagsA is bit 3 (mask
        // 0x08), and indexes 3 and 2 of flagsB are bits 4 (0x10) and 5 (0x20).
        const QString flagsA = HexToBits(imageHex(image, record + Layout::RecordFlagsA));
        const QString flagsB = HexToBits(imageHex(image, record + Layout::RecordFlagsB));
        const struct
        {
            int column;
            QChar bit;
        } flags[] = {{Column::BusyLockout, flagsA[4]},
                     {Column::Bandwidth, flagsB[3]},
                     {Column::Power, flagsB[2]}};
        for (const auto &flag : flags) {
            // A set bit selects entry 1 of the column's list and a clear bit entry 0. The same
            // number is stored as the cell's code beside its text.
            const int code = flag.bit == QLatin1Char('1') ? 1 : 0;
            table.setTextMatrix(channel, flag.column, lists.entry(flag.column, code));
            table.setCode(channel, flag.column, code);
        }
    }
}

} // namespace

QString frequencyText(const MemoryImage &image, int offset)
{
    // Eight BCD digits d1..d8, little-endian: byte 3 holds d1d2, byte 0 holds d7d8.
    const QString digits = imageHex(image, offset + 3) + imageHex(image, offset + 2) +
                           imageHex(image, offset + 1) + imageHex(image, offset);
    // For example the digits "44600625" give "446.00625".
    return digits.left(3) + QLatin1Char('.') + digits.mid(3);
}

QString toneText(int code)
{
    // The top nibble picks the form. 0x2 gives a digital code ending in N and 0xA one ending in I;
    // every other value is read as tenths of a hertz. Example: 0x2813 has kind 2, and its low bits
    // 0x813 are octal 4023, cut to "023", so the text is "D023N".
    const int kind = code >> 12;
    if (kind == 0x2 || kind == 0xA) {
        // The octal form of bits 11..0, cut to its last three digits. With bit 11 set, as the
        // program writes it, these are the three digits of the code.
        const QString octal = QString::number(code & 0xFFF, 8).right(3);
        return QLatin1Char('D') + octal + QLatin1Char(kind == 0x2 ? 'N' : 'I');
    }
    // Tenths of a hertz.
    return QStringLiteral("%1.%2").arg(code / 10).arg(code % 10);
}

bool DecodeMemoryImage(const MemoryImage &image, ProgramState &state)
{
    // The check runs before any field of the state is touched, so a refused image leaves the state
    // unchanged.
    if (!isWellFormedImage(image, Layout::DecodedBytes))
        return false;
    const ChoiceLists lists = choiceLists(state.LanguageMode);

    state.CalibrationUnlocked = false;
    // The scan loop below asks the table whether each channel is in use, so the channel rows are
    // filled before it.
    decodeChannels(image, state.channels, lists);
    for (const RadioSettings::Setting &setting : RadioSettings::settings())
        RadioSettings::decode(setting, image, state);
    for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings())
        setting.setText(state, RadioSettings::decodeText(setting, image));

    ChannelTable &table = state.channels;
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        if (!table.isInUse(channel)) {
            table.setTextMatrix(channel, Column::ScanAdd, QString());
            continue;
        }
        // One bit per channel, eight channels to a byte, lowest bit first. Channel 10 is bit 1 of
        // the second byte.
        const int bits = imageByte(image, Layout::ScanMembership + (channel - 1) / 8);
        const int code = (bits >> ((channel - 1) % 8)) & 1;
        table.setTextMatrix(channel, Column::ScanAdd, lists.entry(Column::ScanAdd, code));
        table.setCode(channel, Column::ScanAdd, code);
    }

    // Sixteen rows of eight bytes each: the receive frequency, then the transmit frequency. A half
    // that is all 0xFF stays an empty text.
    for (int row = 1; row <= 16; ++row) {
        const int offset = Layout::TestFrequencies + 8 * (row - 1);
        TestFrequency &pair = state.stores.testFrequencies[size_t(row - 1)];
        pair.TestRxFrequency = allFF(image, offset, 4) ? QString() : frequencyText(image, offset);
        pair.TestTxFrequency =
            allFF(image, offset + 4, 4) ? QString() : frequencyText(image, offset + 4);
    }
    return true;
}
