/*
 * Tests ImageComparison, which compares two memory images and reports each difference as a row. A
 * row holds a kind, a channel number, an item, before and after texts, and a flag for whether the
 * change loses something already there. Images are hex text with two characters per byte, built by
 * the fixture's imageWith from offset and hex pairs over a base the tests treat as all 0xFF. A
 * Scope chooses which byte ranges count: compare lists the differences in a scope, firstDifference
 * gives the radio address of the first one, and table turns rows into headed text in the user's
 * language. The tests check fixed cases and also sweep every byte and random pairs of images.
 */
#include "image_fixture.h"

#include "image/channel_file.h"
#include "image/image_comparison.h"

#include <QRandomGenerator>
#include <QTest>

using ImageComparison::Difference;
using ImageComparison::Scope;
using Kind = Difference::Kind;

Q_DECLARE_METATYPE(Scope)
Q_DECLARE_METATYPE(Difference)

namespace {

// Channel 2 (record at 0x010): 435.125 MHz in, 440 MHz out, no tones, busy lockout on carrier
// (flags A 0xF8), high power and narrow (flags B 0xE0), then the filler the encoder writes.
const QString Channel2 = QStringLiteral("0025514300000044FFFFFFFFF8E0FCFF");

// One difference as a line, so that a failed comparison names what differs.
QString line(const Difference &difference)
{
    // The array is indexed by int(difference.kind), so these names must stay in the order of the
    // Kind enumerators.
    static const char *const kinds[] = {"Band", "Channel",       "Setting",
                                        "Text", "TestFrequency", "Other"};
    // The loses flag is written as a trailing word, so two rows that differ only in that flag
    // still compare unequal as text.
    return QStringLiteral("%1 %2 %3: \"%4\" -> \"%5\"%6")
        .arg(QLatin1String(kinds[int(difference.kind)]))
        .arg(difference.channel)
        .arg(difference.item, difference.before, difference.after,
             difference.loses ? QStringLiteral(" loses") : QString());
}

QStringList lines(const QList<Difference> &differences)
{
    QStringList result;
    for (const Difference &difference : differences)
        result.append(line(difference));
    return result;
}

// Channel 2 as Channel2 holds it, against an empty channel: one row naming its frequencies,
// which stands for its fields, its filler and its scan bit.
QList<Difference> channel2Row(bool emptied)
{
    // Both frequencies are joined into one text. An emptied channel shows it before and nothing
    // after, a filled channel shows the reverse, and only emptying loses.
    const QString held = QStringLiteral("435.12500 / 440.00000");
    return {{Kind::Channel, 2, QStringLiteral("Channel"), emptied ? held : QString(),
             emptied ? QString() : held, emptied}};
}

MemoryImage randomImage(QRandomGenerator &random, int bytes)
{
    // Every byte gets a value in 0..255 from the given generator, so a fixed seed gives the same
    // image on each run.
    QByteArray data(bytes, 0);
    for (char &byte : data)
        byte = char(random.bounded(256));
    return imageFromBytes(data);
}

MemoryImage withByte(const MemoryImage &image, int offset, int byte)
{
    MemoryImage changed = image;
    // A byte sits at twice its offset in the hex text. The new value is padded to two upper-case
    // digits, so byte must be in 0..255 to fill exactly two characters.
    changed.replace(2 * offset, 2,
                    QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    return changed;
}

} // namespace

class TestImageComparison : public QObject
{
    Q_OBJECT

private slots:
    void compareTellsWhatDiffers_data()
    {
        QTest::addColumn<MemoryImage>("before");
        QTest::addColumn<MemoryImage>("after");
        QTest::addColumn<Scope>("scope");
        QTest::addColumn<QList<Difference>>("expected");

        const MemoryImage blank = imageWith({});
        const MemoryImage held = imageWith({{0x010, Channel2}, {0x16E, "02"}});
        const MemoryImage emptied = imageWith({{0x16E, "02"}});

        QTest::newRow("identical images give nothing")
            << held << held << Scope::WholeImage << QList<Difference>();
        QTest::newRow("emptying a held channel is one row that loses")
            << held << emptied << Scope::WriteWalk << channel2Row(true);
        QTest::newRow("filling an empty channel is one row that loses nothing")
            << emptied << held << Scope::WriteWalk << channel2Row(false);
        // 0x01D is byte 13 of channel 2's record, holding E0. Writing D0 there changes two bits,
        // and the power and bandwidth readings are each reported as their own row.
        QTest::newRow("a field changed in a held channel loses")
            << held << imageWith({{0x010, Channel2}, {0x16E, "02"}, {0x01D, "D0"}})
            << Scope::WriteWalk
            << QList<Difference>{{Kind::Channel, 2, "Power", "Hight", "Low", true},
                                 {Kind::Channel, 2, "Bandwidth", "Narrow", "Wide", true}};
        // Channel 6 is empty in both images, yet the bytes written into its record still show as
        // rows; because they start from 0xFF, nothing is lost.
        QTest::newRow("a channel empty in both tells what its record holds, losing nothing")
            << blank << imageWith({{0x054, "00000044"}}) << Scope::WriteWalk
            << QList<Difference>{{Kind::Channel, 6, "TxFrequency", "", "440.00000", false},
                                 {Kind::Channel, 6, "TxTone", "", "Off", false}};
        // When the two tone codes read as the same text, the row falls back to the byte that
        // differs, named by its radio address: image offset 0x019 plus 0x10 gives 0x0029.
        QTest::newRow("tone codes that read the same show as the byte that differs")
            << imageWith({{0x010, Channel2}, {0x018, "1328"}})
            << imageWith({{0x010, Channel2}, {0x018, "132A"}}) << Scope::WriteWalk
            << QList<Difference>{{Kind::Other, 0, "0x0029", "28", "2A", true}};

        QTest::newRow("one changed setting")
            << imageWith({{Layout::VoxGain, "03"}}) << imageWith({{Layout::VoxGain, "07"}})
            << Scope::WriteWalk << QList<Difference>{{Kind::Setting, 0, "VoxGain", "3", "7", true}};
        // 0C is a value the settings would not offer, so the after text is shown in hex instead of
        // as a number.
        QTest::newRow("a setting byte the program would not take shows in hex")
            << imageWith({{Layout::SquelchLevel, "05"}})
            << imageWith({{Layout::SquelchLevel, "0C"}}) << Scope::WriteWalk
            << QList<Difference>{{Kind::Setting, 0, "SquelchLevel", "5", "0x0C", true}};
        // FE to F1 flips bit 0 from 0 to 1, which is reported as RogerBeep. Bits 1 to 3 also
        // change, and they are reported as an Other row for the whole byte.
        QTest::newRow("roger beep holds bit 0 only; the other bits are other bytes")
            << imageWith({{Layout::RogerBeep, "FE"}}) << imageWith({{Layout::RogerBeep, "F1"}})
            << Scope::WriteWalk
            << QList<Difference>{{Kind::Setting, 0, "RogerBeep", "0", "1", true},
                                 {Kind::Other, 0, "0x013E", "FE", "F1", true}};
        // Bytes of the DTMF memories are reported as Text rows named by memory number, not by
        // address.
        QTest::newRow("a DTMF memory is named by its number")
            << imageWith({{0x200, "31"}}) << imageWith({{0x200, "3A"}}) << Scope::WriteWalk
            << QList<Difference>{{Kind::Text, 0, "DtmfMemories 2", "1", "0", true}};

        QTest::newRow("band: both copies of its code make one row")
            << imageWith({{Layout::BandCode, "33"}, {Layout::BandCodeAgain, "33"}})
            << imageWith({{Layout::BandCode, "21"}, {Layout::BandCodeAgain, "21"}})
            << Scope::WriteWalk
            << QList<Difference>{{Kind::Band, 0, "Band", "400-500MHz", "450-490MHz", true}};
        // When the two copies disagree, the after text shows both joined by a slash, and 0x99,
        // which has no band name, is written in hex.
        QTest::newRow("band: copies that disagree show both, unknown codes in hex")
            << imageWith({{Layout::BandCode, "33"}, {Layout::BandCodeAgain, "33"}})
            << imageWith({{Layout::BandCode, "33"}, {Layout::BandCodeAgain, "99"}})
            << Scope::WriteWalk
            << QList<Difference>{{Kind::Band, 0, "Band", "400-500MHz", "400-500MHz / 0x99", true}};

        // The first test frequency goes from 435.12500 to 435.10000 and loses. The second starts
        // erased, so filling it loses nothing.
        QTest::newRow("test frequency: a held row loses, an empty one filled does not")
            << imageWith({{0x270, "00255143FFFFFFFF"}})
            << imageWith({{0x270, "00005143FFFFFFFF"}, {0x27C, "00000044"}}) << Scope::WriteWalk
            << QList<Difference>{
                   {Kind::TestFrequency, 1, "TestRxFrequency", "435.12500", "435.10000", true},
                   {Kind::TestFrequency, 2, "TestTxFrequency", "", "440.00000", false}};

        // The changed bytes at 0x1B0 to 0x1B2 are adjacent, so they merge into one row at radio
        // address 0x01C0 with the bytes spaced. 0x1B5 is not adjacent to them, so it gets its own
        // row, and that row loses nothing because the byte was 0xFF.
        QTest::newRow("password bytes are other bytes, consecutive ones in one row")
            << imageWith({{0x1B0, "00"}}) << imageWith({{0x1B0, "010203"}, {0x1B5, "00"}})
            << Scope::WriteWalk
            << QList<Difference>{{Kind::Other, 0, "0x01C0", "00 FF FF", "01 02 03", true},
                                 {Kind::Other, 0, "0x01C5", "FF", "00", false}};

        // 0x171 and PowerHighLevel lie in ranges that only the calibration scope includes.
        const MemoryImage calibrated = imageWith({{0x171, "12"}, {Layout::PowerHighLevel, "80"}});
        QTest::newRow("calibration bytes are outside the write walk")
            << blank << calibrated << Scope::WriteWalk << QList<Difference>();
        // Over erased memory (0xFF) nothing is lost; over values it is.
        QTest::newRow("calibration bytes are inside the write walk with calibration")
            << blank << calibrated << Scope::WriteWalkWithCalibration
            << QList<Difference>{{Kind::Setting, 0, "PowerHighLevel", "255", "128", false},
                                 {Kind::Other, 0, "0x0181", "FF", "12", false}};
        QTest::newRow("calibration values replaced lose")
            << calibrated << imageWith({{0x171, "13"}, {Layout::PowerHighLevel, "81"}})
            << Scope::WriteWalkWithCalibration
            << QList<Difference>{{Kind::Setting, 0, "PowerHighLevel", "128", "129", true},
                                 {Kind::Other, 0, "0x0181", "12", "13", true}};
        // Image offset 0x190 is radio address 0x1A0, which falls in 0x180..0x1A7, a range only the
        // whole-image scope covers.
        QTest::newRow("0x180..0x1A7 is outside even with calibration")
            << blank << imageWith({{0x190, "00"}}) << Scope::WriteWalkWithCalibration
            << QList<Difference>();
        QTest::newRow("the whole image takes 0x180..0x1A7 too")
            << blank << imageWith({{0x190, "00"}}) << Scope::WholeImage
            << QList<Difference>{{Kind::Other, 0, "0x01A0", "FF", "00", false}};

        const MemoryImage line1 = imageWith({{Layout::EmbeddedLine1, "48"}});
        // The after image ends just before EmbeddedLine1, so that text reads as erased and shows
        // empty; the before image held data there, so the change loses.
        QTest::newRow("a shorter image reads as 0xFF past its end")
            << line1 << line1.left(2 * Layout::EmbeddedLine1) << Scope::WholeImage
            << QList<Difference>{{Kind::Text, 0, "EmbeddedLine1", "H", "", true}};
        QTest::newRow("a shorter image of 0xFF bytes equals a longer one")
            << blank << blank.left(2 * 0x100) << Scope::WholeImage << QList<Difference>();
        // Zeros appended past EncodedBytes, up to RadioBytes, lie outside every scope, so even the
        // whole image reports nothing.
        QTest::newRow("bytes of a radio read beyond 0x33F are in no scope")
            << blank << blank + QString(2 * (Layout::RadioBytes - Layout::EncodedBytes), '0')
            << Scope::WholeImage << QList<Difference>();
    }
    void compareTellsWhatDiffers()
    {
        QFETCH(MemoryImage, before);
        QFETCH(MemoryImage, after);
        QFETCH(Scope, scope);
        QFETCH(QList<Difference>, expected);
        const QList<Difference> differences = ImageComparison::compare(before, after, scope);
        // Rows are compared as text lines so that a failure prints readable differences.
        QCOMPARE(lines(differences), lines(expected));
        // losesSomething must give the same answer for the actual rows as for the expected rows.
        QCOMPARE(ImageComparison::losesSomething(differences),
                 ImageComparison::losesSomething(expected));
    }

    // Whatever byte of the scope changes, and however, some difference reports it; outside the
    // scope nothing does. Bases: all 0xFF, the fixture file, and random bytes.
    void everyChangedByteIsReported_data()
    {
        QTest::addColumn<MemoryImage>("base");
        QTest::newRow("blank image") << imageWith({});
        const ChannelFile::ReadResult file =
            ChannelFile::read(QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT"));
        // A fixture file that fails to load stops the test here, before any row is built on a
        // broken image.
        QCOMPARE(file.status, ChannelFile::ReadResult::Ok);
        QTest::newRow("two_channels.DAT") << file.image;
        // A fixed seed keeps the random base the same on every run.
        QRandomGenerator random(7);
        QTest::newRow("random bytes") << randomImage(random, Layout::EncodedBytes);
    }
    void everyChangedByteIsReported()
    {
        QFETCH(MemoryImage, base);
        QRandomGenerator random(11);
        for (const Scope scope :
             {Scope::WriteWalk, Scope::WriteWalkWithCalibration, Scope::WholeImage}) {
            // Each range is a half-open pair of image offsets, [first, second), and an offset
            // counts as in scope if any range holds it.
            const auto ranges = ImageComparison::ranges(scope);
            for (int offset = 0; offset < Layout::EncodedBytes; ++offset) {
                bool inScope = false;
                for (const auto &range : ranges)
                    inScope = inScope || (offset >= range.first && offset < range.second);
                // Every single bit over the whole image; one random change for the others.
                QList<int> changes = {1 + int(random.bounded(255))};
                if (scope == Scope::WholeImage)
                    changes += {1, 2, 4, 8, 16, 32, 64, 128};
                for (const int change : changes) {
                    // Each change is XORed into the byte. Because every change is in 1..255, the
                    // byte always differs, so a missing report is a real miss.
                    const MemoryImage after =
                        withByte(base, offset, imageByte(base, offset) ^ change);
                    // Any row at all counts as a report; the test does not check which row it is.
                    const bool reported = !ImageComparison::compare(base, after, scope).isEmpty();
                    // The message gives the offset in hex, the XOR mask and the scope's enum
                    // value, so a failure can be reproduced.
                    QVERIFY2(reported == inScope,
                             qPrintable(QStringLiteral("offset 0x%1 ^ %2, scope %3")
                                            .arg(offset, 3, 16, QLatin1Char('0'))
                                            .arg(change)
                                            .arg(int(scope))));
                }
            }
        }
    }

    // On random pairs, compare() and firstDifference() agree on whether the images differ.
    void compareAndFirstDifferenceAgree()
    {
        QRandomGenerator random(5);
        for (int round = 0; round < 200; ++round) {
            // before has 0x300 to 0x3FF bytes, and after is cut to a length drawn from the same
            // range. after is shorter whenever that length is below before's, so differences in
            // length are also exercised.
            const MemoryImage before = randomImage(random, int(random.bounded(0x300, 0x400)));
            MemoryImage after = before.left(2 * int(random.bounded(0x300, 0x400)));
            // The loop makes zero to two random byte writes and skips any that fall past after's
            // end. A write may repeat the old value, which is fine because only agreement between
            // the two functions is checked.
            for (int changes = int(random.bounded(3)); changes > 0; --changes) {
                const int offset = int(random.bounded(0x340));
                if (2 * offset < after.size())
                    after = withByte(after, offset, int(random.bounded(256)));
            }
            for (const Scope scope : {Scope::WriteWalk, Scope::WholeImage}) {
                const bool differ = !ImageComparison::compare(before, after, scope).isEmpty();
                // firstDifference returns -1 exactly when compare finds nothing.
                QCOMPARE(differ, ImageComparison::firstDifference(before, after, scope) != -1);
            }
        }
    }

    void firstDifferenceGivesTheRadioAddress_data()
    {
        QTest::addColumn<MemoryImage>("written");
        QTest::addColumn<MemoryImage>("readBack");
        QTest::addColumn<Scope>("scope");
        QTest::addColumn<int>("address");
        const MemoryImage blank = imageWith({});
        QTest::newRow("identical") << blank << blank << Scope::WriteWalk << -1;
        // The first differing byte is at image offset 0x1B5, which is returned as radio address
        // 0x1C5; the difference at 0x300 comes later and is not returned.
        QTest::newRow("the first of two differing bytes")
            << blank << imageWith({{0x1B5, "00"}, {0x300, "00"}}) << Scope::WriteWalk << 0x1C5;
        QTest::newRow("calibration bytes are not verified without calibration")
            << blank << imageWith({{0x175, "00"}}) << Scope::WriteWalk << -1;
        // 0x175 is checked only with calibration, and it comes before 0x200, so its address 0x185
        // is returned.
        QTest::newRow("calibration bytes are verified with calibration")
            << blank << imageWith({{0x175, "00"}, {0x200, "00"}}) << Scope::WriteWalkWithCalibration
            << 0x185;
        QTest::newRow("a shorter read-back that ends in 0xFF bytes")
            << blank << blank.left(2 * 0x100) << Scope::WholeImage << -1;
        // The read-back ends after 0x100 bytes and reads as 0xFF beyond that, so the written 00 at
        // 0x33F differs and is returned as address 0x34F.
        QTest::newRow("a shorter read-back where the written image holds data")
            << imageWith({{0x33F, "00"}}) << blank.left(2 * 0x100) << Scope::WholeImage << 0x34F;
    }
    void firstDifferenceGivesTheRadioAddress()
    {
        QFETCH(MemoryImage, written);
        QFETCH(MemoryImage, readBack);
        QFETCH(Scope, scope);
        QFETCH(int, address);
        QCOMPARE(ImageComparison::firstDifference(written, readBack, scope), address);
    }

    void tableShowsTheUsersWords_data()
    {
        QTest::addColumn<Difference>("difference");
        QTest::addColumn<int>("languageMode");
        QTest::addColumn<QStringList>("row");
        const Difference power{Kind::Channel, 3, "Power", "Hight", "Low", true};
        // languageMode 1 is English and 0 is Simplified; mode 2 uses the Simplified texts as well.
        QTest::newRow("channel field, English")
            << power << 1 << QStringList{"Channel 3 Power", "Hight", "Low"};
        QTest::newRow("channel field, Simplified")
            << power << 0 << QStringList{"信道 3 功率", "高", "低"};
        QTest::newRow("Traditional gives the Simplified texts")
            << power << 2 << QStringList{"信道 3 功率", "高", "低"};
        const Difference emptied{Kind::Channel, 3, "RxTone", "Off", "", true};
        // An empty after text reads as (empty) in English and as its full-width form in
        // Simplified.
        QTest::newRow("channel emptied, English")
            << emptied << 1 << QStringList{"Channel 3 RX QT/DQT", "Off", "(empty)"};
        QTest::newRow("channel emptied, Simplified")
            << emptied << 0 << QStringList{"信道 3 接收亚音频", "关闭", "（空）"};
        const Difference setting{Kind::Setting, 0, "VoxInhibitOnRx", "0", "1", true};
        QTest::newRow("setting, English")
            << setting << 1 << QStringList{"VOX inhibit on RX", "0", "1"};
        QTest::newRow("setting, Simplified")
            << setting << 0 << QStringList{"接收时禁止VOX", "0", "1"};
        const Difference memory{Kind::Text, 0, "DtmfMemories 3", "", "12", true};
        QTest::newRow("DTMF memory, English")
            << memory << 1 << QStringList{"DTMF memories 3", "(empty)", "12"};
        QTest::newRow("DTMF memory, Simplified")
            << memory << 0 << QStringList{"DTMF存储 3", "（空）", "12"};
        const Difference key{Kind::Setting, 0, "KeyPf1", "4", "10", true};
        QTest::newRow("abbreviation with a number, English")
            << key << 1 << QStringList{"Key PF1", "4", "10"};
        const Difference test{Kind::TestFrequency, 4, "TestTxFrequency", "440.00000", "", true};
        QTest::newRow("test frequency, English")
            << test << 1 << QStringList{"Test frequency 4 TX frequency", "440.00000", "(empty)"};
        QTest::newRow("test frequency, Simplified")
            << test << 0 << QStringList{"测试频率 4 发射频率", "440.00000", "（空）"};
        const Difference other{Kind::Other, 0, "0x01C0", "FF", "00", true};
        QTest::newRow("other bytes, English")
            << other << 1 << QStringList{"Memory 0x01C0", "FF", "00"};
        QTest::newRow("other bytes, Simplified")
            << other << 0 << QStringList{"存储器 0x01C0", "FF", "00"};
    }
    void tableShowsTheUsersWords()
    {
        QFETCH(Difference, difference);
        QFETCH(int, languageMode);
        QFETCH(QStringList, row);
        const ImageComparison::Table table = ImageComparison::table({difference}, languageMode);
        QCOMPARE(table.rows, QList<QStringList>{row});
        // The headings depend only on whether the mode is English.
        QCOMPARE(table.headings, languageMode == 1 ? QStringList({"Item", "Before", "After"})
                                                   : QStringList({"项目", "原值", "新值"}));
    }
};

// QTEST_APPLESS_MAIN supplies main() without any application object.
QTEST_APPLESS_MAIN(TestImageComparison)
#include "tst_image_comparison.moc"
