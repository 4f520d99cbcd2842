/*
 * Handles editing the channel grid. click() or enterPressed() chooses the cell and tells the view
 * which kind of editor to open. The commit methods then write the edited text, and for choices the
 * code, into the channel table. The chosen cell is kept in EditRow and EditColumn between those
 * calls. Each commit first checks through editingChannel() that a channel cell is chosen.
 * EditArmed has to be set before click() will open an editor.
 */
#include "cell_editing.h"

#include "state/frequency.h"
#include "state/program_state.h"
#include "tone_entry.h"

#include "lang/captions.h"
#include "lang/language.h"
#include "lang/user_interaction.h"

CellEditing::CellEditing(ProgramState &state, UserInteraction &ui) : m_state(state), m_ui(ui) {}

bool CellEditing::editingChannel() const
{
    return EditRow >= 1 && EditRow <= ChannelTable::Channels && EditColumn >= Column::RxFrequency &&
           EditColumn <= Column::ScanAdd;
}

EditorRequest CellEditing::click(int row, int column)
{
    // A click is disarmed even when it lands outside the channel cells, so every click opens at
    // most one editor.
    if (!EditArmed)
        return {};
    EditArmed = false;
    if (row < 1 || row > ChannelTable::Channels || column < Column::RxFrequency ||
        column > Column::ScanAdd)
        return {};
    const ChannelTable &table = m_state.channels;
    // A channel not in use can be edited only from its receive frequency, since it has nothing
    // else to edit yet.
    if (!table.isInUse(row))
        column = Column::RxFrequency;
    EditRow = row;
    EditColumn = column;

    EditorRequest request;
    request.row = row;
    request.column = column;
    request.text = table.textMatrix(row, column);
    switch (column) {
    case Column::RxFrequency:
    case Column::TxFrequency:
        request.kind = EditorRequest::Frequency;
        break;
    case Column::RxTone:
    case Column::TxTone:
        request.kind = EditorRequest::Tone;
        break;
    default:
        request.kind = EditorRequest::Choice;
        request.code = table.code(row, column);
        break;
    }
    return request;
}

EditorRequest CellEditing::enterPressed(int row, int column)
{
    // Enter arms the editor itself, so it always opens one on a valid channel cell.
    EditArmed = true;
    return click(row, column);
}

bool CellEditing::frequencyKeyPasses(QChar key)
{
    const char16_t c = key.unicode();
    return (c >= '0' && c <= '9') || c == '.' || c == '\b';
}

void CellEditing::commitFrequency(const QString &text)
{
    if (!editingChannel())
        return;
    ChannelTable &table = m_state.channels;
    // Clearing the receive frequency clears the whole channel. An empty transmit frequency is
    // ignored, and the cell keeps its text.
    if (text.isEmpty()) {
        if (EditColumn == Column::RxFrequency)
            table.ClearNO(EditRow);
        return;
    }
    const std::optional<FrequencyUnits> units = parseFrequency(text);
    // A number too large to count in units is as far outside the band as any other; refusing it
    // without a word would look as if it had been taken.
    if (!units && !isPlainDecimal(text))
        return;
    // A value that is a plain decimal but cannot be counted in units, or that the band refuses, is
    // reported, and nothing is written.
    if (!units || !m_state.band.accepts(*units)) {
        m_ui.ShowMessage(localized(m_state.LanguageMode, QStringLiteral("超出频段范围"),
                                   QStringLiteral("Beyond the frequency range")),
                         MessageStyle::OkOnly, QString());
        return;
    }
    // The value is stored rounded to the channel step and formatted again, so the cell never keeps
    // the text as it was typed.
    const QString frequency = formatFrequency(RoundToChannelStep(*units));
    table.setTextMatrix(EditRow, EditColumn, frequency);
    // Defaults are filled in only when the receive frequency is the one set and the transmit
    // frequency is still empty.
    if (EditColumn != Column::RxFrequency ||
        !table.textMatrix(EditRow, Column::TxFrequency).isEmpty())
        return;

    // A new channel: transmit on the receive frequency, no tones, low power, busy lockout off,
    // wide, in the scan list.
    const ChoiceLists lists = choiceLists(m_state.LanguageMode);
    table.setTextMatrix(EditRow, Column::TxFrequency, frequency);
    table.setTextMatrix(EditRow, Column::RxTone, lists.offText);
    table.setTextMatrix(EditRow, Column::TxTone, lists.offText);
    // There is one code per column from Power to ScanAdd, in column order. The text of each cell
    // is taken from the choice list at that code.
    const int defaults[] = {0, 0, 1, 1};
    for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
        const int code = defaults[column - Column::Power];
        table.setCode(EditRow, column, code);
        table.setTextMatrix(EditRow, column, lists.entry(column, code));
    }
}

void CellEditing::commitChoice(int position)
{
    // Only choice columns, from Power on, take a choice, and only positions 0 and 1 exist.
    if (!editingChannel() || EditColumn < Column::Power || position < 0 || position > 1)
        return;
    const ChoiceLists lists = choiceLists(m_state.LanguageMode);
    m_state.channels.setTextMatrix(EditRow, EditColumn, lists.entry(EditColumn, position));
    m_state.channels.setCode(EditRow, EditColumn, position);
}

void CellEditing::pickTone(const QString &entry)
{
    // A tone picked from the list is stored as it is, without the normalising applied to typed
    // tones.
    if (editingChannel() && (EditColumn == Column::RxTone || EditColumn == Column::TxTone))
        m_state.channels.setTextMatrix(EditRow, EditColumn, entry);
}

void CellEditing::commitTone(const QString &typed)
{
    if (!editingChannel() || (EditColumn != Column::RxTone && EditColumn != Column::TxTone))
        return;
    const std::optional<QString> tone =
        normalizeToneEntry(typed, choiceLists(m_state.LanguageMode).offText);
    // Typed text that does not normalise to a tone leaves the cell unchanged.
    if (tone)
        m_state.channels.setTextMatrix(EditRow, EditColumn, *tone);
}
