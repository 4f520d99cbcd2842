/*
 * Checks the window that assigns functions to the radio's two programmable keys. Each Fixture
 * starts a program with a scripted user and opens the window on the program's key-settings model.
 * The lists update that model as soon as they change, and only the OK button copies it to the
 * stores. A picture beside the lists shows the key whose list last took the focus, and a decode
 * refreshes the open lists.
 */
#include "image_fixture.h"
#include "scripted_user.h"

#include "key_settings_window.h"

#include "app/program.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

struct Fixture
{
    Fixture()
    {
        program.startUp(0, 0);
        window.show();
    }

    template<typename T> T *control(const char *name) const
    {
        auto *found = window.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    ScriptedUser user;
    Program program{user};
    ProgramState &state = program.state();
    KeySettingsWindow window{program.keySettings()};
};

// Compared pixel for pixel with pictureFile, so both images must be rendered at the same size.
QImage shown(const QLabel *image)
{
    return image->pixmap().toImage();
}

QImage pictureFile(const char *name)
{
    // Renders the icon resource at 120 by 240 pixels.
    return QIcon(QLatin1String(name)).pixmap(QSize(120, 240)).toImage();
}

} // namespace

class TestKeySettingsWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTheStoredFunctions()
    {
        Fixture f;
        QCOMPARE(f.window.objectName(), QStringLiteral("Form6"));
        QCOMPARE(f.control<QComboBox>("Combo1")->currentText(), QStringLiteral("瞬时取消静噪"));
        QCOMPARE(f.control<QComboBox>("Combo2")->currentText(), QStringLiteral("自动拨号"));
        QCOMPARE(f.control<QComboBox>("Combo2")->count(), 12);
    }

    void okStoresTheChoices()
    {
        Fixture f;
        auto *pf1 = f.control<QComboBox>("Combo1");
        auto *pf2 = f.control<QComboBox>("Combo2");
        pf1->setFocus();
        // One step down moves the first list from stored code 10 to 11 and the second from 0 to 1.
        // The model changes at once, while the stores wait for OK.
        QTest::keyClick(pf1, Qt::Key_Down); // one step on: "暂时删除"
        pf2->setFocus();
        QTest::keyClick(pf2, Qt::Key_Down); // "OFF"
        QCOMPARE(f.program.keySettings().pf1(), 11);
        QCOMPARE(f.program.keySettings().pf2(), 1);
        QCOMPARE(f.state.stores.KeyPf1, 10);
        QTest::mouseClick(f.control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(f.state.stores.KeyPf1, 11);
        QCOMPARE(f.state.stores.KeyPf2, 1);
        QVERIFY(f.window.isHidden());
    }

    void cancelKeepsTheStoresAndTheChoice()
    {
        Fixture f;
        auto *pf2 = f.control<QComboBox>("Combo2");
        pf2->setFocus();
        // End selects the last of the 12 entries, index 11.
        QTest::keyClick(pf2, Qt::Key_End);
        QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        QVERIFY(f.window.isHidden());
        QCOMPARE(f.state.stores.KeyPf2, 0);
        f.window.show();
        // Cancel keeps the store at 0 but does not reset the list, so the choice survives
        // reopening the window.
        QCOMPARE(pf2->currentIndex(), 11);
    }

    void focusOnAListShowsItsKey()
    {
        Fixture f;
        auto *image = f.control<QLabel>("Image1");
        const QImage pf1 = pictureFile(":/icons/radio_pf1.svg");
        const QImage pf2 = pictureFile(":/icons/radio_pf2.svg");
        QVERIFY(!pf1.isNull());
        QVERIFY(pf1 != pf2);
        QCOMPARE(shown(image), pf1);

        // Tab moves the focus only within an active window.
        QApplication::setActiveWindow(&f.window);
        f.control<QComboBox>("Combo1")->setFocus();
        QTest::keyClick(&f.window, Qt::Key_Tab);
        QVERIFY(f.control<QComboBox>("Combo2")->hasFocus());
        QCOMPARE(shown(image), pf2);
        // Leaving the list keeps the picture.
        f.control<QPushButton>("Command1")->setFocus();
        // Moving the focus to a button does not change the picture.
        QCOMPARE(shown(image), pf2);
        f.control<QComboBox>("Combo1")->setFocus();
        QCOMPARE(shown(image), pf1);
    }

    void decodeRefreshesTheOpenWindow()
    {
        Fixture f;
        // The two decoded codes must select the matching entries in both open lists.
        QVERIFY(f.program.decode(imageWith({{Layout::KeyPf1, "04"}, {Layout::KeyPf2, "09"}})));
        QCOMPARE(f.control<QComboBox>("Combo1")->currentText(), QStringLiteral("监听"));
        QCOMPARE(f.control<QComboBox>("Combo2")->currentText(), QStringLiteral("取消静噪"));
    }
};

QTEST_MAIN(TestKeySettingsWindow)
#include "tst_key_settings_window.moc"
