/*
 * Checks the setting tables in RadioSettings against the memory image they describe. The
 * byte-range test walks settings() and textSettings() to show that every key is unique and that no
 * two fields share a byte. The data-driven tests pin the exact messages valueProblem,
 * wordTextProblem and textProblem return for values the radio would not give back.
 * whatAWriteReplaces edits one byte range of an encoded default image, decodes it and re-encodes
 * it, and expects replacedByWrite to name only the settings whose bytes change. The last test
 * round-trips each accepted one-byte value through EncodeMemoryImage and DecodeMemoryImage.
 */
#include "image/decoder.h"
#include "image/encoder.h"
#include "image/memory_layout.h"
#include "image/radio_settings.h"
#include "state/program_state.h"

#include <QSet>
#include <QTest>

using namespace RadioSettings;

class TestRadioSettings : public QObject
{
    Q_OBJECT
private slots:
    void fieldsNeitherOverlapNorLeaveTheDecodedArea()
    {
        // A wrong offset in the tables would make two settings share a byte.
        QMap<int, QString> owners;
        QSet<QString> keys;
        // Marks each byte of [offset, offset + bytes) as owned by key. A byte that is already
        // owned fails with its hex offset and both keys, and a byte at or past
        // Layout::DecodedBytes fails too.
        auto claim = [&owners](int offset, int bytes, const QString &key) {
            for (int i = offset; i < offset + bytes; ++i) {
                QVERIFY2(
                    !owners.contains(i),
                    qPrintable(
                        QStringLiteral("0x%1: %2 and %3").arg(i, 0, 16).arg(owners.value(i), key)));
                QVERIFY(i < Layout::DecodedBytes);
                owners.insert(i, key);
            }
        };
        for (const Setting &setting : settings()) {
            const QString key = QLatin1String(setting.key);
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            // A Word-coded setting spans two bytes and every other coding spans one, so a Word at
            // offset n claims n and n + 1.
            claim(setting.offset, setting.coding == Coding::Word ? 2 : 1, key);
            // low may equal high, but a reversed range fails.
            QVERIFY(setting.low <= setting.high);
        }
        for (const TextSetting &setting : textSettings())
            claim(setting.offset, setting.bytes, QLatin1String(setting.key));
        // The table sizes are pinned, so adding or dropping an entry fails here until the count is
        // updated along with the overlap check above.
        QCOMPARE(settings().size(), 34);
        QCOMPARE(textSettings().size(), 13);
    }

    void valuesTheRadioGivesBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("problem"); // empty when the value is taken
        QTest::newRow("digit delay 250 ms") << "DtmfFirstDigitDelay" << 250 << "";
        QTest::newRow("digit delay 1000 ms") << "DtmfFirstDigitDelay" << 1000 << "";
        QTest::newRow("digit delay 0, the start-up value") << "DtmfFirstDigitDelay" << 0 << "";
        // DtmfFirstDigitDelay takes 0, or 100..1000 in steps of 10. Other values would be read
        // back as a different delay, so the message lists the accepted set instead of a plain
        // range.
        QTest::newRow("digit delay 55 ms would come back as 0")
            << "DtmfFirstDigitDelay" << 55
            << "55 is not a value the radio keeps (accepted: 0, or 100..1000 in steps of 10)";
        QTest::newRow("digit delay 255 ms would come back as 250")
            << "DtmfFirstDigitDelay" << 255
            << "255 is not a value the radio keeps (accepted: 0, or 100..1000 in steps of 10)";
        QTest::newRow("digit delay 1010 ms") << "DtmfFirstDigitDelay" << 1010
                                             << "1010 is not a value the radio keeps (accepted: "
                                                "0, or 100..1000 in steps of 10)";
        // For TxTimeout, -1 is the low end of its range -1..39 and stands for no selection.
        // Out-of-range rows use the form "<value> is out of range <low>..<high>".
        QTest::newRow("time-out without selection") << "TxTimeout" << -1 << "";
        QTest::newRow("time-out beyond the list")
            << "TxTimeout" << 40 << "40 is out of range -1..39";
        QTest::newRow("group code 9") << "DtmfGroupCode" << 9 << "";
        QTest::newRow("group code 10 would come back as 1")
            << "DtmfGroupCode" << 10 << "10 is out of range 0..9";
        QTest::newRow("retrace none") << "RetraceTimeA" << 0 << "";
        QTest::newRow("retrace beyond the list")
            << "RetraceTimeA" << 92 << "92 is out of range 0..91";
        QTest::newRow("last band") << "Band" << 6 << "";
        QTest::newRow("no such band") << "Band" << 7 << "7 is out of range 0..6";
        QTest::newRow("power 255") << "PowerHighLevel" << 255 << "";
        QTest::newRow("power 256 does not fit a byte")
            << "PowerHighLevel" << 256 << "256 is out of range 0..255";
        QTest::newRow("negative key function") << "KeyPf1" << -1 << "-1 is out of range 0..11";
        QTest::newRow("roger beep 2") << "RogerBeep" << 2 << "2 is out of range 0..1";
    }
    void valuesTheRadioGivesBack()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QString, problem);
        // setting() looks a Setting up by its key and returns null for an unknown key, which
        // QVERIFY then reports.
        const Setting *found = setting(qPrintable(key));
        QVERIFY(found);
        // value_or(QString()) turns "no problem" into an empty string, so it matches the empty
        // problem column.
        QCOMPARE(valueProblem(*found, value).value_or(QString()), problem);
    }

    void resumeDelayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        // ScanRxResumeDelay is checked as text. Only plain decimal digits in 0..300 with no
        // leading zero are taken, and empty text counts as 0.
        QTest::newRow("empty, written as 0") << "" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("300 s") << "300" << true;
        QTest::newRow("301 s") << "301" << false;
        QTest::newRow("leading zero would come back without it") << "05" << false;
        QTest::newRow("unit would be lost") << "5 s" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("fraction") << "1.5" << false;
    }
    void resumeDelayTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const Setting *delay = setting("ScanRxResumeDelay");
        QVERIFY(delay);
        // A text counts as taken exactly when wordTextProblem returns no problem.
        QCOMPARE(!wordTextProblem(*delay, text).has_value(), taken);
    }

    void textsTheRadioGivesBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        // Quotes and backslashes are kept in a BotCode. It holds at most 16 characters, each in
        // U+0000..U+00FE, and the message quotes the text and names the first character outside
        // that set as U+XXXX.
        QTest::newRow("bot code") << "BotCode"
                                  << "A\"B\\C"
                                  << "";
        QTest::newRow("bot code of 17 characters")
            << "BotCode" << QString(17, QLatin1Char('x'))
            << "\"xxxxxxxxxxxxxxxxx\" has 17 characters, at most 16 fit the radio";
        QTest::newRow("U+00FF would be skipped in a bot code")
            << "BotCode" << QStringLiteral("A\u00FFB")
            << "\"A\u00FFB\" holds U+00FF; only characters U+0000..U+00FE fit the radio";
        // IdCode accepts U+00FF although BotCode refuses it, so the allowed character set is
        // decided per text setting.
        QTest::newRow("U+00FF comes back in an ID code")
            << "IdCode" << QStringLiteral("A\u00FFB") << "";
        QTest::newRow("character beyond Latin-1") << "EmbeddedLine1" << QStringLiteral("5 €")
                                                  << "\"5 €\" holds U+20AC; only characters "
                                                     "U+0000..U+00FE fit the radio";
        QTest::newRow("DTMF memory with zeros") << "DtmfMemories"
                                                << "*0#0"
                                                << "";
        // DtmfMemories also refuses ':' while still allowing '*', '#' and '0'.
        QTest::newRow("colon in a DTMF memory would come back as 0")
            << "DtmfMemories"
            << "1:2"
            << "\"1:2\" holds U+003A; only characters U+0000..U+00FE other than \":\" fit the "
               "radio";
    }
    void textsTheRadioGivesBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        // textSettings() is searched linearly by key. found stays null for an unknown key, and the
        // QVERIFY below then fails.
        const TextSetting *found = nullptr;
        for (const TextSetting &candidate : textSettings()) {
            if (key == QLatin1String(candidate.key)) {
                found = &candidate;
                break;
            }
        }
        QVERIFY(found);
        QCOMPARE(textProblem(*found, text).value_or(QString()), problem);
    }

    void whatAWriteReplaces_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QStringList>("replaced");
        // Each row writes hex bytes at a byte offset of the default image. replaced lists the
        // settings a write would change after the decode, and a channel entry carries its number,
        // as in "ScanAdd 11".
        QTest::newRow("nothing out of range") << 0x120 << "05" << QStringList{};
        QTest::newRow("first digit delay below 100 ms")
            << 0x102 << "05" << QStringList{"DtmfFirstDigitDelay"};
        // 0x00 at 0x102 is kept because 0 is a delay the radio keeps, while 0x05 is not.
        QTest::newRow("first digit delay 0 is what a write puts back")
            << 0x102 << "00" << QStringList{};
        QTest::newRow("unknown band code") << 0x1AD << "99" << QStringList{"Band"};
        // Two bytes land at 0x157, and a Word value above 300 s is among the things a write
        // replaces.
        QTest::newRow("scan delay above 300 s")
            << 0x157 << "2D01" << QStringList{"ScanTxResumeDelay"};
        QTest::newRow("scan bit of an empty channel") << 0x16F << "04" << QStringList{"ScanAdd 11"};
        QTest::newRow("group code letter") << 0x106 << "41" << QStringList{"DtmfGroupCode"};
    }
    void whatAWriteReplaces()
    {
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        QFETCH(QStringList, replaced);
        // ProgramState starts at its start-up values, so the image is the encoding of a default
        // state.
        ProgramState state;
        MemoryImage image = EncodeMemoryImage(state);
        // The image holds two characters per byte, so the byte offset is doubled and each
        // character pair of bytes covers one byte.
        image.replace(2 * offset, bytes.size(), bytes);
        QVERIFY(DecodeMemoryImage(image, state));
        // replacedByWrite compares the edited image with the one encoded from what the decoder
        // made of it, and names each setting whose bytes differ.
        QCOMPARE(replacedByWrite(image, EncodeMemoryImage(state)), replaced);
    }

    void everyTakenValueSurvivesAWholeImage()
    {
        // Through the real encoder and decoder, not the per-setting helpers: a value the tables
        // take must come back from a complete image.
        for (const Setting &setting : settings()) {
            // Only one-byte codings are swept here.
            if (setting.coding == Coding::Word)
                continue;
            // Starting two below low and ending two above high also tries out-of-range values,
            // which valueProblem rejects and the loop skips. For example, Band tries -2..8 and
            // round-trips only 0..6.
            for (int value = setting.low - 2; value <= setting.high + 2; ++value) {
                if (valueProblem(setting, value))
                    continue;
                ProgramState sent;
                // Each value is set alone on an otherwise default state, so a failure points to
                // one setting and value through the QVERIFY2 message.
                setting.setValue(sent, value);
                ProgramState back;
                QVERIFY(DecodeMemoryImage(EncodeMemoryImage(sent), back));
                QVERIFY2(setting.value(back) == value,
                         qPrintable(QStringLiteral("%1 %2").arg(setting.key).arg(value)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestRadioSettings)
#include "tst_radio_settings.moc"
