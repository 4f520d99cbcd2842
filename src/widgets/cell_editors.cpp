/*
 * Lays hidden in-place editors over the channel grid and passes what the user does in them on to
 * CellEditing. Grid signals (left press, click, Enter, release) become CellEditing calls, and the
 * EditorRequest each call returns says which editor to open, over which cell and with what value.
 * open places that editor and records it in m_editor and m_editorWidget. One event filter watches
 * every editor: it handles the keys that leave an editor, filters typed characters and closes the
 * editor when it loses focus. close writes the value back through CellEditing; cancel drops it.
 */
#include "cell_editors.h"

#include "channel_grid.h"
#include "design_font.h"

#include "app/cell_editing.h"
#include "app/tone_entry.h"
#include "state/channel_table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

// Keeps only the characters that the frequency key filter passes; backspace is dropped whatever
// that filter says about it.
QString frequencyCharacters(const QString &text)
{
    QString kept;
    for (QChar c : text) {
        if (c != QLatin1Char('\b') && CellEditing::frequencyKeyPasses(c))
            kept.append(c);
    }
    return kept;
}

// Text that arrives other than by a key (the context menu's paste, a drop) meets the same filter
// as typed keys.
class FrequencyCharacters : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        // The cursor counts only the kept characters before it: if one character before the cursor
        // is dropped, the cursor moves one place left. The result is always Acceptable because the
        // text has already been cut down to what passes.
        position = int(frequencyCharacters(input.left(position)).size());
        input = frequencyCharacters(input);
        return Acceptable;
    }
};

// The entries stay empty until the caption table names them.
QComboBox *addList(QWidget *client, const QString &name, int items)
{
    auto *list = new QComboBox(client);
    list->setObjectName(name);
    for (int i = 0; i < items; ++i)
        list->addItem(QString());
    // Each list stays hidden until open lays it over a cell.
    list->hide();
    return list;
}

} // namespace

CellEditors::CellEditors(QWidget *client, ChannelGrid *grid, CellEditing &editing)
    : QObject(client), m_grid(grid), m_editing(editing)
{
    m_text1 = new QLineEdit(client);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(9);
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFont(designFont(9.75));
    m_text1->setFrame(false);
    QPalette yellow = m_text1->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 192));
    m_text1->setPalette(yellow);
    m_text1->setValidator(new FrequencyCharacters(m_text1));
    m_text1->hide();
    m_text1->installEventFilter(this);

    m_tones = addList(client, QStringLiteral("Combo8"), 0);
    m_tones->setEditable(true);
    m_tones->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn the start of a tone into a whole list entry ("15" into 151.4)
    // that the user never typed.
    m_tones->setCompleter(nullptr);
    m_tones->setMaxVisibleItems(16);
    m_tones->addItems(toneList(QString()));
    m_tones->installEventFilter(this);
    m_tones->lineEdit()->installEventFilter(this);
    m_tones->view()->installEventFilter(this);
    // The m_editor check ignores a pick that arrives when the tone editor is not the one in use.
    connect(m_tones, &QComboBox::activated, this, [this](int position) {
        if (m_editor != Editor::Tone)
            return;
        m_editing.pickTone(m_tones->itemText(position));
        m_grid->setFocus(Qt::OtherFocusReason);
    });

    // Builds one choice list per column from Power to ScanAdd. m_choices is indexed by column
    // minus Power and holds four lists, so that range must cover exactly four columns.
    for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
        // Named after its column number; column 6, for example, gives Combo5_6.
        QComboBox *choice = addList(client, QStringLiteral("Combo5_%1").arg(column), 2);
        choice->installEventFilter(this);
        connect(choice, &QComboBox::activated, this, [this](int position) {
            if (m_editor != Editor::Choice)
                return;
            // The position is the index of the chosen entry, passed on as the cell's new code.
            m_editing.commitChoice(position);
            m_grid->setFocus(Qt::OtherFocusReason);
        });
        m_choices[size_t(column - Column::Power)] = choice;
    }

    connect(m_grid, &ChannelGrid::leftPressed, this, [this] { m_editing.leftPress(); });
    connect(m_grid, &ChannelGrid::cellClicked, this,
            [this](int row, int column) { open(m_editing.click(row, column)); });
    // A list whose opening was put off because a button was down opens here, on the release. The
    // flag is cleared in every case.
    connect(m_grid, &ChannelGrid::mouseReleased, this, [this] {
        auto *list = qobject_cast<QComboBox *>(m_editorWidget);
        if (m_popupPending && list)
            list->showPopup();
        m_popupPending = false;
    });
    connect(m_grid, &ChannelGrid::enterPressed, this,
            [this](int row, int column) { open(m_editing.enterPressed(row, column)); });
}

void CellEditors::open(const EditorRequest &request)
{
    if (request.kind == EditorRequest::None)
        return;
    // The edited cell becomes the grid's current cell first, so Tab stepping in moveToNextCell
    // starts from it.
    m_grid->setCurrentIndex(m_grid->model()->index(request.row, request.column));
    // The editors sit on the grid's parent, so the cell is moved into its coordinates.
    const QRect cell = m_grid->cellRect(request.row, request.column).translated(m_grid->pos());
    switch (request.kind) {
    case EditorRequest::Frequency:
        m_editor = Editor::Frequency;
        m_editorWidget = m_text1;
        m_text1->setGeometry(cell);
        m_text1->setText(request.text);
        // Typing replaces the cell's frequency rather than running on after it.
        m_text1->selectAll();
        break;
    case EditorRequest::Tone:
        m_editor = Editor::Tone;
        m_editorWidget = m_tones;
        // Lists keep their own height; only their position and width follow the cell.
        m_tones->setGeometry(cell.x(), cell.y(), cell.width(), m_tones->sizeHint().height());
        // findText gives -1 when the tone is not in the list, which leaves no entry selected.
        // setEditText then shows the tone as the cell holds it in either case.
        m_tones->setCurrentIndex(m_tones->findText(request.text, Qt::MatchExactly));
        m_tones->setEditText(request.text);
        m_toneUntouched = true;
        break;
    case EditorRequest::Choice: {
        QComboBox *choice = m_choices[size_t(request.column - Column::Power)];
        m_editor = Editor::Choice;
        m_editorWidget = choice;
        choice->setGeometry(cell.x(), cell.y(), cell.width(), choice->sizeHint().height());
        // request.code is the list index of the cell's current value.
        choice->setCurrentIndex(request.code);
        break;
    }
    case EditorRequest::None:
        return;
    }
    m_editorWidget->show();
    // Raised so that the editor draws over the grid.
    m_editorWidget->raise();
    m_editorWidget->setFocus(Qt::OtherFocusReason);
    if (auto *list = qobject_cast<QComboBox *>(m_editorWidget)) {
        // A list opened under a pressed button would take its release as a choice of the entry
        // under the pointer; it opens when the button comes up.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            list->showPopup();
        else
            m_popupPending = true;
    }
}

void CellEditors::cancel()
{
    // Returns when nothing is open, or while close is committing and must not be cut short.
    if (m_editor == Editor::None || m_closing)
        return;
    m_popupPending = false;
    QWidget *widget = m_editorWidget;
    // State is cleared before hiding, because hiding can move the focus and send a FocusOut to
    // eventFilter; with m_editor already None, that event does nothing.
    m_editor = Editor::None;
    m_editorWidget = nullptr;
    if (auto *list = qobject_cast<QComboBox *>(widget))
        list->hidePopup();
    widget->hide();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void CellEditors::moveToNextCell(int step)
{
    const QModelIndex current = m_grid->currentIndex();
    int row = current.row();
    int column = current.column() + step;
    // Tab past ScanAdd wraps to RxFrequency on the next row, and Backtab before RxFrequency wraps
    // to ScanAdd on the row above. For example, Tab from ScanAdd on row 3 lands on RxFrequency on
    // row 4. On the last channel or on row 1 there is no wrap, and the clamp below keeps the cell
    // on the edge column.
    if (column > Column::ScanAdd && row < ChannelTable::Channels) {
        column = Column::RxFrequency;
        ++row;
    } else if (column < Column::RxFrequency && row > 1) {
        column = Column::ScanAdd;
        --row;
    }
    column = std::clamp(column, int(Column::RxFrequency), int(Column::ScanAdd));
    m_grid->setCurrentIndex(m_grid->model()->index(row, column));
}

bool CellEditors::filterLeavingKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const int step = event->key() == Qt::Key_Tab ? 1 : -1;
        // Unlike Escape, Tab and Backtab commit what the editor holds before stepping to the next
        // cell.
        close();
        moveToNextCell(step);
        return true;
    }
    default:
        return false;
    }
}

void CellEditors::close()
{
    // Committing may show a message box, which takes the focus once more; one close is enough.
    if (m_editor == Editor::None || m_closing)
        return;
    m_closing = true;
    m_popupPending = false;
    // Copied and cleared before committing, so any event that reenters during the commit sees no
    // open editor.
    const Editor editor = m_editor;
    QWidget *widget = m_editorWidget;
    m_editor = Editor::None;
    m_editorWidget = nullptr;
    if (editor == Editor::Frequency)
        m_editing.commitFrequency(m_text1->text());
    else if (editor == Editor::Tone)
        m_editing.commitTone(m_tones->currentText());
    widget->hide();
    // Focus returns to the grid only while the grid's window is active, so focus is not taken from
    // another window.
    if (!m_grid->hasFocus() && m_grid->isActiveWindow())
        m_grid->setFocus(Qt::OtherFocusReason);
    m_closing = false;
}

bool CellEditors::filterFrequencyKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Moving the focus to the grid makes the editor lose focus, and that FocusOut is what
        // closes and commits it.
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Filtered before it is inserted, so that the length limit counts only what is kept.
        m_text1->insert(frequencyCharacters(QGuiApplication::clipboard()->text()));
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return false; // navigation and editing keys without a character pass
    // A character key is swallowed when the frequency filter rejects its first character.
    return !CellEditing::frequencyKeyPasses(text.front());
}

bool CellEditors::filterToneKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    // The tone filter rejects the key, passes it unchanged, or gives a different character, which
    // is inserted in the key's place.
    const std::optional<QChar> key = ::filterToneKey(text.front());
    if (!key)
        return true;
    if (*key != text.front()) {
        m_tones->lineEdit()->insert(QString(*key));
        return true;
    }
    return false;
}

bool CellEditors::eventFilter(QObject *watched, QEvent *event)
{
    // Keys typed while the popup is open reach its view rather than the line edit, so they are
    // caught here.
    if (m_editor == Editor::Tone && watched == m_tones->view() &&
        event->type() == QEvent::KeyPress) {
        // Typing while the tone list is open closes the list and types into the box.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape)
            return filterLeavingKey(key);
        const QString text = key->text();
        if (!text.isEmpty() && text.front().isPrint()) {
            m_tones->hidePopup();
            // The first key typed into the opened list replaces the cell's tone.
            if (m_toneUntouched)
                m_tones->lineEdit()->selectAll();
            m_toneUntouched = false;
            if (const std::optional<QChar> typed = ::filterToneKey(text.front()))
                m_tones->lineEdit()->insert(QString(*typed));
            return true;
        }
    }
    if (m_editor != Editor::None && (watched == m_editorWidget || watched == m_tones->lineEdit())) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (filterLeavingKey(key))
                return true;
            if (m_editor == Editor::Frequency && filterFrequencyKey(key))
                return true;
            // The tone filter applies only to keys the box itself receives; keys seen at its line
            // edit get only the leaving-key handling.
            if (m_editor == Editor::Tone && watched == m_tones) {
                // Any key in the box counts as touching the tone, so later typing in the popup no
                // longer selects the whole text first.
                m_toneUntouched = false;
                if (filterToneKey(key))
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Opening the editor's own list is not leaving it.
            auto *list = qobject_cast<QComboBox *>(m_editorWidget);
            const bool ownListOpen =
                list && QApplication::activePopupWidget() == list->view()->window();
            // A focus loss caused by a popup, or one while the editor's own list is showing,
            // leaves the editor open. Any other loss commits it.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && !ownListOpen)
                close();
        }
    }
    return QObject::eventFilter(watched, event);
}
