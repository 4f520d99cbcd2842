#include "dialogs/test_frequency_model.h"
#include "state/program_state.h"

#include <QTest>

class TestTestFrequencyModel : public QObject
{
    Q_OBJECT
private slots:
    void rowsOutsideTheTableAreIgnored_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row 0") << 0;
        QTest::newRow("row 17") << 17;
        QTest::newRow("negative") << -3;
    }
    void rowsOutsideTheTableAreIgnored()
    {
        QFETCH(int, row);
        ProgramState state;
        TestFrequencyModel model(state);
        model.load();
        model.setRow(row, {QStringLiteral("435.00000"), QStringLiteral("436.00000")});
        QCOMPARE(model.row(row), TestFrequency());
        model.ok();
        QCOMPARE(state.stores.testFrequencies, TestFrequencies());
    }

    void loadEditOk()
    {
        ProgramState state;
        state.stores.testFrequencies[15] = {QStringLiteral("462.56250"), QString()};
        TestFrequencyModel model(state);
        model.load();
        QCOMPARE(model.rxFrequency(16), QStringLiteral("462.56250"));
        QCOMPARE(model.txFrequency(16), QString());

        model.setRow(1, {QStringLiteral("446.00625"), QStringLiteral("446.01875")});
        QCOMPARE(state.stores.testFrequencies[0], TestFrequency());
        model.ok();
        QCOMPARE(state.stores.testFrequencies[0].TestTxFrequency, QStringLiteral("446.01875"));
        QCOMPARE(state.stores.testFrequencies[15].TestRxFrequency, QStringLiteral("462.56250"));
    }
};

QTEST_GUILESS_MAIN(TestTestFrequencyModel)
#include "tst_test_frequency_model.moc"
