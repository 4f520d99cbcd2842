/*
 * Drives the calibration window against a started program and checks that it mirrors the model's
 * two levels and its enabled state. Each test builds a Fixture, which starts the program, opens
 * the window on the program's calibration model and looks up controls by object name. Slider moves
 * change the model and the labels at once. The program's stores change only through the OK button.
 * A decode reloads the open window from the new image.
 */
#include "image_fixture.h"
#include "program_fixture.h"

#include "calibration_window.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Members are built in declaration order, so model is bound from f before window is constructed on
// it. The constructor body runs only after all three exist.
struct Fixture
{
    Fixture()
    {
        f.program.startUp(0, 0);
        window.show();
        window.activateWindow();
    }
    ProgramFixture f;
    CalibrationModel &model = f.program.calibration();
    CalibrationWindow window{model};

    QSlider *slider(const char *name) const
    {
        return window.findChild<QSlider *>(QLatin1String(name));
    }
    QString label(const char *name) const
    {
        // Assumes the named label exists, since the lookup result is used without a check.
        return window.findChild<QLabel *>(QLatin1String(name))->text();
    }
    // Sets the program's flag as well as enabling the sliders through the model, so the window
    // sees the same state that an unlock leaves.
    void unlock()
    {
        f.state.CalibrationUnlocked = true;
        model.setSlidersEnabled(true);
    }
};

} // namespace

class TestCalibrationWindow : public QObject
{
    Q_OBJECT
private slots:
    void startsLockedWithTheStoredLevels()
    {
        Fixture x;
        QCOMPARE(x.window.objectName(), QStringLiteral("Form2"));
        QCOMPARE(x.window.windowTitle(), QStringLiteral("Debug"));
        // Without an unlock the sliders are disabled and show the levels the started program holds
        // in its stores, 208 and 92.
        QCOMPARE(x.slider("Slider1")->value(), 208);
        QCOMPARE(x.label("Lblpower1"), QStringLiteral("208"));
        QCOMPARE(x.slider("Slider3")->value(), 92);
        QCOMPARE(x.label("Lblpower3"), QStringLiteral("92"));
        QVERIFY(!x.slider("Slider1")->isEnabled());
        QVERIFY(!x.slider("Slider3")->isEnabled());
        QCOMPARE(x.slider("Slider1")->maximum(), 255);
        QCOMPARE(x.slider("Slider1")->pageStep(), 5);
        QCOMPARE(x.slider("Slider3")->tickPosition(), QSlider::NoTicks);
    }

    void enablingInTheModelEnablesTheOpenWindow()
    {
        Fixture x;
        // The open window follows the model's enabled flag both ways without being reopened.
        x.unlock();
        QVERIFY(x.slider("Slider1")->isEnabled());
        QVERIFY(x.slider("Slider3")->isEnabled());
        x.model.setSlidersEnabled(false);
        QVERIFY(!x.slider("Slider1")->isEnabled());
    }

    void steppingMovesTheLabelNotTheStore_data()
    {
        QTest::addColumn<QByteArray>("slider");
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // Arrow keys step by one and page keys by the page step of 5: 208 + 1 = 209, 208 + 5 =
        // 213, 92 − 1 = 91 and 92 − 5 = 87.
        QTest::newRow("high, arrow")
            << QByteArray("Slider1") << QByteArray("Lblpower1") << int(Qt::Key_Right) << 209;
        QTest::newRow("high, page")
            << QByteArray("Slider1") << QByteArray("Lblpower1") << int(Qt::Key_PageUp) << 213;
        QTest::newRow("low, arrow")
            << QByteArray("Slider3") << QByteArray("Lblpower3") << int(Qt::Key_Left) << 91;
        QTest::newRow("low, page")
            << QByteArray("Slider3") << QByteArray("Lblpower3") << int(Qt::Key_PageDown) << 87;
    }
    void steppingMovesTheLabelNotTheStore()
    {
        QFETCH(QByteArray, slider);
        QFETCH(QByteArray, label);
        QFETCH(int, key);
        QFETCH(int, expected);
        Fixture x;
        x.unlock();
        QTest::keyClick(x.slider(slider.constData()), Qt::Key(key));
        QCOMPARE(x.slider(slider.constData())->value(), expected);
        QCOMPARE(x.label(label.constData()), QString::number(expected));
        // The stores keep the started values because nothing was confirmed.
        QCOMPARE(x.f.state.stores.PowerHighLevel, 208);
        QCOMPARE(x.f.state.stores.PowerLowLevel, 92);
    }

    void theLabelFollowsWhileDragging()
    {
        Fixture x;
        x.unlock();
        QSlider *slider = x.slider("Slider1");
        // Holding the slider down and moving its position imitates a drag. The label and the model
        // follow before the slider is released.
        slider->setSliderDown(true);
        slider->setSliderPosition(40);
        QCOMPARE(x.label("Lblpower1"), QStringLiteral("40"));
        QCOMPARE(x.model.highLevel(), 40);
        slider->setSliderDown(false);
    }

    void aLockedSliderDoesNotMove()
    {
        Fixture x;
        // The slider is still disabled, so the key is ignored and both the model and the label
        // keep 208.
        QTest::keyClick(x.slider("Slider1"), Qt::Key_Right);
        QCOMPARE(x.model.highLevel(), 208);
        QCOMPARE(x.label("Lblpower1"), QStringLiteral("208"));
    }

    void okStoresAndTheCloseBoxKeepsThePositions()
    {
        Fixture x;
        x.unlock();
        x.slider("Slider1")->setValue(100);
        // Closing through the window's close box hides it without storing anything, yet the slider
        // still shows 100 when the window is shown again.
        x.window.close();
        QVERIFY(!x.window.isVisible());
        QCOMPARE(x.f.state.stores.PowerHighLevel, 208);
        x.window.show();
        QCOMPARE(x.slider("Slider1")->value(), 100);

        x.slider("Slider3")->setValue(7);
        // Command1 is the OK button: it hides the window and writes both current slider values to
        // the stores.
        QTest::mouseClick(x.window.findChild<QPushButton *>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        QVERIFY(!x.window.isVisible());
        QCOMPARE(x.f.state.stores.PowerHighLevel, 100);
        QCOMPARE(x.f.state.stores.PowerLowLevel, 7);
    }

    void aDecodeRefreshesTheOpenWindowAndKeepsItEnabled()
    {
        Fixture x;
        x.unlock();
        x.slider("Slider1")->setValue(1);
        // The two hex texts in the image, 80 and 10, come back as the levels 128 and 16,
        // overwriting the slider's 1.
        QVERIFY(x.f.program.decode(imageWith({{0x173, "80"}, {0x178, "10"}})));
        QCOMPARE(x.slider("Slider1")->value(), 128);
        QCOMPARE(x.label("Lblpower1"), QStringLiteral("128"));
        QCOMPARE(x.slider("Slider3")->value(), 16);
        QCOMPARE(x.label("Lblpower3"), QStringLiteral("16"));
        // The decode clears the program's unlock flag, yet the sliders of the open window stay
        // enabled.
        QVERIFY(!x.f.state.CalibrationUnlocked);
        QVERIFY(x.slider("Slider1")->isEnabled());
        QVERIFY(x.slider("Slider3")->isEnabled());
    }
};

QTEST_MAIN(TestCalibrationWindow)
#include "tst_calibration_window.moc"
