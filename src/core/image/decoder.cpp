#include "decoder.h"

#include "hex_helpers.h"
#include "memory_layout.h"

#include "app/main_window_model.h"
#include "lang/captions.h"

namespace {

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Characters of a text field: every byte one character, 0xFF bytes skipped.
QString fieldText(const MemoryImage &image, int offset, int bytes)
{
    QString text;
    for (int i = 0; i < bytes; ++i) {
        const int byte = imageByte(image, offset + i);
        if (byte != 0xFF)
            text += QChar(char16_t(byte));
    }
    return text;
}

int word(const MemoryImage &image, int offset)
{
    return imageByte(image, offset) | imageByte(image, offset + 1) << 8;
}

bool allFF(const MemoryImage &image, int offset, int bytes)
{
    return imageHex(image, offset, bytes) == QString(2 * bytes, QLatin1Char('F'));
}

void decodeChannels(const MemoryImage &image, ChannelTable &table, const ChoiceLists &lists)
{
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        const int record = Layout::Channels + Layout::ChannelRecordBytes * (channel - 1);
        if (allFF(image, record + Layout::RecordRxFrequency, 4)) {
            for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column)
                table.setTextMatrix(channel, column, QString());
            continue;
        }
        table.setTextMatrix(channel, Column::RxFrequency,
                            frequencyText(image, record + Layout::RecordRxFrequency));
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
            const int code = flag.bit == QLatin1Char('1') ? 1 : 0;
            table.setTextMatrix(channel, flag.column, lists.entry(flag.column, code));
            table.setCode(channel, flag.column, code);
        }
    }
}

void decodeDtmf(const MemoryImage &image, DtmfSettings &dtmf)
{
    auto take = [&image](int offset, int low, int high, int &setting) {
        const int byte = imageByte(image, offset);
        if (inRange(byte, low, high))
            setting = byte;
    };
    take(Layout::DtmfRate, 0, 3, dtmf.DtmfRate);
    take(Layout::DtmfFirstDigitTime, 0, 3, dtmf.DtmfFirstDigitTime);
    const int delay = imageByte(image, Layout::DtmfFirstDigitDelay);
    if (inRange(delay, 10, 100))
        dtmf.DtmfFirstDigitDelay = 10 * delay;
    take(Layout::DtmfStarHashTone, 0, 3, dtmf.DtmfStarHashTone);
    take(Layout::DtmfDKey, 0, 16, dtmf.DtmfDKey);
    take(Layout::DtmfSideTone, 0, 1, dtmf.DtmfSideTone);
    const int group = imageByte(image, Layout::DtmfGroupCode);
    if (group == 0x00 || group == 0xFF)
        dtmf.DtmfGroupCode = 0;
    else if (inRange(group, '0', '9'))
        dtmf.DtmfGroupCode = group - '0';
    take(Layout::DtmfAutoResetTime, 0, 15, dtmf.DtmfAutoResetTime);
}

} // namespace

QString frequencyText(const MemoryImage &image, int offset)
{
    // Eight BCD digits d1..d8, little-endian: byte 3 holds d1d2, byte 0 holds d7d8.
    const QString digits = imageHex(image, offset + 3) + imageHex(image, offset + 2) +
                           imageHex(image, offset + 1) + imageHex(image, offset);
    return digits.left(3) + QLatin1Char('.') + digits.mid(3);
}

QString toneText(int code)
{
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

bool DecodeMemoryImage(const MemoryImage &image, MainWindowModel &program)
{
    if (!isWellFormedImage(image, Layout::DecodedBytes))
        return false;
    ProgramState &state = program.state();
    Stores &stores = state.stores;
    OptionSettings &options = stores.options;
    DialogModels &dialogs = program.dialogs();
    const ChoiceLists lists = choiceLists(state.LanguageMode);
    auto byte = [&image](int offset) { return imageByte(image, offset); };

    state.CalibrationUnlocked = false;
    decodeChannels(image, state.channels, lists);
    decodeDtmf(image, stores.dtmf);

    if (inRange(byte(Layout::KeyPf1), 0, 11))
        stores.KeyPf1 = byte(Layout::KeyPf1);
    dialogs.keys.setList(0, stores.KeyPf1);
    if (inRange(byte(Layout::KeyPf2), 0, 11))
        stores.KeyPf2 = byte(Layout::KeyPf2);
    dialogs.keys.setList(1, stores.KeyPf2);

    // Every byte one character; 0xFF becomes the character U+00FF, which encodes back to 0xFF.
    QString idCode;
    for (int i = 0; i < Layout::IdCodeBytes; ++i)
        idCode += QChar(char16_t(byte(Layout::IdCode + i)));
    options.setEntry(OptionEntry::IdCode, idCode);

    const struct
    {
        int id, offset, low, high, shift;
    } functions[] = {
        {FunctionSetting::VoicePrompt, Layout::VoicePrompt, 0, 2, 0},
        {FunctionSetting::TxTimeout, Layout::TxTimeout, 0, 40, -1},
        {FunctionSetting::TimeoutPreAlert, Layout::TimeoutPreAlert, 0, 10, 0},
    };
    for (const auto &f : functions) {
        if (inRange(byte(f.offset), f.low, f.high))
            program.setFunctionSetting(f.id, byte(f.offset) + f.shift);
    }

    auto optionThenList = [&](int offset, int low, int high, int entry, int list) {
        if (inRange(byte(offset), low, high))
            options.setPosition(entry, byte(offset));
        dialogs.options.setList(list, options.position(entry));
    };
    optionThenList(Layout::PttIdMode, 0, 2, OptionEntry::PttIdMode, 4);

    const struct
    {
        int id, offset, high;
    } panel[] = {{FunctionSetting::SquelchLevel, Layout::SquelchLevel, 9},
                 {FunctionSetting::BatterySave, Layout::BatterySave, 1},
                 {FunctionSetting::Beep, Layout::Beep, 1}};
    for (const auto &p : panel) {
        if (inRange(byte(p.offset), 0, p.high))
            program.setFunctionSetting(p.id, byte(p.offset));
    }

    for (const auto &[offset, entry, check] :
         {std::tuple{Layout::VoxCancel, OptionEntry::VoxCancel, 3},
          std::tuple{Layout::VoxInhibitOnRx, OptionEntry::VoxInhibitOnRx, 4}}) {
        if (inRange(byte(offset), 0, 1))
            options.setPosition(entry, byte(offset));
        dialogs.options.setCheck(check, options.position(entry));
    }
    optionThenList(Layout::VoxFunction, 0, 1, OptionEntry::VoxFunction, 6);
    optionThenList(Layout::VoxGain, 0, 10, OptionEntry::VoxGain, 7);
    optionThenList(Layout::VoxDelay, 0, 5, OptionEntry::VoxDelay, 8);
    optionThenList(Layout::VoxTone, 0, 1, OptionEntry::VoxTone, 9);

    options.setPosition(OptionEntry::RogerBeep, byte(Layout::RogerBeep) & 1);
    dialogs.options.setList(10, options.position(OptionEntry::RogerBeep));

    options.setEntry(OptionEntry::BotCode,
                     fieldText(image, Layout::BotCode, Layout::SignalCodeBytes));
    options.setEntry(OptionEntry::EotCode,
                     fieldText(image, Layout::EotCode, Layout::SignalCodeBytes));

    optionThenList(Layout::PriorityMode, 0, 2, OptionEntry::PriorityMode, 11);
    optionThenList(Layout::PriorityChannel, 0, 15, OptionEntry::PriorityChannel, 12);
    // The encoder writes "no retrace time" (position 0) as 0xFF, so 0xFF reads back as
    // position 0; otherwise a saved "none" would come back as whatever was set before.
    for (const auto &[offset, entry, list] :
         {std::tuple{Layout::RetraceTimeA, OptionEntry::RetraceTimeA, 13},
          std::tuple{Layout::RetraceTimeB, OptionEntry::RetraceTimeB, 14}}) {
        if (byte(offset) == 0xFF)
            options.setPosition(entry, 0);
        optionThenList(offset, 0, 91, entry, list);
    }
    optionThenList(Layout::ReturnChannel, 0, 3, OptionEntry::ReturnChannel, 15);
    for (const auto &[offset, entry, text] :
         {std::tuple{Layout::ScanRxResumeDelay, OptionEntry::ScanRxResumeDelay, 5},
          std::tuple{Layout::ScanTxResumeDelay, OptionEntry::ScanTxResumeDelay, 6}}) {
        if (inRange(word(image, offset), 0, 300))
            options.setEntry(entry, QString::number(word(image, offset)));
        dialogs.options.setText(text, options.entry(entry));
    }

    ChannelTable &table = state.channels;
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        if (!table.isInUse(channel)) {
            table.setTextMatrix(channel, Column::ScanAdd, QString());
            continue;
        }
        const int bits = byte(Layout::ScanMembership + (channel - 1) / 8);
        const int code = (bits >> ((channel - 1) % 8)) & 1;
        table.setTextMatrix(channel, Column::ScanAdd, lists.entry(Column::ScanAdd, code));
        table.setCode(channel, Column::ScanAdd, code);
    }

    stores.PowerHighLevel = byte(Layout::PowerHighLevel);
    dialogs.calibration.setHigh(stores.PowerHighLevel);
    stores.PowerLowLevel = byte(Layout::PowerLowLevel);
    dialogs.calibration.setLow(stores.PowerLowLevel);

    const int band = bandFromCode(byte(Layout::BandCode));
    if (band >= 0) {
        state.band.PreviousBand = band;
        program.selectBand(band);
    }

    for (int memory = 0; memory < 8; ++memory) {
        QString text;
        for (int i = 0; i < Layout::DtmfMemoryBytes; ++i) {
            const int b = byte(Layout::DtmfMemories + Layout::DtmfMemoryBytes * memory + i);
            if (b == Layout::DtmfZero)
                text += QLatin1Char('0');
            else if (b != 0xFF)
                text += QChar(char16_t(b));
        }
        stores.dtmfMemories[size_t(memory)] = text;
    }

    for (int row = 1; row <= 16; ++row) {
        const int offset = Layout::TestFrequencies + 8 * (row - 1);
        TestFrequency &pair = stores.testFrequencies[size_t(row - 1)];
        pair.TestRxFrequency = allFF(image, offset, 4) ? QString() : frequencyText(image, offset);
        pair.TestTxFrequency =
            allFF(image, offset + 4, 4) ? QString() : frequencyText(image, offset + 4);
        dialogs.testFrequencies.setRow(row, pair);
    }

    stores.embedded.EmbeddedLine1 =
        fieldText(image, Layout::EmbeddedLine1, Layout::EmbeddedLineBytes);
    stores.embedded.EmbeddedLine2 =
        fieldText(image, Layout::EmbeddedLine2, Layout::EmbeddedLineBytes);
    dialogs.embedded.setTexts(stores.embedded.EmbeddedLine1, stores.embedded.EmbeddedLine2);
    return true;
}
