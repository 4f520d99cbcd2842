/*
 * Checks the window that edits the two embedded text lines: what may be typed, pasted or committed
 * by an input method, and when a hint label explains a refusal. Each Fixture starts a program with
 * a scripted user, opens the window on the program's embedded-info model and finds controls by
 * object name. Every accepted edit reaches the model at once, while the stores change only through
 * OK. A decode replaces the boxes' text and clears the hint.
 */
#include "image_fixture.h"
#include "scripted_user.h"

#include "embedded_info_window.h"

#include "app/program.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Exactly fills one line, so typing or pasting one more character tests the limit.
const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"); // 32 characters

struct Fixture
{
    explicit Fixture(int language = 0)
    {
        program.startUp(0, language);
        window.show();
    }

    template<typename T> T *control(const char *name) const
    {
        // qFatal ends the test run at once when a control is missing, instead of letting it crash
        // later on a null pointer.
        auto *found = window.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    QLineEdit *text1() const { return control<QLineEdit>("Text1"); }
    QLabel *hint() const { return control<QLabel>("LabelHint"); }

    // Declaration order matters here: the program needs the user, and the window needs the
    // program's model.
    ScriptedUser user;
    Program program{user};
    ProgramState &state = program.state();
    EmbeddedInfoWindow window{program.embeddedInfo()};
};

// A key that types `text`, as a keyboard layout for that script would send it; QTest only types
// Latin-1.
void typeKey(QWidget *widget, const QString &text)
{
    // Key_unknown carries no key code, so the line edit acts only on the text the event carries.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

class TestEmbeddedInfoWindow : public QObject
{
    Q_OBJECT
private slots:
    void typingStopsAtAFullLineAndSaysSo()
    {
        Fixture f(1);
        QCOMPARE(f.window.objectName(), QStringLiteral("Form7"));
        QLineEdit *box = f.text1();
        // The 32 characters fill the line exactly and raise no hint. The 33rd is refused, and the
        // hint then names the limit.
        QTest::keyClicks(box, full);
        QVERIFY(f.hint()->isHidden());
        QTest::keyClicks(box, QStringLiteral("X"));
        QCOMPARE(box->text(), full);
        QCOMPARE(f.program.embeddedInfo().line1(), full);
        QVERIFY(f.hint()->isVisible());
        QVERIFY(f.hint()->text().contains(QLatin1String("32")));
        QTest::keyClick(box, Qt::Key_Backspace);
        // Removing one character leaves 31, the hint disappears and the model follows the box.
        QCOMPARE(f.program.embeddedInfo().line1(), full.left(31));
        QVERIFY(f.hint()->isHidden());
    }

    void unstorableCharactersAreRefusedWithAHint()
    {
        Fixture f;
        QLineEdit *box = f.text1();
        QTest::keyClicks(box, QStringLiteral("AB"));
        // Moving left puts the cursor between A and B, so anything accepted lands in the middle.
        QTest::keyClick(box, Qt::Key_Left);
        typeKey(box, QStringLiteral("中"));
        QCOMPARE(box->text(), QStringLiteral("AB"));
        QVERIFY(f.hint()->isVisible());
        QCOMPARE(f.hint()->text(), QStringLiteral("电台无法存储的字符未输入。"));
        // What an input method commits goes through the same rule.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("é频"));
        QApplication::sendEvent(box, &commit);
        // Only é of the committed pair is kept. It is inserted at the cursor, and the cursor stays
        // just after it, at position 2.
        QCOMPARE(box->text(), QStringLiteral("AéB"));
        QCOMPARE(box->cursorPosition(), 2);
        QCOMPARE(f.program.embeddedInfo().line1(), QStringLiteral("AéB"));
        QVERIFY(f.hint()->isVisible());
    }

    void aPasteIsCutToFitWithAHint()
    {
        Fixture f;
        QLineEdit *box = f.text1();
        QTest::keyClicks(box, full.left(30));
        QApplication::clipboard()->setText(QStringLiteral("WXYZ"));
        QTest::keySequence(box, QKeySequence::Paste);
        // With 30 characters already typed only two more fit, so the pasted WXYZ is cut to WX.
        QCOMPARE(box->text(), full.left(30) + QStringLiteral("WX"));
        QCOMPARE(f.program.embeddedInfo().line1(), box->text());
        QVERIFY(f.hint()->isVisible());
        QVERIFY(!f.hint()->text().isEmpty());
    }

    void okStoresAndCancelDoesNot()
    {
        Fixture f;
        QTest::keyClicks(f.text1(), QStringLiteral("CQ CQ"));
        QTest::keyClicks(f.control<QLineEdit>("Text2"), QStringLiteral("DE BG7ABC"));
        // Command2 cancels: the window hides and the stored line stays empty.
        QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        QVERIFY(f.window.isHidden());
        QCOMPARE(f.state.stores.embedded.EmbeddedLine1, QString());
        // The boxes keep what was typed until OK.
        f.window.show();
        QCOMPARE(f.text1()->text(), QStringLiteral("CQ CQ"));
        // Command1 is OK and writes both lines to the stores.
        QTest::mouseClick(f.control<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(f.window.isHidden());
        QCOMPARE(f.state.stores.embedded.EmbeddedLine1, QStringLiteral("CQ CQ"));
        QCOMPARE(f.state.stores.embedded.EmbeddedLine2, QStringLiteral("DE BG7ABC"));
    }

    void decodeRefreshesTheOpenWindow()
    {
        Fixture f;
        QTest::keyClicks(f.text1(), QStringLiteral("typed"));
        // The refused character leaves the hint showing, so the later check proves that the decode
        // hides it again.
        typeKey(f.text1(), QStringLiteral("中"));
        QVERIFY(f.hint()->isVisible());
        // "HELLO" in line 1; the rest of both fields is 0xFF, an empty text.
        QVERIFY(f.program.decode(imageWith({{Layout::EmbeddedLine1, "48454C4C4F"}})));
        QCOMPARE(f.text1()->text(), QStringLiteral("HELLO"));
        QCOMPARE(f.control<QLineEdit>("Text2")->text(), QString());
        QVERIFY(f.hint()->isHidden());
    }
};

QTEST_MAIN(TestEmbeddedInfoWindow)
#include "tst_embedded_info_window.moc"
