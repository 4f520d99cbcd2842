/*
 * Tests the cell-editing flow of the channel grid through ProgramFixture. A left press arms the
 * grid, a click on a row and column returns an EditorRequest that says which editor opens, on
 * which column and with which start text or code, and a commit call writes the edited value back
 * into the table. The cases cover which column each click edits, the defaults a new channel
 * receives, frequency rounding and band limits with the message shown to the user, deleting a
 * channel by emptying its receive frequency, and tone commits. Each test builds its own Fixture,
 * so no state carries from one case to the next.
 */
#include "program_fixture.h"

#include "lang/captions.h"

#include <QTest>

namespace {

struct Fixture : ProgramFixture
{
    // Every fixture starts with BandChangeSilent set. frequencyCommit counts every entry in
    // user.asked, including any added by its selectBand call, so its zero-message rows expect band
    // selection to ask nothing while this flag is on.
    Fixture() { state.band.BandChangeSilent = true; }

    // Opens the editor of a cell with a left click and commits `text` in it.
    void typeFrequency(int row, int column, const QString &text)
    {
        // The press arms the click. Without it, click() returns EditorRequest::None, as
        // clickWithoutPressOpensNothing checks.
        editing.leftPress();
        const EditorRequest request = editing.click(row, column);
        // A failing QCOMPARE here returns only from this helper. The calling test is already
        // marked failed but goes on running its next lines.
        QCOMPARE(request.kind, EditorRequest::Frequency);
        editing.commitFrequency(text);
    }

    // Collects the eight data columns 1 to 8 and skips column 0, which holds the channel number.
    QStringList row(int channel) const
    {
        QStringList cells;
        for (int column = 1; column <= 8; ++column)
            cells.append(table.textMatrix(channel, column));
        return cells;
    }
};

} // namespace

class TestCellEditing : public QObject
{
    Q_OBJECT
private slots:
    // On a channel not yet in use, a click on the tone or power cell still opens the receive
    // frequency editor on column 1. Other editors appear only once the row is in use.
    void clickOpensTheEditorOfTheColumn_data()
    {
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("editedColumn");
        QTest::newRow("empty channel, power cell edits the receive frequency")
            << false << 5 << int(EditorRequest::Frequency) << 1;
        QTest::newRow("empty channel, tone cell edits the receive frequency")
            << false << 2 << int(EditorRequest::Frequency) << 1;
        QTest::newRow("transmit frequency") << true << 3 << int(EditorRequest::Frequency) << 3;
        QTest::newRow("receive tone") << true << 2 << int(EditorRequest::Tone) << 2;
        QTest::newRow("transmit tone") << true << 4 << int(EditorRequest::Tone) << 4;
        QTest::newRow("bandwidth") << true << 7 << int(EditorRequest::Choice) << 7;
        // Column 0 opens no editor, so the test skips editedColumn for this row.
        QTest::newRow("channel number column") << true << 0 << int(EditorRequest::None) << 0;
    }
    void clickOpensTheEditorOfTheColumn()
    {
        QFETCH(bool, inUse);
        QFETCH(int, column);
        QFETCH(int, kind);
        QFETCH(int, editedColumn);
        Fixture f;
        // Rows marked in use first create channel 6 by committing 435 as its receive frequency.
        if (inUse)
            f.typeFrequency(6, 1, QStringLiteral("435"));
        f.editing.leftPress();
        const EditorRequest request = f.editing.click(6, column);
        QCOMPARE(int(request.kind), kind);
        if (kind != EditorRequest::None) {
            QCOMPARE(request.column, editedColumn);
            QCOMPARE(f.editing.EditColumn, editedColumn);
            // The request carries the current text of the edited cell, which is the editor's start
            // text.
            QCOMPARE(request.text, f.table.textMatrix(6, editedColumn));
        }
        // The click disarms the grid whatever editor it opened, so each further click needs its
        // own press.
        QVERIFY(!f.editing.EditArmed);
    }

    void clickWithoutPressOpensNothing()
    {
        Fixture f;
        QCOMPARE(f.editing.click(3, 1).kind, EditorRequest::None);
        // Enter needs no press: on unused channel 3 it opens the receive frequency editor.
        QCOMPARE(f.editing.enterPressed(3, 1).kind, EditorRequest::Frequency);
    }

    void choiceEditorStartsAtTheCode()
    {
        Fixture f;
        f.typeFrequency(1, 1, QStringLiteral("435"));
        f.editing.leftPress();
        // A new channel's scan-add cell holds code 1, so its choice editor opens at entry 1.
        QCOMPARE(f.editing.click(1, 8).code, 1);
        // Committing entry 0 must write both the list text and the code. The next click then
        // starts from 0 rather than from the new-channel default.
        f.editing.commitChoice(0);
        QCOMPARE(f.table.textMatrix(1, 8), QStringLiteral("无"));
        QCOMPARE(f.table.code(1, 8), 0);
        f.editing.leftPress();
        QCOMPARE(f.editing.click(1, 8).code, 0);
    }

    void newChannelGetsItsDefaults()
    {
        Fixture f;
        // The typed 435.007 is kept as 435.00625. The transmit frequency is copied from it, and
        // the remaining cells take fixed defaults whose codes are checked below.
        f.typeFrequency(3, 1, QStringLiteral("435.007"));
        QCOMPARE(f.row(3), (QStringList{"435.00625", "关闭", "435.00625", "关闭", "低", "关闭",
                                        "宽带", "有"}));
        QCOMPARE(f.table.code(3, 5), 0);
        QCOMPARE(f.table.code(3, 6), 0);
        QCOMPARE(f.table.code(3, 7), 1);
        QCOMPARE(f.table.code(3, 8), 1);
        // A channel with a transmit frequency keeps it when the receive frequency changes.
        f.typeFrequency(3, 1, QStringLiteral("436"));
        QCOMPARE(f.row(3), (QStringList{"436.00000", "关闭", "435.00625", "关闭", "低", "关闭",
                                        "宽带", "有"}));
    }

    void newChannelInEnglish()
    {
        Fixture f;
        // LanguageMode 1 selects the English texts for the defaults written into a new channel.
        f.state.LanguageMode = 1;
        f.typeFrequency(1, 1, QStringLiteral("440"));
        QCOMPARE(f.row(1), (QStringList{"440.00000", "Off", "440.00000", "Off", "Low", "Off",
                                        "Wide", "Have"}));
    }

    // band selects the band before the commit, column is 1 for receive or 3 for transmit, cell is
    // the text the cell must hold afterwards, and messages is how many messages the user must have
    // been shown.
    void frequencyCommit_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("messages");
        QTest::newRow("rounded to the step") << 0 << 1 << "435.12345"
                                             << "435.12000" << 0;
        // In band 0, 400 is accepted while 500 and 399.99 are refused. A refused commit leaves the
        // start value 440.00000 in place.
        QTest::newRow("upper limit refused") << 0 << 1 << "500"
                                             << "440.00000" << 1;
        QTest::newRow("below the band refused") << 0 << 1 << "399.99"
                                                << "440.00000" << 1;
        QTest::newRow("lower limit accepted") << 0 << 1 << "400"
                                              << "400.00000" << 0;
        // In band 5, 173.99375 is accepted but 174 itself is refused, so the upper band limit is
        // exclusive there.
        QTest::newRow("last step below the limit") << 5 << 1 << "173.99375"
                                                   << "173.99375" << 0;
        QTest::newRow("174 refused in 136-174") << 5 << 1 << "174"
                                                << "150.00000" << 1;
        QTest::newRow("nine nines, as long as the editor takes") << 0 << 1 << "999999999"
                                                                 << "440.00000" << 1;
        QTest::newRow("eleven nines refused as out of band") << 0 << 1 << "99999999999"
                                                             << "440.00000" << 1;
        QTest::newRow("huge with decimals") << 0 << 3 << "123456789012.5"
                                            << "440.00000" << 1;
        // Texts that do not parse as a number, and an empty transmit frequency, leave the cell
        // unchanged without any message.
        QTest::newRow("not a number") << 0 << 1 << "4.3.5"
                                      << "440.00000" << 0;
        QTest::newRow("point alone") << 0 << 1 << "."
                                     << "440.00000" << 0;
        QTest::newRow("empty transmit frequency changes nothing") << 0 << 3 << ""
                                                                  << "440.00000" << 0;
        QTest::newRow("transmit frequency rounded") << 0 << 3 << "445.003"
                                                    << "445.00000" << 0;
    }
    void frequencyCommit()
    {
        QFETCH(int, band);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(int, messages);
        Fixture f;
        f.model.selectBand(band);
        // Band 5 starts the channel at 150, since 440 is outside it. Refused commits are then
        // checked against that start value.
        f.typeFrequency(9, 1, band == 5 ? QStringLiteral("150") : QStringLiteral("440"));
        f.typeFrequency(9, column, typed);
        QCOMPARE(f.table.textMatrix(9, column), cell);
        QCOMPARE(f.user.asked.size(), messages);
        if (messages) {
            // An out-of-band refusal uses this text, the OkOnly style and an empty title.
            QCOMPARE(f.user.asked[0].text, QStringLiteral("超出频段范围"));
            QCOMPARE(f.user.asked[0].style, MessageStyle::OkOnly);
            QCOMPARE(f.user.asked[0].title, QString());
        }
    }

    void emptyingTheReceiveFrequencyDeletesTheChannel()
    {
        Fixture f;
        f.typeFrequency(4, 1, QStringLiteral("435"));
        f.editing.leftPress();
        // Bandwidth is switched to code 0 first. After the receive frequency is emptied, all eight
        // texts are empty and that code still reads 0.
        f.editing.click(4, 7);
        f.editing.commitChoice(0);
        f.typeFrequency(4, 1, QString());
        QCOMPARE(f.row(4), QStringList(8, QString()));
        QCOMPARE(f.table.code(4, 7), 0);
    }

    void toneCells()
    {
        Fixture f;
        f.typeFrequency(2, 1, QStringLiteral("435"));
        f.editing.leftPress();
        // Tone cells open the Tone editor only once the channel is in use.
        QCOMPARE(f.editing.click(2, 2).kind, EditorRequest::Tone);
        f.editing.commitTone(QStringLiteral("D23N"));
        // A two-digit DCS code such as D23N is stored padded to three digits.
        QCOMPARE(f.table.textMatrix(2, 2), QStringLiteral("D023N"));
        // 254.2 is not accepted, so the previous tone stays in the cell.
        f.editing.commitTone(QStringLiteral("254.2"));
        QCOMPARE(f.table.textMatrix(2, 2), QStringLiteral("D023N"));
        f.editing.pickTone(QStringLiteral("关闭"));
        f.editing.commitTone(QStringLiteral("关闭"));
        QCOMPARE(f.table.textMatrix(2, 2), QStringLiteral("关闭"));
        // The transmit tone is edited on its own.
        QCOMPARE(f.table.textMatrix(2, 4), QStringLiteral("关闭"));
    }
};

// Runs the slots without a GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCellEditing)
#include "tst_cell_editing.moc"
