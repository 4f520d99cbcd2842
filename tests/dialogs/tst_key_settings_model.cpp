/*
 * Tests KeySettingsModel, which maps the stored KeyPf1 and KeyPf2 function numbers to positions in
 * a list of function names. It writes them back only on ok and tracks which key picture to show
 * from the focused list.
 */
#include "dialogs/key_settings_model.h"
#include "lang/language.h"
#include "state/program_state.h"

#include <QSignalSpy>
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
        // A stored number outside 0..11 is shown as position 1, the OFF entry, while the store
        // keeps the raw number.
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
        // pf1 and pf2 return list positions, not names.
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
        // setPf1 and setPf2 change only the model, and KeyPf1 keeps 10 until ok.
        QCOMPARE(state.stores.KeyPf1, 10);
        model.ok();
        QCOMPARE(state.stores.KeyPf1, 4);
        QCOMPARE(state.stores.KeyPf2, 9);
    }

    // The radio stores a function as its list position, so each name must stand at its own.
    void functionNamesStandAtTheRadiosPositions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::newRow("automatic dial first, Chinese")
            << int(Language::Simplified) << 0 << QStringLiteral("自动拨号");
        // OFF is not translated and stands at position 1 in both languages.
        QTest::newRow("OFF second, Chinese") << int(Language::Simplified) << 1 << "OFF";
        QTest::newRow("instant squelch off, the PF1 start-up function")
            << int(Language::Simplified) << 10 << QStringLiteral("瞬时取消静噪");
        // The last position, 11, is Delete temporary, and the start-up PF1 function sits at 10.
        QTest::newRow("temporary delete last, English")
            << int(Language::English) << 11 << "Delete temporary";
        QTest::newRow("scan and delete, English")
            << int(Language::English) << 7 << "Scan & Delete temporary";
        QTest::newRow("OFF second, English") << int(Language::English) << 1 << "OFF";
    }
    void functionNamesStandAtTheRadiosPositions()
    {
        QFETCH(int, language);
        QFETCH(int, position);
        QFETCH(QString, name);
        const QStringList names = KeySettingsModel::functionNames(language);
        // Each language gives exactly Functions names, so a stored position indexes the same
        // function in any language.
        QCOMPARE(names.size(), KeySettingsModel::Functions);
        QCOMPARE(names.at(position), name);
    }

    void pictureFollowsTheFocusedList()
    {
        ProgramState state;
        KeySettingsModel model(state);
        QSignalSpy changed(&model, &KeySettingsModel::changed);
        // A new model shows the PF1 picture before any focus change.
        QCOMPARE(model.picture(), KeySettingsModel::Picture::Pf1);
        model.pf1Focused();
        // Focusing the list that is already pictured emits no changed signal; only a real switch
        // does.
        QCOMPARE(changed.count(), 0);
        model.pf2Focused();
        QCOMPARE(model.picture(), KeySettingsModel::Picture::Pf2);
        QCOMPARE(changed.count(), 1);
        // A decode reloads the lists but leaves the picture where the focus put it.
        model.load();
        QCOMPARE(model.picture(), KeySettingsModel::Picture::Pf2);
        model.pf1Focused();
        QCOMPARE(model.picture(), KeySettingsModel::Picture::Pf1);
    }
};

QTEST_GUILESS_MAIN(TestKeySettingsModel)
#include "tst_key_settings_model.moc"
