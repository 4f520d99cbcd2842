#include "dialogs/key_settings_model.h"
#include "state/program_state.h"

#include <QTest>

class TestKeySettingsModel : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsStoredFunctions_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("automatic dial") << 0 << 0;
        QTest::newRow("temporary delete, the last function") << 11 << 11;
        QTest::newRow("beyond the list shows OFF") << 12 << 1;
        QTest::newRow("negative shows OFF") << -1 << 1;
    }
    void loadShowsStoredFunctions()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        ProgramState state;
        state.stores.KeyPf1 = stored;
        state.stores.KeyPf2 = 7;
        KeySettingsModel model(state);
        model.load();
        QCOMPARE(model.pf1(), shown);
        QCOMPARE(model.pf2(), 7);
        // Loading changes nothing stored.
        QCOMPARE(state.stores.KeyPf1, stored);
    }

    void onlyOkStores()
    {
        ProgramState state;
        KeySettingsModel model(state);
        model.load();
        QCOMPARE(model.pf1(), 10); // the start-up values
        QCOMPARE(model.pf2(), 0);
        model.setPf1(4);
        model.setPf2(9);
        QCOMPARE(state.stores.KeyPf1, 10);
        model.ok();
        QCOMPARE(state.stores.KeyPf1, 4);
        QCOMPARE(state.stores.KeyPf2, 9);
    }
};

QTEST_GUILESS_MAIN(TestKeySettingsModel)
#include "tst_key_settings_model.moc"
