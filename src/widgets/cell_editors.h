#pragma once

#include <QObject>
#include <array>

class CellEditing;
class ChannelGrid;
struct EditorRequest;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

/// The in-place editors of the channel grid: the frequency box `Text1`, the editable tone list
/// `Combo8` and the choice lists `Combo5_5`..`Combo5_8` of the power, forbid, bandwidth and
/// scan columns. They live hidden on the window's client area; a click or Enter in the grid lays
/// the one the cell asks for over the cell. What opens and what is written back is decided by
/// `CellEditing`; this object only places the editors and passes the user's input on.
class CellEditors : public QObject
{
    Q_OBJECT
public:
    /// Creates the editors on `client`, which must also hold `grid`.
    CellEditors(QWidget *client, ChannelGrid *grid, CellEditing &editing);

    /// Ends the open edit as leaving the editor does: what it holds is written back.
    void finishEdit() { close(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Editor { None, Frequency, Tone, Choice };

    void open(const EditorRequest &request);
    void close();
    /// Hides the editor without writing anything back.
    void cancel();
    void moveToNextCell(int step);
    /// Escape, Tab and Backtab, which leave the editor; true when `event` was one of them.
    bool filterLeavingKey(QKeyEvent *event);
    bool filterFrequencyKey(QKeyEvent *event);
    bool filterToneKey(QKeyEvent *event);

    ChannelGrid *m_grid;
    CellEditing &m_editing;
    QLineEdit *m_text1 = nullptr;
    QComboBox *m_tones = nullptr;
    std::array<QComboBox *, 4> m_choices{};
    Editor m_editor = Editor::None;
    QWidget *m_editorWidget = nullptr;
    bool m_closing = false;
    bool m_toneUntouched = false;
    bool m_popupPending = false;
};
