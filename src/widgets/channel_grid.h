#pragma once

#include <QTableView>

class ChannelTable;

/// The channel grid `Grid1`: a fixed 17 x 9 table without scroll bars over the channel table,
/// heading row and channel number column drawn as fixed cells, even rows in blue.
class ChannelGrid : public QTableView
{
    Q_OBJECT
public:
    explicit ChannelGrid(ChannelTable *table, QWidget *parent = nullptr);

    /// Rectangle of a cell in the grid's own coordinates, for laying an editor over it.
    QRect cellRect(int row, int column) const;

    static constexpr int ColumnWidthsTwips[9] = {500, 1330, 1000, 1330, 1000, 800, 850, 1000, 900};
    static constexpr int RowHeightTwips = 300;
    static constexpr int HeadingHeight = 24;

signals:
    /// A left button press, before the cell under it becomes current.
    void leftPressed();
    /// A left press made `row`, `column` the current cell; it counts as a click at once, so a
    /// press never drags out a range of cells.
    void cellClicked(int row, int column);
    /// Enter on the current cell.
    void enterPressed(int row, int column);
    /// The button of a press in the grid was released.
    void mouseReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
