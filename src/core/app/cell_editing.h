#pragma once

#include <QChar>
#include <QString>

struct ProgramState;
class UserInteraction;

/// What the view opens over the grid after a click or Enter on a cell.
struct EditorRequest
{
    enum Kind { None, Frequency, Tone, Choice };
    Kind kind = None;
    int row = 0;
    int column = 0;
    QString text; ///< text to put into a frequency or tone editor
    int code = 0; ///< entry to select in a choice editor
};

/// In-place editing of the channel table: which editor a click opens, and what an editor writes
/// back when it is left. The view lays the editor over the cell and reports the user's input.
class CellEditing
{
public:
    CellEditing(ProgramState &state, UserInteraction &ui);

    int EditRow = 0;
    int EditColumn = 0;
    bool EditArmed = false;

    /// A left mouse-button press in the grid arms the click that follows.
    void leftPress() { EditArmed = true; }
    /// A click on a cell (or Enter on the current cell after arming): the editor to open.
    /// An empty channel always edits its receive frequency; fixed cells open nothing.
    EditorRequest click(int row, int column);
    /// Enter in the grid: arms and clicks the current cell.
    EditorRequest enterPressed(int row, int column);

    /// Keys that reach the frequency editor: digits, the point and Backspace.
    static bool frequencyKeyPasses(QChar key);

    /// The frequency editor is left with `text`: an empty receive frequency deletes the channel;
    /// a number inside the band is rounded to the channel step and written, creating the channel
    /// with its defaults when it has no transmit frequency; an out-of-band number, however large,
    /// is reported and refused; anything else is dropped.
    void commitFrequency(const QString &text);

    /// An entry of a choice list is chosen: the cell gets its text and code.
    void commitChoice(int position);

    /// An entry of the tone list is picked: the cell gets it as it stands.
    void pickTone(const QString &entry);
    /// The tone editor is left with `typed`: a valid tone is normalised and written; anything else
    /// leaves the cell as it was.
    void commitTone(const QString &typed);

private:
    bool editingChannel() const;

    ProgramState &m_state;
    UserInteraction &m_ui;
};
