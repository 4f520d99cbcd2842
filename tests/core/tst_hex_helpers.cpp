/*
 * Tests the hex text helpers. ToHex2 and ToHex4 write numbers as upper-case hex, HexToBits spells
 * each hex digit as four binary digits, and BitsToHex reads binary text back as hex. The table
 * rows cover padding, width, negative values and characters that are not digits. A last test sends
 * every byte through HexToBits and then BitsToHex and expects its two-digit text back.
 */
#include "image/hex_helpers.h"

#include <QTest>

class TestHexHelpers : public QObject
{
    Q_OBJECT
private slots:
    void toHex2_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("hex");
        QTest::newRow("zero is padded") << qint64(0) << "00";
        QTest::newRow("ten") << qint64(10) << "0A";
        QTest::newRow("sixteen") << qint64(16) << "10";
        QTest::newRow("byte") << qint64(255) << "FF";
        // ToHex2 pads to at least two digits but does not cut wider values, so 885, which is
        // 0x375, keeps three digits.
        QTest::newRow("three digits stay three") << qint64(885) << "375";
        QTest::newRow("4095") << qint64(4095) << "FFF";
    }
    void toHex2()
    {
        QFETCH(qint64, value);
        QFETCH(QString, hex);
        QCOMPARE(ToHex2(value), hex);
    }

    void toHex4_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("hex");
        QTest::newRow("zero") << 0 << "0000";
        QTest::newRow("300") << 300 << "012C";
        // ToHex4 takes a 16-bit signed value, so -1 shows as its two's-complement FFFF and -32768
        // shows as 8000.
        QTest::newRow("minus one") << -1 << "FFFF";
        QTest::newRow("lowest") << -32768 << "8000";
    }
    void toHex4()
    {
        QFETCH(int, value);
        QFETCH(QString, hex);
        QCOMPARE(ToHex4(qint16(value)), hex);
    }

    void bits_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("bits");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("0C") << "0C"
                            << "00001100";
        QTest::newRow("FF") << "FF"
                            << "11111111";
        QTest::newRow("A9EC") << "A9EC"
                              << "1010100111101100";
        QTest::newRow("lower case accepted") << "a9"
                                             << "10101001";
        // Each hex digit becomes exactly four bits, and a character that is not a hex digit gives
        // 0000, so G1 still gives eight bits.
        QTest::newRow("non-digit counts as 0") << "G1"
                                               << "00000001";
    }
    void bits()
    {
        QFETCH(QString, hex);
        QFETCH(QString, bits);
        QCOMPARE(HexToBits(hex), bits);
    }

    void bitsToHex_data()
    {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one") << "1"
                             << "1";
        // Binary text is padded with zeros on the left to whole hex digits. 10000 becomes 0001
        // 0000 and gives 10, and 101 becomes 0101 and gives 5.
        QTest::newRow("padded to a byte") << "10000"
                                          << "10";
        QTest::newRow("101") << "101"
                             << "5";
        QTest::newRow("F0") << "11110000"
                            << "F0";
        QTest::newRow("FC") << "11111100"
                            << "FC";
        QTest::newRow("twelve digits") << "100000010011"
                                       << "813";
        // Any character other than 1 counts as 0, so 1x1y reads as 1010 and gives A.
        QTest::newRow("other characters count as 0") << "1x1y"
                                                     << "A";
    }
    void bitsToHex()
    {
        QFETCH(QString, bits);
        QFETCH(QString, hex);
        QCOMPARE(BitsToHex(bits), hex);
    }

    void roundTripOfEveryByte()
    {
        for (int value = 0; value < 256; ++value) {
            const QString hex = ToHex2(value);
            // Two hex digits give eight bits and eight bits give two digits back, so a leading
            // zero such as the one in 0A survives the round trip.
            QCOMPARE(BitsToHex(HexToBits(hex)), hex);
        }
    }
};

QTEST_GUILESS_MAIN(TestHexHelpers)
#include "tst_hex_helpers.moc"
