/*
 * Tests CalibrationModel, the dialog state for the high and low power levels. load copies
 * stores.PowerHighLevel and PowerLowLevel into the sliders and labels and enables the sliders as
 * CalibrationUnlocked says. reload refreshes only the levels, and only ok writes the slider values
 * back.
 */
#include "dialogs/calibration_model.h"
#include "state/program_state.h"

#include <QTest>

class TestCalibrationModel : public QObject
{
    Q_OBJECT
private slots:
    void loadEnablesAsTheLockSays_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("locked") << false;
        QTest::newRow("unlocked") << true;
    }
    void loadEnablesAsTheLockSays()
    {
        QFETCH(bool, unlocked);
        ProgramState state;
        state.CalibrationUnlocked = unlocked;
        CalibrationModel model(state);
        model.load();
        QCOMPARE(model.slidersEnabled(), unlocked);
        // 208 and 92 are the start-up levels of a default ProgramState.
        QCOMPARE(model.highLevel(), 208);
        QCOMPARE(model.highLabel(), QStringLiteral("208"));
        QCOMPARE(model.lowLevel(), 92);
        QCOMPARE(model.lowLabel(), QStringLiteral("92"));
    }

    void reloadKeepsTheSlidersAsTheyWere()
    {
        // A decode locks the calibration without touching the sliders.
        ProgramState state;
        state.CalibrationUnlocked = true;
        CalibrationModel model(state);
        model.load();
        state.CalibrationUnlocked = false;
        state.stores.PowerHighLevel = 17;
        // reload picks up the new level 17 but keeps the enabled state set by load.
        model.reload();
        QVERIFY(model.slidersEnabled());
        QCOMPARE(model.highLevel(), 17);
        QCOMPARE(model.highLabel(), QStringLiteral("17"));
    }

    void labelsFollowTheSlidersAndOnlyOkStores()
    {
        ProgramState state;
        CalibrationModel model(state);
        model.load();
        model.setHighLevel(255);
        model.setLowLevel(0);
        QCOMPARE(model.highLabel(), QStringLiteral("255"));
        QCOMPARE(model.lowLabel(), QStringLiteral("0"));
        // Moving the sliders changes only the model and its labels, and the store keeps 208 until
        // ok.
        QCOMPARE(state.stores.PowerHighLevel, 208);
        model.ok();
        QCOMPARE(state.stores.PowerHighLevel, 255);
        QCOMPARE(state.stores.PowerLowLevel, 0);
    }
};

QTEST_GUILESS_MAIN(TestCalibrationModel)
#include "tst_calibration_model.moc"
