#pragma once

#include "lang/captions.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>

/// Grid columns of the channel table. Column 0 holds the channel numbers.
namespace Column {
enum : int {
    Number = 0,
    RxFrequency = 1,
    RxTone = 2,
    TxFrequency = 3,
    TxTone = 4,
    Power = 5,
    BusyLockout = 6,
    Bandwidth = 7,
    ScanAdd = 8,
};
}

/// The channel table: 17 rows by 9 columns of cell texts (row 0 the headings, column 0 the channel
/// numbers "01".."16") plus `ChannelCodes`, the list position that each cell of columns 5..8 shows.
///
/// The cell texts are the channel data: the editors write them, the decoder fills them and the
/// encoder reads them back. As an item model it feeds the grid view directly.
class ChannelTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int Rows = 17;
    static constexpr int Columns = 9;
    static constexpr int Channels = 16;

    /// Background of a cell as 0xRRGGBB; absent for cells on the grid's own background.
    static constexpr int BackgroundRgbRole = Qt::UserRole + 1;

    static constexpr unsigned EvenRowRgb = 0xC0C0FF;
    static constexpr unsigned FixedCellRgb = 0xE0E0E0;

    explicit ChannelTable(QObject *parent = nullptr);

    QString textMatrix(int row, int column) const;
    void setTextMatrix(int row, int column, const QString &text);

    /// `ChannelCodes` of channel 1..16 and column 5..8.
    int code(int channel, int column) const;
    void setCode(int channel, int column, int code);

    /// A channel is in use exactly when its receive frequency cell is not empty.
    bool isInUse(int channel) const;

    /// Empties cells 1..8 of `channel` and sets its codes to 0.
    void ClearNO(int channel);
    /// ClearNO for every channel.
    void ClearGrid();
    /// Empties cells 1..8 of every channel in use; codes stay.
    void ClearGrid1();
    /// Rewrites the language-dependent cells of every channel in use after a language change:
    /// a tone cell without a tone becomes `lists.offText`, columns 5..8 show the entry at their
    /// code.
    void SetGrid1Text(const ChoiceLists &lists);

    /// True when `text` is a tone (a CTCSS frequency or a DCS code) rather than a no-tone text.
    static bool isToneText(const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    static bool validCell(int row, int column);
    static bool validCode(int channel, int column);

    std::array<std::array<QString, Columns>, Rows> m_text;
    std::array<std::array<int, 4>, Channels> m_codes{};
};
