/*
 * Tests TestFrequencyModel, a 17 by 3 table whose row 0 holds headings and whose rows 1 to 16 show
 * store indices 0 to 15, each with a receive and a transmit text. load() copies
 * state.stores.testFrequencies into the table, and ok() copies the table back; setRow, commit and
 * setData change only the table in between. commit applies the frequency rules: receive text is
 * parsed, cut at 10 Hz and rounded down to the nearer of the 5 kHz and 6.25 kHz grids, and
 * transmit text follows the grid the receive frequency lies on.
 */
#include "dialogs/test_frequency_model.h"
#include "state/program_state.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestTestFrequencyModel : public QObject
{
    Q_OBJECT
private slots:
    // Row 0 holds the headings, and 17 and negative rows lie outside the table, so setRow does
    // nothing and ok() leaves the store at its default.
    void rowsOutsideTheTableAreIgnored_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row 0") << 0;
        QTest::newRow("row 17") << 17;
        QTest::newRow("negative") << -3;
    }
    void rowsOutsideTheTableAreIgnored()
    {
        QFETCH(int, row);
        ProgramState state;
        TestFrequencyModel model(state);
        model.load();
        model.setRow(row, {QStringLiteral("435.00000"), QStringLiteral("436.00000")});
        QCOMPARE(model.row(row), TestFrequency());
        model.ok();
        QCOMPARE(state.stores.testFrequencies, TestFrequencies());
    }

    void loadEditOk()
    {
        ProgramState state;
        // Store index 15 appears as row 16, the last frequency row.
        state.stores.testFrequencies[15] = {QStringLiteral("462.56250"), QString()};
        TestFrequencyModel model(state);
        model.load();
        QCOMPARE(model.rxFrequency(16), QStringLiteral("462.56250"));
        QCOMPARE(model.txFrequency(16), QString());

        model.setRow(1, {QStringLiteral("446.00625"), QStringLiteral("446.01875")});
        // setRow changes only the table; the store at index 0 stays empty until ok().
        QCOMPARE(state.stores.testFrequencies[0], TestFrequency());
        model.ok();
        QCOMPARE(state.stores.testFrequencies[0].TestTxFrequency, QStringLiteral("446.01875"));
        QCOMPARE(state.stores.testFrequencies[15].TestRxFrequency, QStringLiteral("462.56250"));
    }

    // 435.12345 is 123.45 kHz past 435 MHz. The 5 kHz grid below is 120 (remainder 3.45) and the
    // 6.25 kHz grid below is 118.75 (remainder 4.70), so the smaller remainder picks 435.12000.
    void receiveEditRoundsDownAndFillsTransmit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("5 kHz grid nearer below") << "435.12345"
                                                 << "435.12000";
        // At 7.1 kHz, the 5 kHz grid leaves 2.1 and the 6.25 kHz grid leaves 0.85, so the result
        // is 435.00625.
        QTest::newRow("6.25 kHz grid nearer below") << "435.0071"
                                                    << "435.00625";
        QTest::newRow("on the 6.25 kHz grid") << "435.00625"
                                              << "435.00625";
        QTest::newRow("on the 5 kHz grid") << "435.005"
                                           << "435.00500";
        QTest::newRow("equal remainders") << "435.003"
                                          << "435.00000";
        QTest::newRow("whole MHz") << "435"
                                   << "435.00000";
        // The text is first cut to 435.00624, which is 6.24 kHz and still below the 6.25 kHz step,
        // so the 5 kHz grid gives 435.00500; rounding to 435.00625 would have landed on the other
        // grid.
        QTest::newRow("decimals past 10 Hz are cut, not rounded") << "435.006249"
                                                                  << "435.00500";
        QTest::newRow("text after the number is ignored") << "435.0125MHz"
                                                          << "435.01250";
        // Blanks anywhere in the number are dropped before parsing.
        QTest::newRow("blanks inside the number") << " 4 35.1"
                                                  << "435.10000";
        QTest::newRow("plus sign") << "+435.1"
                                   << "435.10000";
        // Text that yields no non-negative number becomes 0.00000 rather than a refusal, and
        // commit still returns true.
        QTest::newRow("not a number") << "abc"
                                      << "0.00000";
        QTest::newRow("only a point") << "."
                                      << "0.00000";
        QTest::newRow("negative") << "-435.1"
                                  << "0.00000";
    }
    void receiveEditRoundsDownAndFillsTransmit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        ProgramState state;
        TestFrequencyModel model(state);
        // Row 4 starts with other values, so the result shows that a receive edit overwrote both
        // cells with the same text.
        model.setRow(4, {QStringLiteral("440.00000"), QStringLiteral("441.00000")});
        QVERIFY(model.commit(4, TestFrequencyModel::RxColumn, typed));
        QCOMPARE(model.rxFrequency(4), expected);
        QCOMPARE(model.txFrequency(4), expected);
    }

    // A transmit edit rounds down on the receive frequency's grid: receive 435.00625 lies only on
    // the 6.25 kHz grid, so 435.004 goes down to 435.00000.
    void transmitEditFollowsTheReceiveGrid_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("receive on 6.25 kHz") << "435.00625"
                                             << "435.004"
                                             << "435.00000";
        QTest::newRow("receive on 6.25 kHz, between steps") << "435.00625"
                                                            << "435.0071"
                                                            << "435.00625";
        // Receive 435.00500 lies only on the 5 kHz grid, so 435.0071 goes down to 435.00500, not
        // 435.00625.
        QTest::newRow("receive on 5 kHz only") << "435.00500"
                                               << "435.0071"
                                               << "435.00500";
        // When receive lies on both grids, as 435.00000 and 0 do, the transmit text uses the same
        // nearer-below rule as receive.
        QTest::newRow("receive on both grids") << "435.00000"
                                               << "435.0071"
                                               << "435.00625";
        QTest::newRow("receive 0") << "0.00000"
                                   << "435.0071"
                                   << "435.00625";
        QTest::newRow("on the step") << "435.00500"
                                     << "436.015"
                                     << "436.01500";
        // An empty transmit edit copies the receive text.
        QTest::newRow("empty takes the receive frequency") << "435.12500"
                                                           << ""
                                                           << "435.12500";
        QTest::newRow("not a number") << "435.12500"
                                      << "x1"
                                      << "0.00000";
    }
    void transmitEditFollowsTheReceiveGrid()
    {
        QFETCH(QString, rx);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        ProgramState state;
        TestFrequencyModel model(state);
        model.setRow(9, {rx, QStringLiteral("999.00000")});
        QVERIFY(model.commit(9, TestFrequencyModel::TxColumn, typed));
        QCOMPARE(model.rxFrequency(9), rx);
        QCOMPARE(model.txFrequency(9), expected);
    }

    void clearingTheReceiveFrequencyClearsTheRow()
    {
        ProgramState state;
        TestFrequencyModel model(state);
        model.setRow(16, {QStringLiteral("435.00000"), QStringLiteral("436.00000")});
        // Committing an empty receive text empties the whole row, and transmit then can't be
        // edited.
        QVERIFY(model.commit(16, TestFrequencyModel::RxColumn, QString()));
        QCOMPARE(model.row(16), TestFrequency());
        QVERIFY(!model.canEdit(16, TestFrequencyModel::TxColumn));
    }

    void refusedEditsChangeNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        // Row 2 has no receive frequency, so its transmit cell is refused.
        QTest::newRow("transmit without receive") << 2 << 2 << "435.00000";
        QTest::newRow("row number column") << 1 << 0 << "435.00000";
        QTest::newRow("row before the table") << -1 << 1 << "435.00000";
        QTest::newRow("row 17") << 17 << 1 << "435.00000";
        // Oversized numbers are refused, unlike unparsable text, which becomes 0.00000.
        QTest::newRow("receive too large") << 1 << 1 << "1000000000";
        QTest::newRow("transmit too large") << 1 << 2 << "123456789012345678901234";
    }
    void refusedEditsChangeNothing()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        ProgramState state;
        TestFrequencyModel model(state);
        const TestFrequency first{QStringLiteral("435.00000"), QStringLiteral("436.00000")};
        model.setRow(1, first);
        QSignalSpy changed(&model, &TestFrequencyModel::changed);
        // commit and setData must both return false and emit no changed signal, leaving rows 1 and
        // 2 as they were.
        QVERIFY(!model.commit(row, column, typed));
        QVERIFY(!model.setData(model.index(row, column), typed));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.row(1), first);
        QCOMPARE(model.row(2), TestFrequency());
    }

    void servesTheTable()
    {
        ProgramState state;
        state.stores.testFrequencies[0] = {QStringLiteral("435.00625"), QString()};
        TestFrequencyModel model(state);
        // QAbstractItemModelTester checks the model's consistency on its signals from here to the
        // end of the test and reports failures through QtTest.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.load();
        QCOMPARE(model.rowCount(), 17);
        QCOMPARE(model.columnCount(), 3);
        // Column 0 shows the row number with two digits.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("01"));
        QCOMPARE(model.index(16, 0).data().toString(), QStringLiteral("16"));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("435.00625"));

        // Headings are the captions' to write; the fixed cells are never editable.
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("接收频率")));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("接收频率"));
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!(model.flags(model.index(3, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);
        // Transmit is editable only in rows with a receive frequency, as row 1 has and row 2
        // lacks.
        QVERIFY(!(model.flags(model.index(2, 2)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(1, 2)) & Qt::ItemIsEditable);

        // An edit through the view applies the rules and repaints both cells of the row.
        QSignalSpy repaint(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(2, 1), QStringLiteral("435.12345")));
        QCOMPARE(model.index(2, 2).data().toString(), QStringLiteral("435.12000"));
        // One dataChanged covers columns 1 to 2 of row 2, since the receive edit also rewrote
        // transmit.
        QCOMPARE(repaint.count(), 1);
        QCOMPARE(repaint.first().at(0).toModelIndex(), model.index(2, 1));
        QCOMPARE(repaint.first().at(1).toModelIndex(), model.index(2, 2));
        // Row 2 now has a receive frequency, so its transmit cell has become editable.
        QVERIFY(model.flags(model.index(2, 2)) & Qt::ItemIsEditable);
    }

    void editsStayUntilOkOrReload()
    {
        // Cancel leaves the edits in the table; only OK stores them, and a decode replaces them.
        ProgramState state;
        TestFrequencyModel model(state);
        model.load();
        model.commit(3, TestFrequencyModel::RxColumn, QStringLiteral("446.1"));
        QCOMPARE(state.stores.testFrequencies[2], TestFrequency());
        // The typed "446.1" shows in the table padded to five decimals, while the store stays
        // empty.
        QCOMPARE(model.rxFrequency(3), QStringLiteral("446.10000"));
        // A second load() replaces the edits with the store's empty row.
        model.load();
        QCOMPARE(model.row(3), TestFrequency());
    }
};

QTEST_GUILESS_MAIN(TestTestFrequencyModel)
#include "tst_test_frequency_model.moc"
