/*
 * Tests the tone-entry helpers. toneList builds the full choice list with a caller-given no-tone
 * entry first. filterToneKey decides which keystrokes reach the cell, and normalizeToneEntry turns
 * typed text into a list-form tone or returns nothing so the cell keeps its text. Decimal tones
 * are written with one decimal in 67.0..254.1, and DCS codes as D, three octal digits and N or I.
 */
#include "app/tone_entry.h"

#include <QTest>

class TestToneEntry : public QObject
{
    Q_OBJECT
private slots:
    void toneListOrder()
    {
        QStringList list = toneList(QStringLiteral("Off"));
        QCOMPARE(list.size(), 261);
        QCOMPARE(list[0], QStringLiteral("Off"));
        QCOMPARE(list[1], QStringLiteral("67.0"));
        QCOMPARE(list[40], QStringLiteral("199.9"));
        QCOMPARE(list[50], QStringLiteral("254.1"));
        QCOMPARE(list[51], QStringLiteral("D023N"));
        QCOMPARE(list[155], QStringLiteral("D754N"));
        QCOMPARE(list[156], QStringLiteral("D023I"));
        QCOMPARE(list[260], QStringLiteral("D754I"));
        // removeDuplicates returns how many entries it removed, so 0 shows that every entry is
        // distinct.
        QCOMPARE(list.removeDuplicates(), 0);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result"); // empty when dropped
        QTest::newRow("digit") << "7"
                               << "7";
        QTest::newRow("point") << "."
                               << ".";
        // Backspace passes through so the user can still delete in the cell.
        QTest::newRow("backspace") << "\b"
                                   << "\b";
        QTest::newRow("upper D") << "D"
                                 << "D";
        // Lowercase d, n and i are turned to uppercase, and any other letter, such as A, is
        // dropped.
        QTest::newRow("lower d") << "d"
                                 << "D";
        QTest::newRow("lower n") << "n"
                                 << "N";
        QTest::newRow("lower i") << "i"
                                 << "I";
        QTest::newRow("x") << "x"
                           << "";
        QTest::newRow("space") << " "
                               << "";
        QTest::newRow("minus") << "-"
                               << "";
        QTest::newRow("other capital") << "A"
                                       << "";
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(QString, result);
        // Only the first character of the key column is filtered.
        const std::optional<QChar> filtered = filterToneKey(key.front());
        QCOMPARE(filtered ? QString(*filtered) : QString(), result);
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell"); // "<keep>" when the cell keeps its text
        QTest::newRow("list tone") << "88.5"
                                   << "88.5";
        QTest::newRow("whole number gets a decimal") << "100"
                                                     << "100.0";
        QTest::newRow("lowest") << "67"
                                << "67.0";
        QTest::newRow("highest") << "254.1"
                                 << "254.1";
        QTest::newRow("off the list but in range") << "68"
                                                   << "68.0";
        QTest::newRow("above the range") << "254.2"
                                         << "<keep>";
        QTest::newRow("below the range") << "66.9"
                                         << "<keep>";
        // Rounding to one decimal happens before the range check, so 254.09 becomes 254.1 and is
        // taken, while 254.2 stays out.
        QTest::newRow("rounds half up on the digits") << "88.55"
                                                      << "88.6";
        QTest::newRow("rounds into the range") << "254.09"
                                               << "254.1";
        // A decimal tone is read from the leading number, so the trailing N of 88.5N is ignored.
        QTest::newRow("leading number of a longer text") << "88.5N"
                                                         << "88.5";
        QTest::newRow("empty") << ""
                               << "<keep>";
        QTest::newRow("point alone") << "."
                                     << "<keep>";
        QTest::newRow("dcs two digits") << "D23N"
                                        << "D023N";
        QTest::newRow("dcs one digit inverted") << "D5I"
                                                << "D005I";
        QTest::newRow("dcs three digits") << "D754I"
                                          << "D754I";
        // Leading zeros are stripped and the code is padded to three digits. A code above 777,
        // such as 1234, is clamped to D777I.
        QTest::newRow("dcs above 777") << "D1234I"
                                       << "D777I";
        QTest::newRow("dcs leading zeros dropped") << "D0023N"
                                                   << "D023N";
        QTest::newRow("dcs many leading zeros") << "D000001N"
                                                << "D001N";
        // A radio reads a DCS code as three octal digits: anything else comes back as another.
        QTest::newRow("dcs fraction of three characters") << "D1.5N"
                                                          << "<keep>";
        // Any digit 8 or 9 leaves the cell unchanged, even one that only appears after padding, as
        // in D9I.
        QTest::newRow("dcs with the digits 8 and 9") << "D089N"
                                                     << "<keep>";
        QTest::newRow("dcs padded to a 9") << "D9I"
                                           << "<keep>";
        QTest::newRow("dcs highest octal code") << "D777N"
                                                << "D777N";
        QTest::newRow("dcs fraction too long") << "D1.55N"
                                               << "<keep>";
        QTest::newRow("dcs without code") << "DN"
                                          << "<keep>";
        QTest::newRow("dcs without polarity") << "D023"
                                              << "<keep>";
        QTest::newRow("dcs with letters in the code") << "D0D3N"
                                                      << "<keep>";
        // The no-tone text given to normalizeToneEntry is not a typed tone, so it yields nothing.
        QTest::newRow("the no-tone entry") << "Off"
                                           << "<keep>";
    }
    void normalize()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        const std::optional<QString> result = normalizeToneEntry(typed, QStringLiteral("Off"));
        // nullopt maps to the "<keep>" marker used in the cell column.
        QCOMPARE(result.value_or(QStringLiteral("<keep>")), cell);
    }
};

QTEST_GUILESS_MAIN(TestToneEntry)
#include "tst_tone_entry.moc"
