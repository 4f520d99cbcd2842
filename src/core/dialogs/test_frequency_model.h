#pragma once

#include "state/stores.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>

struct ProgramState;

/// What the test frequency table `mfgrid1` of `Form4` holds: rows 1..16, a receive and a
/// transmit frequency each, copied from `TestFrequencies` when the window is created or an image
/// is decoded, and back on OK.
///
/// As an item model it is the table itself: 17 rows by 3 columns, row 0 the headings and column 0
/// the row numbers "01".."16", both fixed. Writing a frequency cell through `setData` is a
/// committed edit and applies the table's rounding rules; writing a heading cell sets its text.
class TestFrequencyModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int Rows = 16;
    static constexpr int RxColumn = 1;
    static constexpr int TxColumn = 2;

    explicit TestFrequencyModel(ProgramState &state, QObject *parent = nullptr);

    /// Row 1..16; an empty pair outside.
    TestFrequency row(int row) const;
    QString rxFrequency(int row) const { return this->row(row).TestRxFrequency; }
    QString txFrequency(int row) const { return this->row(row).TestTxFrequency; }
    /// Puts both texts into a row as they stand, without the rounding rules.
    void setRow(int row, const TestFrequency &texts);

    /// Whether the cell may be edited: every receive cell of rows 1..16, and a transmit cell
    /// only in a row that has a receive frequency.
    bool canEdit(int row, int column) const;
    /// A committed edit of `text` in a receive or transmit cell. A receive frequency is rounded
    /// down to the nearer channel step grid and replaces the row's transmit frequency too; an
    /// empty one empties the row. A transmit frequency is rounded down on the step grid of the
    /// row's receive frequency; an empty one takes the receive frequency. A text that does not
    /// begin with a number counts as 0. Returns false, changing nothing, for a cell that may not
    /// be edited or a number too large to be a frequency.
    bool commit(int row, int column, const QString &text);

    /// Every row from the store: the window's creation, and after a decode.
    void load();
    /// OK: every row into the store.
    void ok();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void changed();
    /// OK has copied the window's choices into the program's stores.
    void stored();

private:
    void rowChanged(int row);

    ProgramState &m_state;
    TestFrequencies m_rows;
    std::array<QString, 3> m_headings;
};
