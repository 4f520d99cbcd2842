/*
 * Data-driven Qt tests for the frequency helpers. RoundToChannelStep moves megahertz text down
 * onto a channel grid, parseFrequency turns the text into integer units, and FrequencyRemainder
 * gives the distance from a value down to its step's grid. QTest feeds each row built by a _data
 * method to the slot of the same name, and QFETCH reads the row's columns by name and type. The
 * rows fix the expected results, including values already on a grid and text that is not a
 * frequency.
 */
#include "state/frequency.h"

#include <QTest>

class TestFrequency : public QObject
{
    Q_OBJECT
private slots:
    void roundToChannelStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rounded");
        // 435.12345 is 3.45 kHz above 435.12000 on the 5 kHz grid and 4.7 kHz above 435.11875 on
        // the 6.25 kHz grid, so the smaller remainder picks 435.12000.
        QTest::newRow("down to the 5 kHz grid") << "435.12345"
                                                << "435.12000";
        // Here the 6.25 kHz grid wins: 435.00700 is 0.75 kHz above 435.00625 and 2 kHz above
        // 435.00500.
        QTest::newRow("down to the 6.25 kHz grid") << "435.00700"
                                                   << "435.00625";
        // Equal remainders leave both grids on the same 25 kHz point, so either choice gives it.
        QTest::newRow("equal remainders fall to the shared 25 kHz point") << "435.00300"
                                                                          << "435.00000";
        QTest::newRow("on both grids") << "435.01250"
                                       << "435.01250";
        QTest::newRow("on the 6.25 kHz grid") << "435.00625"
                                              << "435.00625";
        QTest::newRow("on the 5 kHz grid") << "435.00500"
                                           << "435.00500";
        QTest::newRow("just below the next 100 kHz") << "173.99375"
                                                     << "173.99375";
        // 173.99990 is 4.9 kHz above 173.99500 and 6.15 kHz above 173.99375, so the 5 kHz point is
        // kept; the result stays below 174 rather than rounding up to it.
        QTest::newRow("between 6.25 kHz points") << "173.99990"
                                                 << "173.99500";
        QTest::newRow("whole megahertz") << "400.00000"
                                         << "400.00000";
        // Text that does not parse comes back as it was, not empty.
        QTest::newRow("not a frequency stays") << "abc"
                                               << "abc";
    }
    void roundToChannelStep()
    {
        QFETCH(QString, text);
        QFETCH(QString, rounded);
        QCOMPARE(RoundToChannelStep(text), rounded);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        // Units are hundred-thousandths of a megahertz: 435.00625 gives 43500625 and 436 gives
        // 43600000.
        QTest::newRow("five decimals") << "435.00625" << true << qint64(43500625);
        QTest::newRow("whole number") << "436" << true << qint64(43600000);
        QTest::newRow("trailing point") << "436." << true << qint64(43600000);
        QTest::newRow("leading point") << ".5" << true << qint64(50000);
        // A sixth decimal rounds into the fifth: a 5 carries up to 43500001, while a 4 drops to
        // 43500000.
        QTest::newRow("sixth decimal rounds half up") << "435.000005" << true << qint64(43500001);
        QTest::newRow("sixth decimal below half") << "435.000004" << true << qint64(43500000);
        // Invalid rows still fill the units column so that every row has all columns; the value is
        // never compared.
        QTest::newRow("point alone") << "." << false << qint64(0);
        QTest::newRow("two points") << "435.1.2" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "43a" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const std::optional<FrequencyUnits> parsed = parseFrequency(text);
        QCOMPARE(parsed.has_value(), valid);
        // The value is read only when parsing succeeded, because dereferencing an empty optional
        // is undefined.
        if (valid)
            QCOMPARE(*parsed, units);
    }

    void remainder_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("grid");
        QTest::newRow("6.25 kHz point") << 0.00625 << 435.00625 << "435.00625";
        QTest::newRow("5 kHz step below") << 0.005 << 435.12345 << "435.12000";
        QTest::newRow("6.25 kHz step below") << 0.00625 << 435.0071 << "435.00625";
        QTest::newRow("value below the step") << 0.005 << 0.003 << "0.00000";
        QTest::newRow("zero") << 0.005 << 0.0 << "0.00000";
    }
    void remainder()
    {
        QFETCH(double, step);
        QFETCH(double, value);
        QFETCH(QString, grid);
        // Subtracting the remainder should land on the grid point below the value. Printing with
        // five decimals keeps floating-point noise out of the comparison, so 435.12345 minus about
        // 0.00345 prints as 435.12000.
        QCOMPARE(QString::number(value - FrequencyRemainder(step, value), 'f', 5), grid);
    }

    void remainderIsExactlyZeroOnTheGrid()
    {
        // The test frequency window picks its step by asking for an exact zero.
        QCOMPARE(FrequencyRemainder(0.00625, 435.00625), 0.0);
        QCOMPARE(FrequencyRemainder(0.00625, 173.99375), 0.0);
        QCOMPARE(FrequencyRemainder(0.005, 435.005), 0.0);
        // 435.005 is not a multiple of 6.25 kHz, so its remainder must be above zero, not zero.
        QVERIFY(FrequencyRemainder(0.00625, 435.005) > 0.0);
    }
};

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication; the moc include below builds the
// slots declared in this file.
QTEST_GUILESS_MAIN(TestFrequency)
#include "tst_frequency.moc"
