/*
 * Tests OptionFunctionsWindow against the OptionFunctionsModel and the stored options of a Program
 * built by ProgramFixture. Each test builds a Fixture that starts the program and shows a window
 * tied to the model. The test then drives named controls with QTest and checks the model, the
 * option store, the questions recorded by the fixture's user and whether the window is still
 * visible. Command1 stores and closes. Command2 closes without storing.
 */
#include "image_fixture.h"
#include "program_fixture.h"

#include "option_functions_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Members are set up in declaration order, so program, model and store refer into f before window
// is built from model. All of these exist before the constructor body calls startUp.
struct Fixture
{
    Fixture()
    {
        program.startUp(0, 0);
        window.show();
    }
    // qFatal stops the whole run, so a renamed control fails at once instead of being dereferenced
    // as null.
    template<typename T> T *control(const char *name)
    {
        T *found = window.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    ProgramFixture f;
    Program &program = f.program;
    OptionFunctionsModel &model = program.optionFunctions();
    OptionSettings &store = program.state().stores.options;
    OptionFunctionsWindow window{model};
};

} // namespace

class TestOptionFunctionsWindow : public QObject
{
    Q_OBJECT
private slots:
    // The defaults shown right after startUp. The retrace combo must offer exactly RetraceTimes
    // entries, and the delay warning starts hidden.
    void showsTheStoreAsLoaded()
    {
        Fixture w;
        QCOMPARE(w.window.objectName(), QStringLiteral("Form5"));
        QVERIFY(!w.window.isModal());
        QCOMPARE(w.control<QComboBox>("Combo4")->currentText(), QStringLiteral("发射结束"));
        QCOMPARE(w.control<QComboBox>("Combo8")->currentText(), QStringLiteral("0.5S"));
        QCOMPARE(w.control<QComboBox>("Combo12")->currentText(), QStringLiteral("02"));
        QCOMPARE(w.control<QComboBox>("Combo13")->count(), OptionFunctionsModel::RetraceTimes);
        QCOMPARE(w.control<QComboBox>("Combo14")->currentText(), QStringLiteral("0.50 S"));
        QCOMPARE(w.control<QComboBox>("Combo15")->currentText(), QStringLiteral("选定+当前"));
        QVERIFY(w.control<QCheckBox>("Check3")->isChecked());
        QVERIFY(!w.control<QComboBox>("Combo11")->isEditable());
        QVERIFY(!w.control<QLabel>("LabelDelayProblem")->isVisible());
    }

    void choicesReachTheModel()
    {
        Fixture w;
        // Changes reach the model as soon as the control changes, without pressing any button.
        w.control<QComboBox>("Combo7")->setCurrentIndex(10);
        QCOMPARE(w.model.voxGain(), 10);
        // On the box itself: the check box is wider than its caption.
        QTest::mouseClick(w.control<QCheckBox>("Check4"), Qt::LeftButton, {}, QPoint(8, 10));
        // The click clears a check that starts set, so the model reads 0.
        QCOMPARE(w.model.voxInhibitOnRx(), 0);
        QTest::keyClicks(w.control<QLineEdit>("Text6"), QStringLiteral("45"));
        QCOMPARE(w.model.scanTxResumeDelay(), QStringLiteral("45"));
        // The priority checks answer through the window: fixed with no channel falls back.
        w.control<QComboBox>("Combo11")->setCurrentIndex(1);
        // Exactly one question is put to the fixture's user before the combo returns to index 0.
        QCOMPARE(w.f.user.asked.size(), 1);
        QCOMPARE(w.control<QComboBox>("Combo11")->currentIndex(), 0);
    }

    void scrollBarReplacesTheText()
    {
        Fixture w;
        QLineEdit *text = w.control<QLineEdit>("Text5");
        QTest::keyClicks(text, QStringLiteral("120"));
        // One step of the scroll bar replaces the typed "120" with "1" instead of adding to it,
        // and the model receives the new text too.
        w.control<QScrollBar>("VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(text->text(), QStringLiteral("1"));
        QCOMPARE(w.model.scanRxResumeDelay(), QStringLiteral("1"));
    }

    // "301" is refused. The warning shows, the text turns red, and Command1 leaves the window
    // open, asks one question and stores nothing. Backspace leaves "30", which is accepted,
    // stored, and closes the window.
    void anInvalidDelayIsShownAndRefused()
    {
        Fixture w;
        QLineEdit *text = w.control<QLineEdit>("Text5");
        QTest::keyClicks(text, QStringLiteral("301"));
        QVERIFY(w.control<QLabel>("LabelDelayProblem")->isVisible());
        QCOMPARE(text->palette().color(QPalette::Text), QColor(192, 0, 0));
        QTest::mouseClick(w.control<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(w.window.isVisible());
        QCOMPARE(w.f.user.asked.size(), 1);
        QCOMPARE(w.store.entry(OptionEntry::ScanRxResumeDelay), QString());

        QTest::keyClick(text, Qt::Key_Backspace);
        QVERIFY(!w.control<QLabel>("LabelDelayProblem")->isVisible());
        QVERIFY(text->palette().color(QPalette::Text) != QColor(192, 0, 0));
        QTest::mouseClick(w.control<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(!w.window.isVisible());
        QCOMPARE(w.store.entry(OptionEntry::ScanRxResumeDelay), QStringLiteral("30"));
    }

    void okStoresAndCancelDoesNot()
    {
        Fixture w;
        w.control<QComboBox>("Combo4")->setCurrentIndex(2);
        QTest::mouseClick(w.control<QPushButton>("Command2"), Qt::LeftButton);
        QVERIFY(!w.window.isVisible());
        QCOMPARE(w.store.entry(OptionEntry::PttIdMode), QStringLiteral("1"));

        // Showing the window again keeps the choice made before Cancel, even though the store
        // still holds the old value.
        w.window.show();
        QCOMPARE(w.control<QComboBox>("Combo4")->currentIndex(), 2);
        QTest::mouseClick(w.control<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(!w.window.isVisible());
        QCOMPARE(w.store.entry(OptionEntry::PttIdMode), QStringLiteral("2"));
    }

    void aDecodeRefreshesTheOpenWindow()
    {
        Fixture w;
        // Decoding a new image updates the controls of the window that is already open, with no
        // need to reopen it.
        QVERIFY(w.program.decode(imageWith(
            {{0x122, "00"}, {0x127, "00"}, {0x153, "5B"}, {0x155, "7800"}, {0x157, "0500"}})));
        QCOMPARE(w.control<QComboBox>("Combo4")->currentText(), QStringLiteral("发射开始"));
        QVERIFY(!w.control<QCheckBox>("Check3")->isChecked());
        QCOMPARE(w.control<QComboBox>("Combo14")->currentText(), QStringLiteral("5.00 S"));
        QCOMPARE(w.control<QLineEdit>("Text5")->text(), QStringLiteral("120"));
        QCOMPARE(w.control<QLineEdit>("Text6")->text(), QStringLiteral("5"));
    }

    void theLabelGestureUnlocksTheCalibration()
    {
        Fixture w;
        // now is the fixture's clock: Label14 and Label17 are clicked at 100, and Label15 three
        // units later still completes the gesture.
        w.f.now = 100;
        for (const char *name : {"Label14", "Label17"})
            QTest::mouseClick(w.control<QLabel>(name), Qt::LeftButton);
        QVERIFY(!w.program.state().CalibrationUnlocked);
        // A label outside the gesture counts for nothing.
        QTest::mouseClick(w.control<QLabel>("Label16"), Qt::LeftButton);
        QVERIFY(!w.program.state().CalibrationUnlocked);
        w.f.now = 103;
        QTest::mouseClick(w.control<QLabel>("Label15"), Qt::LeftButton);
        // The unlock also enables the calibration sliders and shows the lock on the main window.
        QVERIFY(w.program.state().CalibrationUnlocked);
        QVERIFY(w.program.calibration().slidersEnabled());
        QVERIFY(w.program.mainWindow().calibrationLock().isVisible());
    }
};

QTEST_MAIN(TestOptionFunctionsWindow)
#include "tst_option_functions_window.moc"
