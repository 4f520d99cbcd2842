#pragma once

#include <QObject>
#include <QString>

struct ProgramState;

/// What the two text boxes of the embedded information window `Form7` hold, copied from
/// `EmbeddedInfo` when the window is created or an image is decoded, and back on OK.
///
/// Each line goes into a 32-byte field of the radio, one byte a character. What the user types
/// or pastes is admitted so that the line always fits: characters that one byte cannot hold are
/// refused and a paste is cut at 32 characters, and either is told in a hint under the boxes,
/// so that nothing entered is lost without the user seeing it.
class EmbeddedInfoModel : public QObject
{
    Q_OBJECT
public:
    /// Characters a line holds: the size of the radio's field.
    static constexpr int LineLength = 32;

    /// Why an entry was not taken whole; both may apply.
    enum Hint : int { NoHint = 0, CutToLength = 1, UnstorableRefused = 2 };

    /// A line after an entry, with the cursor after what went in.
    struct Entry
    {
        QString text;
        int cursor = 0;
        int hints = NoHint;

        bool operator==(const Entry &) const = default;
    };

    /// What `edited` becomes when the user's edit turned `before` into it (a key, a paste, a
    /// drop, an input method, an undo): the inserted characters that one byte cannot hold are
    /// left out, then as many of the rest are kept as the line has room for. Removing text
    /// always passes. A line that is already longer than 32 characters never grows.
    static Entry admit(const QString &before, const QString &edited);
    /// Whether the radio gives `c` back as it was written: U+00FF marks the end of a text and is
    /// read back as nothing, and characters above one byte are written as "?".
    static bool storable(QChar c);
    /// The words of `hints` in `languageMode`, or "" for none.
    static QString hintText(int hints, int languageMode);

    explicit EmbeddedInfoModel(ProgramState &state, QObject *parent = nullptr);

    QString line1() const { return m_line1; }
    QString line2() const { return m_line2; }
    void setLine1(const QString &text);
    void setLine2(const QString &text);

    /// The user edited line 1 or 2 into `edited`: the line becomes what `admit` gives, and the
    /// hint tells what was left out of this entry.
    Entry edit(int line, const QString &edited);
    /// What the last entry left out, in the current language; "" when it was taken whole.
    QString hint() const;

    /// Both lines from the store: the window's creation, and after a decode.
    void load();
    /// OK: both lines into the store.
    void ok();

signals:
    void changed();
    /// OK has copied the window's choices into the program's stores.
    void stored();

private:
    ProgramState &m_state;
    QString m_line1;
    QString m_line2;
    int m_hints = NoHint;
};
