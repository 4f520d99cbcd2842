/*
 * Tests EncodeMemoryImage and DecodeMemoryImage, which turn a ProgramState into a MemoryImage and
 * back; ProgramState holds the channel grid, settings and stores. A MemoryImage is a string of two
 * upper-case hex digits per byte, and at() reads it by byte offset. Fixture::set reaches settings
 * by key through the RadioSettings tables, and setChannel fills a grid row as the editors would.
 * The cases compare byte ranges of a start-up image, channel records, single settings, decoding of
 * built images, refusal of malformed input, and round trips in which decode followed by encode
 * must give back the same image.
 */
#include "image_fixture.h"

#include "image/decoder.h"
#include "image/encoder.h"
#include "image/memory_layout.h"
#include "image/radio_settings.h"
#include "lang/captions.h"
#include "state/program_state.h"

#include <QTest>

namespace {

struct Fixture
{
    // The language sets which Off and list texts setChannel writes.
    explicit Fixture(int language = 0) { state.LanguageMode = language; }

    ProgramState state;
    ChannelTable &table = state.channels;

    // Sets the setting called `key` as the program keeps it: a number, or the text of a text
    // setting or of a resume delay.
    void set(const QString &key, const QString &value)
    {
        // Numeric settings are searched first. A Word-coded setting stores value as option text,
        // and every other setting stores value.toInt(), which is 0 when the text is not a number.
        for (const RadioSettings::Setting &setting : RadioSettings::settings()) {
            if (key != QLatin1String(setting.key))
                continue;
            if (setting.coding == RadioSettings::Coding::Word)
                state.stores.options.setEntry(setting.optionEntry, value);
            else
                setting.setValue(state, value.toInt());
            return;
        }
        // Keys not found among the numeric settings are then looked up among the text settings,
        // which take value unchanged.
        for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings()) {
            if (key == QLatin1String(setting.key)) {
                setting.setText(state, value);
                return;
            }
        }
        // QFAIL returns only from this helper, but the test is already marked failed.
        QFAIL(qPrintable(QStringLiteral("no setting %1").arg(key)));
    }

    // Puts a channel in the grid as the editors leave it: texts and codes.
    void setChannel(int channel, const QStringList &texts, std::array<int, 4> codes)
    {
        // Tone and frequency texts go in as given. The four list columns take a code and the text
        // of that code in the current language, so text and code agree as they do after editing.
        const ChoiceLists lists = choiceLists(state.LanguageMode);
        for (int column = 1; column <= 4; ++column)
            table.setTextMatrix(channel, column, texts[column - 1]);
        for (int column = 5; column <= 8; ++column) {
            table.setCode(channel, column, codes[size_t(column - 5)]);
            table.setTextMatrix(channel, column, lists.entry(column, codes[size_t(column - 5)]));
        }
    }
    QStringList row(int channel) const
    {
        QStringList cells;
        for (int column = 1; column <= 8; ++column)
            cells.append(table.textMatrix(channel, column));
        return cells;
    }
};

// offset and bytes count in bytes; the helper turns them into a hex-digit substring.
QString at(const MemoryImage &image, int offset, int bytes = 1)
{
    return imageHex(image, offset, bytes);
}

} // namespace

class TestCodec : public QObject
{
    Q_OBJECT
private slots:
    void startUpStateEncodes()
    {
        Fixture f;
        const MemoryImage image = EncodeMemoryImage(f.state);
        // 1696 hex digits are 848 bytes, the size the well-formed check is given.
        QCOMPARE(image.size(), 1696);
        QVERIFY(isWellFormedImage(image, 848));
        // Channel records are 16 bytes each from offset 0, so grid channel n sits at 16*(n-1).
        // Here all sixteen records of a fresh state must read the same.
        for (int channel = 0; channel < 16; ++channel)
            QCOMPARE(at(image, 16 * channel, 16),
                     QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFF8F0FCFF"));
        QCOMPARE(at(image, 0x100, 8), QStringLiteral("0001000101010000"));
        QCOMPARE(at(image, 0x108, 8), QStringLiteral("FFFFFFFFFF0A00FF"));
        QCOMPARE(at(image, 0x11F, 16), QStringLiteral("0102010100010101010101010101FFFF"));
        QCOMPARE(at(image, 0x130, 2), QStringLiteral("31FF"));
        QCOMPARE(at(image, 0x150, 9), QStringLiteral("000101010100000000"));
        QCOMPARE(at(image, 0x173), QStringLiteral("D0"));
        QCOMPARE(at(image, 0x178), QStringLiteral("5C"));
        QCOMPARE(at(image, 0x1A8, 8), QStringLiteral("515A52383133F8FF"));
        QCOMPARE(at(image, 0x1B0, 16), QString(32, QLatin1Char('F')));
        QCOMPARE(at(image, 0x1F0, 2), QStringLiteral("31FF"));
        QCOMPARE(
            at(image, 0x330, 32),
            QStringLiteral("515A522D383130FFFFFFFFFF33FFFFFF36303930353632368888888888888888"));
        // Encoding the same state again must give the same image.
        QCOMPARE(EncodeMemoryImage(f.state), image);
    }

    void channelRecords_data()
    {
        // texts are columns 1 to 4 of the channel, codes are the four list codes, and record is
        // the expected 16-byte record in hex.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("record");
        QTest::newRow("dcs and ctcss, high, wide, busy off")
            << QStringList{"446.00625", "D023N", "446.00625", "88.5"} << QList<int>{1, 0, 1, 1}
            << "250660442506604413287503F0F0FCFF";
        QTest::newRow("no tones, low, carrier, narrow")
            << QStringList{"435.12500", "关闭", "438.12500", "关闭"} << QList<int>{0, 1, 0, 0}
            << "00255143002581 43FFFFFFFFF8C0FCFF";
        QTest::newRow("tones at the ends of the list")
            << QStringList{"400.00000", "100.0", "400.00000", "254.1"} << QList<int>{0, 0, 1, 1}
            << "00000040000000 40E803ED09F0D0FCFF";
        QTest::newRow("inverted dcs")
            << QStringList{"400.00000", "D754I", "", ""} << QList<int>{1, 0, 0, 1}
            << "00000040FFFFFFFFECA9FFFFF0E0FCFF";
        // A frequency text with hex letters passes through as the record bytes a radio holds.
        QTest::newRow("radio nibbles above 9 come back as they were")
            << QStringList{"FFF.FFF00", "关闭", "", ""} << QList<int>{0, 0, 0, 0}
            << "00FFFFFFFFFFFFFFFFFFFFFFF0C0FCFF";
        QTest::newRow("dcs with two digits keeps bit 11 clear")
            << QStringList{"400.00000", "D23N", "400.00000", "D0N"} << QList<int>{0, 0, 0, 0}
            << "00000040000000401320 0020F0C0FCFF";
        QTest::newRow("ctcss below 25.6 Hz stays 16 bits")
            << QStringList{"400.00000", "0.5", "400.00000", "10.0"} << QList<int>{0, 0, 0, 0}
            << "000000400000004005006400F0C0FCFF";
        // 435.5 is typed without padding and must encode as the grid's five-decimal form would.
        QTest::newRow("frequency typed without padding is written in grid form")
            << QStringList{"435.5", "关闭", "", ""} << QList<int>{0, 0, 0, 0}
            << "00005543FFFFFFFFFFFFFFFFF0C0FCFF";
    }
    void channelRecords()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, codes);
        QFETCH(QString, record);
        // The spaces in some expected records are only layout and are removed before comparing.
        record.remove(QLatin1Char(' '));
        Fixture f;
        f.setChannel(7, texts, {codes[0], codes[1], codes[2], codes[3]});
        const MemoryImage image = EncodeMemoryImage(f.state);
        // Channel 7 is written at 16*6, following the 16*(n-1) layout.
        QCOMPARE(at(image, 16 * 6, 16), record);
        QCOMPARE(image.size(), 1696);
    }

    void emptyFlagCellsCountAsCarrierHighWide()
    {
        Fixture f;
        // Only the receive frequency is set, so the four list cells are empty. The second half of
        // the record must match a fresh state's, meaning empty list cells encode as their
        // defaults.
        f.table.setTextMatrix(3, Column::RxFrequency, QStringLiteral("435.00000"));
        const MemoryImage image = EncodeMemoryImage(f.state);
        QCOMPARE(at(image, 32 + 8, 8), QStringLiteral("FFFFFFFFF8F0FCFF"));
    }

    void noToneTextOfTheCurrentLanguage()
    {
        Fixture f;
        f.setChannel(1, {"435.00000", "关闭", "435.00000", "88.5"}, {0, 0, 1, 1});
        // After switching to English and rewriting the grid, the receive tone holds the English
        // Off text, and the encoder still has to read it as no tone.
        f.state.LanguageMode = 1;
        f.table.SetGrid1Text(choiceLists(1));
        QCOMPARE(f.table.textMatrix(1, Column::RxTone), QStringLiteral("Off"));
        QCOMPARE(at(EncodeMemoryImage(f.state), 8, 2), QStringLiteral("FFFF"));
    }

    void settings_data()
    {
        // what is a setting key and value its stored form as Fixture::set takes it. offset is the
        // byte address, and bytes is the expected hex, whose length fixes how many bytes are read.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("time-out 600 s") << "TxTimeout"
                                        << "39" << 0x120 << "28";
        QTest::newRow("time-out without selection") << "TxTimeout"
                                                    << "-1" << 0x120 << "00";
        QTest::newRow("first digit delay 250 ms") << "DtmfFirstDigitDelay"
                                                  << "250" << 0x102 << "19";
        QTest::newRow("group code B") << "DtmfGroupCode"
                                      << "4" << 0x106 << "34";
        QTest::newRow("group code A") << "DtmfGroupCode"
                                      << "3" << 0x106 << "33";
        QTest::newRow("retrace time none") << "RetraceTimeA"
                                           << "0" << 0x152 << "FF";
        QTest::newRow("retrace time 5.00 s") << "RetraceTimeA"
                                             << "91" << 0x152 << "5B";
        QTest::newRow("scan delay 300 s") << "ScanRxResumeDelay"
                                          << "300" << 0x155 << "2C01";
        // The resume-delay settings are stored as text; empty, letters, negative and overlarge
        // texts each have a fixed encoding here.
        QTest::newRow("scan delay empty") << "ScanRxResumeDelay"
                                          << "" << 0x155 << "0000";
        QTest::newRow("scan delay with letters") << "ScanTxResumeDelay"
                                                 << "12abc" << 0x157 << "0C00";
        QTest::newRow("scan delay negative") << "ScanTxResumeDelay"
                                             << "-1" << 0x157 << "FFFF";
        QTest::newRow("scan delay beyond 16 bits") << "ScanTxResumeDelay"
                                                   << "99999" << 0x157 << "FF7F";
        QTest::newRow("roger beep off") << "RogerBeep"
                                        << "0" << 0x12E << "FE";
        QTest::newRow("dtmf memory with zero")
            << "DtmfMemories"
            << "1203" << 0x1F0 << "31323A33FFFFFFFFFFFFFFFFFFFFFFFF";
        QTest::newRow("id code keeps the digit zero") << "IdCode"
                                                      << "10" << 0x110 << "3130FFFFFFFFFFFFFFFF";
        QTest::newRow("bot code sixteen characters")
            << "BotCode"
            << "ABCDEFGHIJKLMNOPQ" << 0x130 << "4142434445464748494A4B4C4D4E4F50";
        // A 40-character line is cut to its first 32 characters, followed by an FF byte.
        QTest::newRow("embedded line cut to 32")
            << "EmbeddedLine1" << QString(40, QLatin1Char('x')) << 0x2F0
            << QString::fromLatin1(QByteArray(32, 'x').toHex().toUpper() + "FF");

        // A character that does not fit in one byte still takes exactly one byte, so the line
        // keeps its length in bytes.
        QTest::newRow("character beyond one byte keeps the width")
            << "EmbeddedLine2"
            << "A中B" << 0x310 << "413F42FFFF";
        QTest::newRow("band 136-174") << "Band"
                                      << "5" << 0x1AD << "01";
        // Band is written at two offsets, and both are checked.
        QTest::newRow("band again in the tail") << "Band"
                                                << "5" << 0x33C << "01";
    }
    void settings()
    {
        QFETCH(QString, what);
        QFETCH(QString, value);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        Fixture f;
        f.set(what, value);
        const MemoryImage image = EncodeMemoryImage(f.state);
        QCOMPARE(at(image, offset, int(bytes.size() / 2)), bytes);
        QCOMPARE(image.size(), 1696);
    }

    void scanMembershipBits()
    {
        Fixture f;
        // Channels 8 and 16 have the scan-add code 1 and channel 9 has 0. Their membership is
        // checked in the two bytes at 0x16E.
        f.setChannel(8, {"435.00000", "关闭", "435.00000", "关闭"}, {0, 0, 1, 1});
        f.setChannel(9, {"435.00000", "关闭", "435.00000", "关闭"}, {0, 0, 1, 0});
        f.setChannel(16, {"435.00000", "关闭", "435.00000", "关闭"}, {0, 0, 1, 1});
        QCOMPARE(at(EncodeMemoryImage(f.state), 0x16E, 2), QStringLiteral("8080"));
    }

    void decodedChannels()
    {
        Fixture f;
        // Channel 1 is filled before decoding to show that decoding replaces rows already in the
        // grid.
        f.setChannel(1, {"435.00000", "88.5", "435.00000", "关闭"}, {1, 1, 0, 0});
        const MemoryImage image = imageWith({
            {0x00, "FFFFFFFF00000040"},             // empty row, whatever follows
            {0x10, "00000040FFFFFFFFFFFFFFFFF0F0"}, // no tx: rx tone Off, tx tone empty
            {0x20, "00000040FFFFFFFFE8031328F8E0"}, // tx tone shown without tx frequency
            {0x30, "00FFFFFF00000040132000A0F0C0"}, // letters, dcs with bit 11 clear
            {0x40, "000000400000004005009E02F0C0"}, // ctcss below the list, 67.0
            {0x16E, "FE"},
        });
        // Rows with no record given, such as row 6, decode as empty.
        QVERIFY(DecodeMemoryImage(image, f.state));
        QCOMPARE(f.row(1), QStringList(8, QString()));
        QCOMPARE(f.table.code(1, Column::Power), 1); // codes of an emptied row stay
        QCOMPARE(f.row(2), (QStringList{"400.00000", "关闭", "", "", "高", "关闭", "宽带", "有"}));
        QCOMPARE(f.row(3),
                 (QStringList{"400.00000", "100.0", "", "D023N", "高", "载波", "窄带", "有"}));
        // Values a radio may hold that the editors would not write, such as hex letters, a
        // two-digit DCS code or a CTCSS value outside the list, are decoded as they are instead of
        // being refused.
        QCOMPARE(f.row(4), (QStringList{"FFF.FFF00", "D23N", "400.00000", "D0I", "低", "关闭",
                                        "窄带", "有"}));
        QCOMPARE(f.row(5), (QStringList{"400.00000", "0.5", "400.00000", "67.0", "低", "关闭",
                                        "窄带", "有"}));
        QCOMPARE(f.table.code(3, Column::BusyLockout), 1);
        QCOMPARE(f.table.code(2, Column::ScanAdd), 1);
        QCOMPARE(f.row(6), QStringList(8, QString()));
    }

    void decodedSettings_data()
    {
        // Every setting starts from a value that is neither its start-up value nor one the byte
        // could give, so that "left as it was" cannot pass for "reset".
        QTest::addColumn<int>("offset");
        // offset and byte are the one value placed in an otherwise built image, what is the
        // setting read back, and expected its value after decoding. Where expected equals the
        // value set below, the byte was ignored.
        QTest::addColumn<QString>("byte");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("expected");
        QTest::newRow("time-out 0 selects nothing") << 0x120 << "00"
                                                    << "TxTimeout" << -1;
        QTest::newRow("time-out 40") << 0x120 << "28"
                                     << "TxTimeout" << 39;
        QTest::newRow("time-out 41 ignored") << 0x120 << "29"
                                             << "TxTimeout" << 7;
        QTest::newRow("digit delay 5 ignored") << 0x102 << "05"
                                               << "DtmfFirstDigitDelay" << 700;
        QTest::newRow("digit delay 200 ignored") << 0x102 << "C8"
                                                 << "DtmfFirstDigitDelay" << 700;
        QTest::newRow("digit delay 25") << 0x102 << "19"
                                        << "DtmfFirstDigitDelay" << 250;
        QTest::newRow("priority channel 16 ignored") << 0x151 << "10"
                                                     << "PriorityChannel" << 9;
        QTest::newRow("priority channel FF ignored") << 0x151 << "FF"
                                                     << "PriorityChannel" << 9;
        QTest::newRow("priority channel 16th") << 0x151 << "0F"
                                               << "PriorityChannel" << 15;
        QTest::newRow("retrace FF is none, as the encoder writes it") << 0x152 << "FF"
                                                                      << "RetraceTimeA" << 0;
        QTest::newRow("retrace 92 ignored") << 0x152 << "5C"
                                            << "RetraceTimeA" << 50;
        QTest::newRow("retrace 0") << 0x152 << "00"
                                   << "RetraceTimeA" << 0;
        QTest::newRow("group code FF reads as 0") << 0x106 << "FF"
                                                  << "DtmfGroupCode" << 0;
        QTest::newRow("group code digit") << 0x106 << "35"
                                          << "DtmfGroupCode" << 5;
        QTest::newRow("group code letter ignored") << 0x106 << "41"
                                                   << "DtmfGroupCode" << 3;
        QTest::newRow("PF1 0x20 ignored") << 0x10D << "20"
                                          << "KeyPf1" << 4;
        QTest::newRow("squelch 10 ignored") << 0x124 << "0A"
                                            << "SquelchLevel" << 3;
        QTest::newRow("squelch 9") << 0x124 << "09"
                                   << "SquelchLevel" << 9;
        QTest::newRow("roger beep bit 0 only") << 0x12E << "FE"
                                               << "RogerBeep" << 0;
        QTest::newRow("band code unknown") << 0x1AD << "99"
                                           << "Band" << 3;
        QTest::newRow("band code 136-174") << 0x1AD << "01"
                                           << "Band" << 5;
        QTest::newRow("power level any byte") << 0x173 << "07"
                                              << "PowerHighLevel" << 7;
        QTest::newRow("scan delay 300") << 0x155 << "2C01"
                                        << "ScanRxResumeDelay" << 300;
        QTest::newRow("scan delay 301 ignored") << 0x155 << "2D01"
                                                << "ScanRxResumeDelay" << 45;
    }
    void decodedSettings()
    {
        QFETCH(int, offset);
        QFETCH(QString, byte);
        QFETCH(QString, what);
        QFETCH(int, expected);
        Fixture f;
        f.table.setTextMatrix(1, 1, QStringLiteral("435.00000"));
        // Starting values for every setting the rows read back; rows that expect one of these show
        // the byte was ignored.
        const std::pair<const char *, int> before[] = {{"TxTimeout", 7},
                                                       {"SquelchLevel", 3},
                                                       {"DtmfFirstDigitDelay", 700},
                                                       {"DtmfGroupCode", 3},
                                                       {"PriorityChannel", 9},
                                                       {"RetraceTimeA", 50},
                                                       {"RogerBeep", 1},
                                                       {"KeyPf1", 4},
                                                       {"Band", 3},
                                                       {"PowerHighLevel", 99},
                                                       {"ScanRxResumeDelay", 45}};
        for (const auto &[key, value] : before)
            f.set(QLatin1String(key), QString::number(value));
        // Confirms that setting Band to 3 also set its lower limit, so decoding starts from a
        // known band.
        QVERIFY(f.state.band.BandLow == 370);
        QVERIFY(DecodeMemoryImage(imageWith({{offset, byte}}), f.state));
        const RadioSettings::Setting *setting = RadioSettings::setting(qPrintable(what));
        QVERIFY(setting);
        // The setting is read back through the same RadioSettings table the encoder uses.
        QCOMPARE(setting->value(f.state), expected);
    }

    void decodingTakesABandWithItsLimits()
    {
        Fixture f;
        f.table.setTextMatrix(2, Column::RxFrequency, QStringLiteral("435.00000"));
        // The flag is cleared and channel 2 is put in use, so the test sees whether decoding asks
        // before clearing channels when the band changes.
        f.state.band.BandChangeSilent = false;
        QVERIFY(DecodeMemoryImage(imageWith({{0x1AD, "01"}}), f.state));
        QCOMPARE(f.state.band.Band, 5);
        // The previous band is moved along too, and the limits follow band 5.
        QCOMPARE(f.state.band.PreviousBand, 5);
        QCOMPARE(f.state.band.BandLow, 136);
        QCOMPARE(f.state.band.BandHigh, 174);
        // Taken without the clear-channels question: the next change by code asks nothing.
        QVERIFY(f.state.band.BandChangeSilent);
        QVERIFY(!f.state.CalibrationUnlocked);
    }

    void refusesMalformedImages_data()
    {
        // Each image breaks one rule: fewer than 816 bytes, an odd digit count, lower-case digits
        // or non-hex characters.
        QTest::addColumn<QString>("image");
        QTest::newRow("shorter than 816 bytes") << QString(2 * 815, QLatin1Char('F'));
        QTest::newRow("odd number of digits") << QString(2 * 816 + 1, QLatin1Char('F'));
        QTest::newRow("lower case") << QString(2 * 816, QLatin1Char('f'));
        QTest::newRow("not hexadecimal") << QString(2 * 816, QLatin1Char('G'));
    }
    void refusesMalformedImages()
    {
        QFETCH(QString, image);
        Fixture f;
        f.table.setTextMatrix(2, 1, QStringLiteral("435.00000"));
        QVERIFY(!DecodeMemoryImage(image, f.state));
        // A refused image leaves the state untouched, so channel 2 stays in use.
        QVERIFY(f.table.isInUse(2));
    }

    void roundTripOverAllSixteenRows()
    {
        Fixture f;
        const QStringList tones = {"关闭",  "67.0",  "88.5",  "254.1",
                                   "D023N", "D754I", "D365N", "100.0"};
        for (int channel = 1; channel <= 16; ++channel) {
            // Channel n gets 4(n+10).(n*625, five digits); channel 1 gives 411.00625 and channel
            // 16 gives 426.10000.
            const QString rx = QStringLiteral("4%1.%2")
                                   .arg(channel + 10)
                                   .arg(channel * 625, 5, 10, QLatin1Char('0'));
            // Every fifth channel has no transmit frequency and so no transmit tone. The four
            // codes are the low four bits of the channel number.
            const QString tx = channel % 5 == 0 ? QString() : rx;
            f.setChannel(
                channel,
                {rx, tones[channel % 8], tx, tx.isEmpty() ? QString() : tones[(channel + 3) % 8]},
                {channel % 2, (channel / 2) % 2, (channel / 4) % 2, (channel / 8) % 2});
        }
        Stores &stores = f.state.stores;
        stores.options.setEntry(OptionEntry::ScanRxResumeDelay, QStringLiteral("45"));
        stores.options.setEntry(OptionEntry::IdCode, QStringLiteral("12345"));
        stores.dtmfMemories[3] = QStringLiteral("*0#");
        stores.testFrequencies[4] = {QStringLiteral("435.00625"), QStringLiteral("440.00000")};
        stores.embedded = {QStringLiteral("LINE ONE"), QStringLiteral("LINE TWO")};
        stores.KeyPf2 = 6;
        stores.PowerLowLevel = 17;
        // A function setting, several stores and an option entry are moved off their defaults, so
        // the round trip covers more than the grid.
        f.state.functions[FunctionSetting::Beep] = 0;

        const MemoryImage image = EncodeMemoryImage(f.state);
        Fixture g;
        QVERIFY(DecodeMemoryImage(image, g.state));
        for (int channel = 1; channel <= 16; ++channel) {
            QStringList expected = f.row(channel);
            // The expected transmit tone is empty whenever the transmit frequency is empty.
            if (expected[2].isEmpty())
                expected[3].clear();
            QCOMPARE(g.row(channel), expected);
            for (int column = 5; column <= 8; ++column)
                QCOMPARE(g.table.code(channel, column), f.table.code(channel, column));
        }
        QCOMPARE(g.state.functions, f.state.functions);
        QCOMPARE(g.state.stores.dtmfMemories, stores.dtmfMemories);
        QCOMPARE(g.state.stores.testFrequencies, stores.testFrequencies);
        QCOMPARE(g.state.stores.embedded.EmbeddedLine2, stores.embedded.EmbeddedLine2);
        QCOMPARE(g.state.stores.KeyPf2, 6);
        QCOMPARE(g.state.stores.PowerLowLevel, 17);
        // The ID code comes back padded with U+00FF, which encodes to the same bytes again.
        QCOMPARE(g.state.stores.options.entry(OptionEntry::IdCode),
                 QStringLiteral("12345") + QString(5, QChar(0xFF)));
        // Encoding the decoded state must give back the original image byte for byte.
        QCOMPARE(EncodeMemoryImage(g.state), image);
    }

    void radioValuesAreWrittenBackUnchanged()
    {
        // An image as a radio may hold it: nibbles above 9, a DCS code with bit 11 clear, a CTCSS
        // value outside the list, an ID code of odd bytes.
        Fixture f;
        MemoryImage image = EncodeMemoryImage(f.state);
        // Offsets and lengths are in hex digits, two per byte: channel 1's 16-byte record, 10
        // ID-code bytes at 0x110 and the byte at 0x16E.
        image.replace(0, 32, QStringLiteral("00FFFFFF1234567813200500F8D0FCFF"));
        image.replace(2 * 0x110, 20, QStringLiteral("41FF42FF43FFFFFFFFFF"));
        image.replace(2 * 0x16E, 2, QStringLiteral("01"));
        Fixture g;
        QVERIFY(DecodeMemoryImage(image, g.state));
        // The first record is compared on its own first, so a failure there points at the channel
        // record before the whole image is compared.
        QCOMPARE(EncodeMemoryImage(g.state).left(32), image.left(32));
        QCOMPARE(EncodeMemoryImage(g.state), image);
    }
};

// Runs the slots without a GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
