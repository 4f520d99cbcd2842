/*
 * Tests ChannelTable, the item model behind the channel grid. It has 17 rows and 9 columns: row 0
 * cannot be selected, rows 1 to 16 are channels, column 0 holds the channel number and columns 1
 * to 8 the cells. Columns Power through ScanAdd also hold a numeric code next to their text. The
 * cases check model consistency, channel-number texts, row colours, that writes outside the grid
 * are ignored, the three clearing operations, the tone-text check, and SetGrid1Text, which
 * rewrites list cells from their codes for another language.
 */
#include "lang/captions.h"
#include "state/channel_table.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fills a channel the way the editors create one: texts in all eight cells, codes to match.
void fillChannel(ChannelTable &table, int channel, const QString &rxTone, const QString &txTone,
                 std::array<int, 4> codes, const ChoiceLists &lists)
{
    // The frequency texts are fixed; only the tones and the four codes vary between callers.
    table.setTextMatrix(channel, Column::RxFrequency, QStringLiteral("435.12500"));
    table.setTextMatrix(channel, Column::RxTone, rxTone);
    table.setTextMatrix(channel, Column::TxFrequency, QStringLiteral("435.12500"));
    table.setTextMatrix(channel, Column::TxTone, txTone);
    for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
        // The four codes are indexed from Column::Power, so codes[0] is Power and codes[3] is
        // ScanAdd. Each list cell's text is looked up from its code, which keeps the text and code
        // in step.
        const int code = codes[size_t(column - Column::Power)];
        table.setCode(channel, column, code);
        table.setTextMatrix(channel, column, lists.entry(column, code));
    }
}

} // namespace

class TestChannelTable : public QObject
{
    Q_OBJECT
private slots:
    void modelIsConsistent()
    {
        ChannelTable table;
        // The tester watches every signal the table emits during the writes below and reports any
        // model-rule breach as a QtTest failure.
        QAbstractItemModelTester tester(&table,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        table.setTextMatrix(3, Column::RxFrequency, QStringLiteral("435.00000"));
        table.ClearGrid();
        QCOMPARE(table.rowCount(), 17);
        QCOMPARE(table.columnCount(), 9);
    }

    void channelNumbersAndColours()
    {
        ChannelTable table;
        // Channel numbers are written with two digits, zero-padded.
        QCOMPARE(table.textMatrix(1, 0), QStringLiteral("01"));
        QCOMPARE(table.textMatrix(16, 0), QStringLiteral("16"));
        // Even rows are blue, fixed cell included; odd rows keep the grid background.
        QCOMPARE(table.index(2, 0).data(ChannelTable::BackgroundRgbRole).toUInt(),
                 ChannelTable::EvenRowRgb);
        QCOMPARE(table.index(16, 5).data(ChannelTable::BackgroundRgbRole).toUInt(),
                 ChannelTable::EvenRowRgb);
        // Odd data cells return no background at all, so the view's own grid background shows.
        // Column 0 of an odd row has its own fixed-cell colour.
        QVERIFY(!table.index(3, 5).data(ChannelTable::BackgroundRgbRole).isValid());
        QCOMPARE(table.index(3, 0).data(ChannelTable::BackgroundRgbRole).toUInt(),
                 ChannelTable::FixedCellRgb);
        // Row 0 cannot be selected; channel rows can.
        QVERIFY(!(table.flags(table.index(0, 3)) & Qt::ItemIsSelectable));
        QVERIFY(table.flags(table.index(1, 3)) & Qt::ItemIsSelectable);
    }

    void outOfRangeCellsAreNeverAddressed()
    {
        ChannelTable table;
        // Row 17, column 9, a code on row 0, a code on column 4 and clearing rows 0 or 17 all lie
        // outside what the table accepts. Each must be ignored without effect, which the two
        // checks below confirm.
        table.setTextMatrix(17, 1, QStringLiteral("x"));
        table.setTextMatrix(1, 9, QStringLiteral("x"));
        table.setCode(0, 5, 1);
        table.setCode(1, 4, 1);
        table.ClearNO(0);
        table.ClearNO(17);
        QCOMPARE(table.textMatrix(17, 1), QString());
        QCOMPARE(table.code(1, 4), 0);
    }

    void clearing()
    {
        const ChoiceLists lists = choiceLists(0);
        ChannelTable table;
        for (int channel : {2, 5, 9, 16})
            fillChannel(table, channel, QStringLiteral("88.5"), lists.offText, {1, 1, 1, 1}, lists);

        // ClearNO empties all eight texts and resets the codes of channel 5, but keeps its channel
        // number.
        table.ClearNO(5);
        for (int column = 1; column <= 8; ++column)
            QCOMPARE(table.textMatrix(5, column), QString());
        QCOMPARE(table.code(5, Column::Power), 0);
        QCOMPARE(table.textMatrix(5, 0), QStringLiteral("05"));

        // ClearGrid1 empties the texts of channels in use and leaves their codes.
        table.ClearGrid1();
        for (int channel = 1; channel <= 16; ++channel)
            QVERIFY(!table.isInUse(channel));
        QCOMPARE(table.textMatrix(16, Column::ScanAdd), QString());
        QCOMPARE(table.code(16, Column::ScanAdd), 1);
        QCOMPARE(table.textMatrix(16, 0), QStringLiteral("16"));

        // ClearGrid also resets the codes that ClearGrid1 left.
        table.ClearGrid();
        QCOMPARE(table.code(16, Column::ScanAdd), 0);
    }

    void clearingAnEmptyChannelChangesNothing()
    {
        ChannelTable table;
        // Clearing a channel that holds nothing must not emit dataChanged.
        QSignalSpy changes(&table, &QAbstractItemModel::dataChanged);
        table.ClearNO(5);
        QCOMPARE(changes.count(), 0);
    }

    void toneTexts_data()
    {
        // A tone text is a CTCSS value with exactly one decimal, or D plus digits plus N or I.
        // Two-digit DCS codes are accepted too. The Off text of any of the three languages, and
        // the empty text, are not tones.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tone");
        QTest::newRow("ctcss") << "88.5" << true;
        QTest::newRow("ctcss three digits") << "254.1" << true;
        QTest::newRow("dcs normal") << "D023N" << true;
        QTest::newRow("dcs inverted") << "D754I" << true;
        QTest::newRow("dcs with two digits as a radio may hold it") << "D23N" << true;
        QTest::newRow("simplified off") << "关闭" << false;
        QTest::newRow("english off") << "Off" << false;
        QTest::newRow("traditional off") << "關閉" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two decimals") << "88.50" << false;
        QTest::newRow("no decimal") << "88" << false;
    }
    void toneTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, tone);
        QCOMPARE(ChannelTable::isToneText(text), tone);
    }

    void languageChangeRewritesListCells_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("simplified to english") << 0 << 1;
        QTest::newRow("english to simplified") << 1 << 0;
        QTest::newRow("simplified to traditional") << 0 << 2;
        QTest::newRow("traditional to simplified") << 2 << 0;
    }
    void languageChangeRewritesListCells()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const ChoiceLists before = choiceLists(from);
        const ChoiceLists after = choiceLists(to);
        ChannelTable table;
        // Channel 1 has a CTCSS receive tone and the Off text as transmit tone. Channel 2 has a
        // DCS receive tone and an empty transmit tone. Both are written with the texts of the
        // source language.
        fillChannel(table, 1, QStringLiteral("88.5"), before.offText, {0, 1, 0, 1}, before);
        fillChannel(table, 2, QStringLiteral("D023N"), QString(), {1, 0, 1, 0}, before);

        // Tone values stay as they are; Off texts and list cells are rewritten in the target
        // language. List-cell texts are taken from the codes, not from the old texts.
        table.SetGrid1Text(after);

        QCOMPARE(table.textMatrix(1, Column::RxTone), QStringLiteral("88.5"));
        QCOMPARE(table.textMatrix(1, Column::TxTone), after.offText);
        QCOMPARE(table.textMatrix(2, Column::RxTone), QStringLiteral("D023N"));
        // An empty tone cell of a channel in use holds no tone, so it shows the Off text.
        QCOMPARE(table.textMatrix(2, Column::TxTone), after.offText);
        for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
            QCOMPARE(table.textMatrix(1, column), after.entry(column, table.code(1, column)));
            QCOMPARE(table.textMatrix(2, column), after.entry(column, table.code(2, column)));
        }
        // Power code 0 gives list entry 0, so the first list entry is mapped as well.
        QCOMPARE(table.textMatrix(1, Column::Power), after.entry(Column::Power, 0));
        // Channels not in use are not touched.
        QCOMPARE(table.textMatrix(3, Column::TxTone), QString());
        QCOMPARE(table.textMatrix(3, Column::Power), QString());
    }

    void roundTripThroughTraditionalRestoresSimplified()
    {
        const ChoiceLists simplified = choiceLists(0);
        ChannelTable table;
        fillChannel(table, 4, simplified.offText, simplified.offText, {1, 1, 0, 0}, simplified);
        QList<QString> original;
        for (int column = 1; column <= 8; ++column)
            original.append(table.textMatrix(4, column));

        // Going to traditional and back must restore every text, the Off texts in both tone
        // columns included.
        table.SetGrid1Text(choiceLists(2));
        table.SetGrid1Text(simplified);

        for (int column = 1; column <= 8; ++column)
            QCOMPARE(table.textMatrix(4, column), original[column - 1]);
    }
};

// Runs the slots without a GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestChannelTable)
#include "tst_channel_table.moc"
