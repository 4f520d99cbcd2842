#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

/// The bytes of one radio session as text, for whoever diagnoses a session that failed:
///
///     KP-7Z session: read, port COM1 (/dev/ttyUSB0)
///     started 2024-05-01T14:03:59.123+02:00
///          0.041 -> 50 52 4F 47 52 41 4D                             |PROGRAM|
///         15.250 <- 06                                               |.|
///        184.004 <- 57 00 10 40 FF FF FF FF 10 24 50 00 FF FF FF FF  |W..@.....$P.....|
///                   FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF  |................|
///        201.517 !! break
///       3201.520 -- outcome: no reply for 3000 ms
///
/// Each line starts with the milliseconds since begin() and a mark: "->" sent, "<-" received,
/// "!!" a break, "--" a note. Bytes show in hex and as printable ASCII ('.' for the rest), 16 to
/// a line; the lines of a longer frame after its first leave the time and the mark blank.
///
/// A session is a few thousand bytes, but the text is capped all the same: once it reaches the
/// cap, a line says so and later bytes are dropped; notes (the outcome) still go in for a while.
class SessionTrace
{
public:
    static constexpr qsizetype DefaultCap = 1024 * 1024;
    /// Room for notes beyond the cap.
    static constexpr qsizetype NoteReserve = 16 * 1024;
    static constexpr int BytesPerLine = 16;
    /// Trace files kept by saveIn() unless told otherwise.
    static constexpr int DefaultKept = 20;

    explicit SessionTrace(qsizetype cap = DefaultCap) : m_cap(cap) {}

    /// Starts a new trace for the session `what` ("write, port COM1 (/dev/ttyUSB0)"): forgets
    /// the last one, notes the wall-clock time and starts counting milliseconds.
    void begin(const QString &what);
    void sent(const QByteArray &bytes);
    void received(const QByteArray &bytes);
    void breakReceived();
    /// A line of the program's own ("outcome: no reply for 3000 ms").
    void note(const QString &text);

    QByteArray text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    /// The user's data folder ("~/.local/share" or $XDG_DATA_HOME) + "/KP-7Z/traces".
    static QString defaultFolder();

    /// Saves the trace in `folder` (created when missing) as "session-YYYYMMDD-HHMMSS-zzz.txt"
    /// after `when` in local time, then deletes the oldest trace files of that pattern beyond the
    /// newest `keep` (at least the one just saved stays). The path saved, or empty on failure.
    QString saveIn(const QString &folder, const QDateTime &when, int keep = DefaultKept) const;

    /// Saves the trace as `path`; an existing file is replaced only once the trace is completely
    /// on disk. On failure, false and the reason in English in `*error` (when given).
    bool saveTo(const QString &path, QString *error = nullptr) const;

    /// The trace files in `folder`, oldest first.
    static QStringList savedIn(const QString &folder);

private:
    void bytesLine(const char *mark, const QByteArray &bytes);
    QByteArray timeColumn() const;
    bool roomFor(qsizetype bytes, qsizetype cap);

    qsizetype m_cap;
    QByteArray m_text;
    QElapsedTimer m_elapsed;
    bool m_cut = false;
};
