/*
 * Sets up a read-only table view of fixed size over the channel table and turns mouse and Enter
 * input into signals that the in-place editors act on. Column widths and row heights come from
 * twips tables, and cell backgrounds come from the model's BackgroundRgbRole through a private
 * delegate. A left press emits leftPressed before the base class moves the current cell and
 * cellClicked after it. A release emits mouseReleased after the base handling.
 */
#include "channel_grid.h"

#include "design_font.h"
#include "twips.h"

#include "state/channel_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints the backgrounds that the channel table asks for (fixed cells, blue even rows).
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // An invalid value leaves the style's own background. A valid value is read as a QRgb;
        // QColor ignores its top byte and makes the colour opaque.
        const QVariant rgb = index.data(ChannelTable::BackgroundRgbRole);
        if (rgb.isValid())
            option->backgroundBrush = QColor(QRgb(rgb.toUInt()));
    }
};

} // namespace

ChannelGrid::ChannelGrid(ChannelTable *table, QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("Grid1"));
    setModel(table);
    setItemDelegate(new CellDelegate(this));
    setFont(designFont(9.75));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The view never opens editors of its own; CellEditors opens them from the signals below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // A minimum section size of 1 keeps narrow twips widths and heights from being raised to the
    // style's minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    for (int column = 0; column < 9; ++column)
        setColumnWidth(column, twips(ColumnWidthsTwips[column]));
    // The heading row takes a pixel height; channel rows 1 to Rows - 1 take their height from
    // twips.
    setRowHeight(0, HeadingHeight);
    for (int row = 1; row < ChannelTable::Rows; ++row)
        setRowHeight(row, twips(RowHeightTwips));
}

QRect ChannelGrid::cellRect(int row, int column) const
{
    // visualRect is in viewport coordinates; shifting by the viewport's position gives the grid's
    // own coordinates.
    return visualRect(model()->index(row, column)).translated(viewport()->pos());
}

void ChannelGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // A right click only takes focus: it neither moves the current cell nor emits a signal.
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    emit leftPressed();
    QTableView::mousePressEvent(event);
    const QModelIndex cell = indexAt(event->position().toPoint());
    // A press outside every cell moves nothing and emits no click.
    if (cell.isValid())
        emit cellClicked(cell.row(), cell.column());
}

void ChannelGrid::mouseMoveEvent(QMouseEvent *event)
{
    // The press already counted as a click on one cell; dragging selects nothing more.
    event->accept();
}

void ChannelGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    emit mouseReleased();
}

void ChannelGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QModelIndex cell = currentIndex();
        // Enter is consumed here and never reaches the base view.
        emit enterPressed(cell.row(), cell.column());
        return;
    }
    QTableView::keyPressEvent(event);
}
