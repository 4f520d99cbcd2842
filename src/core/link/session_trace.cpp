/*
 * Builds a session's trace as text in memory and saves it. begin() resets the text and the elapsed
 * clock. sent(), received(), breakReceived() and note() append timestamped lines, each only when
 * roomFor() finds it fits the cap; notes get NoteReserve extra. saveIn() picks an unused
 * timestamped name, writes through saveTo() and FileAccess, then deletes the oldest trace files
 * listed by savedIn().
 */
#include "session_trace.h"

#include "state/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Milliseconds are right-aligned to 10 characters, so "3201.520" gets two leading spaces.
constexpr int TimeWidth = 10;
// Each byte takes two hex digits and a space, minus the last space: 16 × 3 − 1 = 47 columns.
// Padding to this width keeps the ASCII column aligned on a short last line.
constexpr int HexWidth = SessionTrace::BytesPerLine * 3 - 1;

const QRegularExpression &tracePattern()
{
    // Group 1 is the fixed-width stamp; group 2 is the optional counter that saveIn() appends when
    // a name is taken.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^session-(\d{8}-\d{6}-\d{3})(?:-(\d{1,9}))?\.txt$)"));
    return pattern;
}

QByteArray printable(const QByteArray &bytes)
{
    QByteArray text = bytes;
    // Where char is signed, bytes from 0x80 up are negative and caught by the first test, so they
    // also become '.'.
    for (char &c : text) {
        if (c < 0x20 || c > 0x7E)
            c = '.';
    }
    return text;
}

bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    // A dangling symlink reports exists() as false, so isSymLink() is needed for its name to count
    // as taken.
    return info.exists() || info.isSymLink();
}

} // namespace

void SessionTrace::begin(const QString &what)
{
    m_text.clear();
    // Clearing the flag lets a new trace record again after the last one was cut.
    m_cut = false;
    const QDateTime start = QDateTime::currentDateTime();
    m_elapsed.start();
    // With its offset from UTC, so that a trace from another machine's clock can be placed.
    const QString started =
        start.toOffsetFromUtc(start.offsetFromUtc()).toString(Qt::ISODateWithMs);
    m_text += "KP-7Z session: " + what.toUtf8() + '\n';
    m_text += "started " + started.toLatin1() + '\n';
}

QByteArray SessionTrace::timeColumn() const
{
    // Before begin() the timer is invalid and the column reads 0.000.
    const double ms = m_elapsed.isValid() ? double(m_elapsed.nsecsElapsed()) / 1e6 : 0.0;
    return QByteArray::number(ms, 'f', 3).rightJustified(TimeWidth);
}

bool SessionTrace::roomFor(qsizetype bytes, qsizetype cap)
{
    if (m_text.size() + bytes <= cap)
        return true;
    // Only the first refusal writes the cut line, which may itself go past the cap; later refused
    // lines are dropped without a word.
    if (!m_cut) {
        m_cut = true;
        m_text += timeColumn() + " -- trace cut at " + QByteArray::number(m_text.size()) +
                  " bytes: later bytes are not kept\n";
    }
    return false;
}

void SessionTrace::bytesLine(const char *mark, const QByteArray &bytes)
{
    QByteArray lines;
    const QByteArray blank(TimeWidth + 3, ' ');
    qsizetype offset = 0;
    // The do-while gives even an empty frame one line with its time and mark.
    do {
        const QByteArray chunk = bytes.mid(offset, BytesPerLine);
        // Continuation lines start with TimeWidth + 3 = 13 spaces, the width of the time, a space
        // and the two-character mark.
        lines += offset == 0 ? timeColumn() + ' ' + mark : blank;
        lines += ' ' + chunk.toHex(' ').toUpper().leftJustified(HexWidth) + "  |" +
                 printable(chunk) + "|\n";
        offset += BytesPerLine;
    } while (offset < bytes.size());
    // A frame is kept whole or not at all, never as part of its lines.
    if (roomFor(lines.size(), m_cap))
        m_text += lines;
}

void SessionTrace::sent(const QByteArray &bytes)
{
    bytesLine("->", bytes);
}

void SessionTrace::received(const QByteArray &bytes)
{
    bytesLine("<-", bytes);
}

void SessionTrace::breakReceived()
{
    const QByteArray line = timeColumn() + " !! break\n";
    if (roomFor(line.size(), m_cap))
        m_text += line;
}

void SessionTrace::note(const QString &text)
{
    QString oneLine = text;
    // Line breaks become spaces so that a note stays on one trace line.
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray line = timeColumn() + " -- " + oneLine.toUtf8() + '\n';
    // Notes are measured against the cap plus NoteReserve, so the outcome still lands after a cut;
    // past that, notes are dropped too.
    if (roomFor(line.size(), m_cap + NoteReserve))
        m_text += line;
}

QString SessionTrace::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/KP-7Z/traces");
}

QStringList SessionTrace::savedIn(const QString &folder)
{
    struct Saved
    {
        QString name;
        QString stamp;
        int counter;
    };
    QList<Saved> found;
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("session-*.txt")}, QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = tracePattern().match(name);
        if (match.hasMatch())
            found.append(
                {name, match.captured(1), match.hasCaptured(2) ? match.captured(2).toInt() : 1});
    }
    // The stamp has fixed width, so its text sorts as its time.
    std::sort(found.begin(), found.end(), [](const Saved &a, const Saved &b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.counter < b.counter;
    });
    QStringList paths;
    const QDir dir(folder);
    for (const Saved &saved : found)
        paths.append(dir.filePath(saved.name));
    return paths;
}

QString SessionTrace::saveIn(const QString &folder, const QDateTime &when, int keep) const
{
    if (!QDir().mkpath(folder))
        return {};
    const QDir dir(folder);
    const QString base = QStringLiteral("session-") +
                         when.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path = dir.filePath(base + QStringLiteral(".txt"));
    // The first clash within the same millisecond gets "-2", the next "-3", and so on.
    for (int counter = 2; nameTaken(path); ++counter)
        path = dir.filePath(base + QStringLiteral("-%1.txt").arg(counter));
    if (!saveTo(path))
        return {};

    QStringList saved = savedIn(folder);
    // The trace just saved stays even when its time is older than the others'.
    saved.removeOne(path);
    // Example: keep 20 with 22 other files gives 22 + 1 − 20 = 3 of the oldest removed. A keep of
    // 0 or below is treated as 1.
    const qsizetype excess = saved.size() + 1 - std::max(keep, 1);
    for (qsizetype i = 0; i < excess; ++i)
        QFile::remove(saved[i]);
    return path;
}

bool SessionTrace::saveTo(const QString &path, QString *error) const
{
    const FileAccess::Failure failure = FileAccess::save(path, m_text);
    // The reason is written only when the save failed and a place for it was given.
    if (failure && error)
        *error = FileAccess::englishReason(failure);
    return !failure;
}
