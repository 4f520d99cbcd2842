/*
 * Tests EmbeddedInfoModel, which edits the two embedded text lines held in stores.embedded. load
 * copies them into the model and signals changed, setLine1, setLine2 and edit change only the
 * model, and ok writes both lines back. admit is the filter every edit passes through: it drops
 * characters outside U+0000..U+00FE, cuts the line at 32 characters and places the cursor. It
 * reports what it left out as Cut and Refused bits, which hintText turns into a message in the
 * chosen language.
 */
#include "dialogs/embedded_info_model.h"
#include "lang/language.h"
#include "state/program_state.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"); // 32 characters
// Cut and Refused are bit flags and can be combined, as in Cut | Refused.
constexpr int Cut = EmbeddedInfoModel::CutToLength;
constexpr int Refused = EmbeddedInfoModel::UnstorableRefused;
} // namespace

class TestEmbeddedInfoModel : public QObject
{
    Q_OBJECT
private slots:
    void loadEditOk()
    {
        ProgramState state;
        state.stores.embedded = {QStringLiteral("FIRST"), QStringLiteral("SECOND")};
        EmbeddedInfoModel model(state);
        QSignalSpy changed(&model, &EmbeddedInfoModel::changed);
        model.load();
        QCOMPARE(model.line1(), QStringLiteral("FIRST"));
        QCOMPARE(model.line2(), QStringLiteral("SECOND"));
        QVERIFY(changed.count() > 0);

        model.setLine2(QStringLiteral("EDITED"));
        // setLine2 leaves the store untouched until ok.
        QCOMPARE(state.stores.embedded.EmbeddedLine2, QStringLiteral("SECOND"));
        // A reload (a decode) replaces what was typed and not stored.
        model.load();
        QCOMPARE(model.line2(), QStringLiteral("SECOND"));

        model.setLine1(QStringLiteral("NEW ONE"));
        model.ok();
        QCOMPARE(state.stores.embedded.EmbeddedLine1, QStringLiteral("NEW ONE"));
        QCOMPARE(state.stores.embedded.EmbeddedLine2, QStringLiteral("SECOND"));
    }

    void admit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("hints");

        // before is the line prior to the keystroke or paste, and edited is what the field would
        // hold after it. text and cursor are what admit keeps.
        QTest::newRow("a letter typed into room passes") << "AB"
                                                         << "AXB"
                                                         << "AXB" << 2 << 0;
        QTest::newRow("the 32nd character passes") << full.left(31) << full << full << 32 << 0;
        QTest::newRow("a letter typed into a full line is dropped")
            << full << full + "X" << full << 32 << Cut;
        // With no room left, the inserted X is removed wherever it sits, and the cursor stays
        // after A.
        QTest::newRow("a letter typed in the middle of a full line is dropped")
            << full << "A" + QStringLiteral("X") + full.mid(1) << full << 1 << Cut;
        QTest::newRow("backspace in a full line passes")
            << full << full.left(31) << full.left(31) << 31 << 0;
        QTest::newRow("a selected character typed over in a full line is replaced")
            << full << "X" + full.mid(1) << "X" + full.mid(1) << 1 << 0;
        QTest::newRow("a paste is cut where the line is full")
            << full.left(30) << full.left(30) + "WXYZ" << full.left(30) + "WX" << 32 << Cut;
        // before has 30 characters, so only 2 of the 32 pasted ones fit. The result is "A", the
        // first two pasted characters, then "B…", with the cursor at 3 and the original end of the
        // line kept.
        QTest::newRow("a paste in the middle keeps the end of the line")
            << "AB" + full.left(28) << "A" + full + "B" + full.left(28)
            << "A" + full.left(2) + "B" + full.left(28) << 3 << Cut;
        // A paste of 12 characters over 12 selected ones keeps the line at 32, so nothing is cut.
        QTest::newRow("a paste over a selection gets the room it frees")
            << full << "AB" + QStringLiteral("0123456789") + full.mid(12)
            << "AB" + QStringLiteral("0123456789") + full.mid(12) << 12 << 0;
        QTest::newRow("a Chinese character is refused")
            << "AB" << QStringLiteral("A中B") << "AB" << 1 << Refused;
        QTest::newRow("U+00FF is refused, it reads back as nothing")
            << "AB" << QStringLiteral("A\u00ffB") << "AB" << 1 << Refused;
        QTest::newRow("U+00FE, the highest byte the radio keeps, passes")
            << "AB" << QStringLiteral("A\u00feB") << QStringLiteral("A\u00feB") << 2 << 0;
        QTest::newRow("accented Latin-1 letters pass")
            << "" << QStringLiteral("Café Müller") << QStringLiteral("Café Müller") << 11 << 0;
        // The emoji is a surrogate pair and both halves are dropped, so no half character is left.
        QTest::newRow("a character beyond the basic plane is refused whole")
            << "" << QStringLiteral("A\U0001F600B") << "AB" << 2 << Refused;
        // Refused characters are removed one by one, so the spaces and call sign between them
        // stay: " BG7ABC " with the cursor at 8.
        QTest::newRow("a paste of mixed text keeps the storable part")
            << "" << QStringLiteral("呼号 BG7ABC 频道") << " BG7ABC " << 8 << Refused;
        QTest::newRow("refused and cut together")
            << full.left(30) << full.left(30) + QStringLiteral("中WXYZ") << full.left(30) + "WX"
            << 32 << (Cut | Refused);
        // admit does not shorten a line that is already longer than 32 characters; it only keeps
        // it from growing.
        QTest::newRow("a line already over 32 characters does not grow")
            << full + "EXTRA" << full + "EXTRAS" << full + "EXTRA" << 37 << Cut;
        QTest::newRow("emptying the line passes") << full << ""
                                                  << "" << 0 << 0;
    }
    void admit()
    {
        QFETCH(QString, before);
        QFETCH(QString, edited);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, hints);
        // admit is static and needs no model or state.
        const EmbeddedInfoModel::Entry entry = EmbeddedInfoModel::admit(before, edited);
        QCOMPARE(entry.text, text);
        QCOMPARE(entry.cursor, cursor);
        QCOMPARE(entry.hints, hints);
    }

    void hintNamesWhatWasLeftOut_data()
    {
        QTest::addColumn<int>("hints");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing left out") << 0 << int(Language::English) << "";
        QTest::newRow("cut, English")
            << Cut << int(Language::English)
            << "A line holds at most 32 characters; the rest was left out.";
        QTest::newRow("refused, Chinese")
            << Refused << int(Language::Simplified) << QStringLiteral("电台无法存储的字符未输入。");
        QTest::newRow("both, English")
            << (Cut | Refused) << int(Language::English)
            << "Characters the radio cannot store were left out. A line holds at most 32 "
               "characters; the rest was left out.";
    }
    void hintNamesWhatWasLeftOut()
    {
        QFETCH(int, hints);
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(EmbeddedInfoModel::hintText(hints, language), text);
    }

    void editKeepsTheHintOfTheLastEntry()
    {
        ProgramState state;
        state.LanguageMode = Language::English;
        state.stores.embedded.EmbeddedLine2 = full;
        EmbeddedInfoModel model(state);
        model.load();
        const EmbeddedInfoModel::Entry entry = model.edit(2, full + "X");
        QCOMPARE(entry.text, full);
        QCOMPARE(model.line2(), full);
        QVERIFY(model.hint().contains(QLatin1String("32")));
        model.edit(1, QStringLiteral("OK"));
        QCOMPARE(model.line1(), QStringLiteral("OK"));
        QCOMPARE(model.line2(), full);
        QCOMPARE(model.hint(), QString());
        model.edit(1, QStringLiteral("O中K"));
        QVERIFY(!model.hint().isEmpty());
        // A decode starts afresh.
        model.load();
        QCOMPARE(model.hint(), QString());
        QCOMPARE(model.line1(), QString());
        QCOMPARE(state.stores.embedded.EmbeddedLine1, QString());
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedInfoModel)
#include "tst_embedded_info_model.moc"
