/*
 * Builds the test frequency window over a TestFrequencyModel: a three-column table sized in twips,
 * with no headers or scroll bars, and OK and Cancel buttons laid out beneath it. CellDelegate and
 * FrequencyTable work as a pair. When an edit ends with Enter or Tab, the delegate commits the
 * value and passes an end hint, and the table then picks the next cell itself from the model's
 * editable flags. The heading row is written through the model, where captions for the language
 * can overwrite it later. OK commits any open editor before the model's `ok()` runs, and hiding
 * the window does the same, so typed text reaches the model in both cases.
 */
#include "test_frequency_window.h"

#include "design_font.h"
#include "twips.h"

#include "dialogs/test_frequency_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Column widths in twips for the channel, receive and transmit columns: 900 twips are 60 pixels
// and 1530 are 102, so the three add up to 264 pixels before the frame.
constexpr int ColumnWidthsTwips[3] = {900, 1530, 1530};
// 300 twips make each row 20 pixels high.
constexpr int RowHeightTwips = 300;
// The margin and button sizes are plain pixels, not twips.
constexpr int Margin = 8;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// Ends an edit synchronously on Enter and Tab, so the cell is committed before the cursor moves
// on; the hint tells the table where to go.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Remembers the editor it creates so that commitOpenEditor can reach it later; the QPointer
    // becomes null by itself once the view deletes the editor. Only line edits are centred; other
    // editor types pass through unchanged.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setAlignment(Qt::AlignCenter);
        m_editor = editor;
        return editor;
    }

    /// Ends an edit still open, as leaving the cell would.
    void commitOpenEditor()
    {
        // Nothing to do when no edit is open: the pointer is null after the editor is deleted, and
        // an editor that was closed but not yet deleted is hidden.
        if (!m_editor || m_editor->isHidden())
            return;
        QWidget *editor = m_editor;
        // Cleared before the signals go out, so the same editor is never committed twice.
        m_editor = nullptr;
        emit commitData(editor);
        // NoHint leaves the current cell where it is, as when focus leaves the table.
        emit closeEditor(editor, NoHint);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The delegate filters the events of the editors it creates, so `object` is an open editor
        // here.
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            EndEditHint hint = NoHint;
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // SubmitModelCache stands for "move down a row" here; FrequencyTable::moveOn reads
                // it that way.
                hint = SubmitModelCache;
                break;
            case Qt::Key_Tab:
                hint = EditNextItem;
                break;
            case Qt::Key_Backtab:
                hint = EditPreviousItem;
                break;
            default:
                // Any other key, Escape included, keeps the base delegate's handling.
                return QStyledItemDelegate::eventFilter(object, event);
            }
            // The value is committed before the editor closes, so the model already holds it when
            // the table moves on.
            emit commitData(editor);
            emit closeEditor(editor, hint);
            // Returning true consumes the key, so the base filter does not run its own Tab or
            // Enter handling as well.
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Mutable because createEditor is const.
    mutable QPointer<QWidget> m_editor;
};

// The table moves like a spreadsheet: Enter goes down a row, Tab and Shift+Tab to the next or
// previous cell that can be edited; typing on a cell or Enter on it starts an edit.
class FrequencyTable : public QTableView
{
public:
    // Installing the delegate, sizing and edit triggers are all left to TestFrequencyWindow's
    // constructor.
    explicit FrequencyTable(QWidget *parent) : QTableView(parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The base handler runs first so that the clicked cell becomes current and selected; only
        // then is its editor opened. Cells the model does not mark editable only become current.
        QTableView::mousePressEvent(event);
        const QModelIndex cell = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && cell.isValid() &&
            (cell.flags() & Qt::ItemIsEditable))
            edit(cell);
    }

    // Leaving out the base handler is what stops a drag from extending the selection.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A press chooses one cell to edit; dragging selects nothing more.
        event->accept();
    }

    // Enter on a cell opens its editor and does not move. Moving down happens only when an edit
    // ends with Enter, through the delegate's hint. Tab and Shift+Tab without an open editor move
    // without starting an edit.
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (currentIndex().flags() & Qt::ItemIsEditable)
                edit(currentIndex());
            return;
        case Qt::Key_Tab:
            moveOn(QAbstractItemDelegate::EditNextItem);
            return;
        case Qt::Key_Backtab:
            moveOn(QAbstractItemDelegate::EditPreviousItem);
            return;
        default:
            QTableView::keyPressEvent(event);
        }
    }

    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The base view gets NoHint so it does not run its own navigation; moveOn then applies
        // this table's rules to the hint the delegate sent.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveOn(hint);
    }

private:
    void moveOn(QAbstractItemDelegate::EndEditHint hint)
    {
        const QModelIndex from = currentIndex();
        // With no current cell there is nowhere to move from.
        if (!from.isValid())
            return;
        const int lastRow = model()->rowCount() - 1;
        QModelIndex to;
        switch (hint) {
        case QAbstractItemDelegate::SubmitModelCache:
            // On the last row Enter leaves the current cell where it is, because `to` stays
            // invalid.
            if (from.row() < lastRow) {
                to = model()->index(from.row() + 1, from.column());
                // Below an empty row there is no transmit frequency to enter.
                if (!(to.flags() & Qt::ItemIsEditable))
                    to = model()->index(from.row() + 1, TestFrequencyModel::RxColumn);
            }
            break;
        case QAbstractItemDelegate::EditNextItem:
        case QAbstractItemDelegate::EditPreviousItem:
            to = nextEditable(from, hint == QAbstractItemDelegate::EditNextItem ? 1 : -1);
            break;
        // NoHint and any other hint keep the current cell.
        default:
            return;
        }
        // setCurrentIndex only moves the cursor; the next edit starts from a key press or a click.
        if (to.isValid())
            setCurrentIndex(to);
    }

    // Cells are counted in reading order over the two frequency columns of rows 1..16.
    QModelIndex nextEditable(const QModelIndex &from, int direction) const
    {
        const int columns = 2;
        // Worked example: row 3, column 2 gives (3-1)*2 + 2-1 = 5; position 6 then maps back to
        // row 4, column 1. With a heading row and sixteen rows, `last` is (17-1)*2-1 = 31, which
        // is row 16, column 2.
        int position = (from.row() - 1) * columns + from.column() - 1;
        const int last = (model()->rowCount() - 1) * columns - 1;
        // Cells that cannot be edited are skipped. Running past either end returns an invalid
        // index, so moveOn keeps the current cell.
        for (position += direction; position >= 0 && position <= last; position += direction) {
            const QModelIndex cell = model()->index(position / columns + 1, position % columns + 1);
            if (cell.flags() & Qt::ItemIsEditable)
                return cell;
        }
        return {};
    }
};

} // namespace

TestFrequencyWindow::TestFrequencyWindow(TestFrequencyModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    // The design's object names; applyCaptions finds the window's controls by objectName.
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("测试频率"));
    // CustomizeWindowHint drops the default decorations, so only the title and the close box are
    // shown, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_table = new FrequencyTable(this);
    m_table->setObjectName(QStringLiteral("mfgrid1"));
    m_table->setModel(&m_model);
    // The delegate is parented to the table, so it is deleted with it. It is stored as a
    // QStyledItemDelegate and cast back to CellDelegate where commitOpenEditor is needed.
    m_delegate = new CellDelegate(m_table);
    m_table->setItemDelegate(m_delegate);
    m_table->setFont(designFont(9.75));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // No double-click or selected-click triggers: mouse edits come from
    // FrequencyTable::mousePressEvent, and any key press on a cell starts an edit with that key.
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Tab key navigation lets Tab reach FrequencyTable::keyPressEvent instead of moving focus out
    // of the table.
    m_table->setTabKeyNavigation(true);
    m_table->setWordWrap(false);
    // A minimum section size of 1 keeps the style's minimum from enlarging the small twips-based
    // widths and heights.
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setMinimumSectionSize(1);
    // Frame on both sides plus the three columns: with a one-pixel frame, 2 + 60 + 102 + 102 =
    // 266.
    int tableWidth = 2 * m_table->frameWidth();
    for (int column = 0; column < 3; ++column) {
        m_table->setColumnWidth(column, twips(ColumnWidthsTwips[column]));
        tableWidth += twips(ColumnWidthsTwips[column]);
    }
    int tableHeight = 2 * m_table->frameWidth();
    // One row height per model row, so the height follows the model's row count.
    for (int row = 0; row < m_model.rowCount(); ++row) {
        m_table->setRowHeight(row, twips(RowHeightTwips));
        tableHeight += twips(RowHeightTwips);
    }
    // The table is exactly as large as its cells, which is why both scroll bars can stay off.
    m_table->setGeometry(Margin, Margin, tableWidth, tableHeight);
    // Row 1's receive frequency starts as current, so typing at once edits the first frequency.
    m_table->setCurrentIndex(m_model.index(1, TestFrequencyModel::RxColumn));

    // The design's headings, until the captions of the language replace them.
    const QString headings[3] = {QStringLiteral("频道"), QStringLiteral("接收频率"),
                                 QStringLiteral("发射频率")};
    // The headings go into row 0 through the model, where a later Heading caption writes to the
    // same cells.
    for (int column = 0; column < 3; ++column)
        m_model.setData(m_model.index(0, column), headings[column]);

    const int buttonTop = Margin + tableHeight + Margin;
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    // Three equal gaps inside the table's width: with a width of 266, the gap is (266-150)/3 = 38,
    // so OK starts at 46 and Cancel at 8 + 76 + 75 = 159.
    const int gap = (tableWidth - 2 * ButtonWidth) / 3;
    ok->setGeometry(Margin + gap, buttonTop, ButtonWidth, ButtonHeight);
    cancel->setGeometry(Margin + 2 * gap + ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    // Enter belongs to the table: it must never press a button of the window.
    for (QPushButton *button : {ok, cancel}) {
        // An auto-default button becomes the dialog's default while it has focus; both flags are
        // off so that Enter presses no button.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, [this] {
        // The open edit is committed first, so the model's `ok()` sees the value still being
        // typed.
        static_cast<CellDelegate *>(m_delegate)->commitOpenEditor();
        m_model.ok();
        hide();
    });
    // Cancel only hides the window and does not call `ok()`; hideEvent still commits an open
    // editor into the model.
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);

    // A fixed size: the margin around the table, then the buttons and a bottom margin below it.
    setFixedSize(2 * Margin + tableWidth, buttonTop + ButtonHeight + Margin);
}

// Also runs when the close box hides the window.
void TestFrequencyWindow::hideEvent(QHideEvent *event)
{
    // Leaving the window ends an edit in progress; the table keeps what was typed.
    static_cast<CellDelegate *>(m_delegate)->commitOpenEditor();
    QDialog::hideEvent(event);
}
