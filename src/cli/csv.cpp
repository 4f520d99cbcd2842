/*
 * Splits CSV text into records with a small cursor-based reader, and writes rows back as CSV.
 * parseCsv steps over empty lines and asks CsvReader::next for each record. next reads fields one
 * by one, choosing quotedField or plainField by the first character, until it reaches a line end
 * or the end of the text. Malformed input never stops the reading: fail keeps the first reason in
 * the record, and the field is still taken. csvFile quotes fields through csvField and joins them
 * with commas; csvSeparator picks the reader's separator from the first line.
 */
#include "csv.h"

namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

/// Reads CSV text one record at a time.
class CsvReader
{
public:
    CsvReader(const QString &text, QChar separator) : m_text(text), m_separator(separator) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // This is only tested between records, so an empty line inside a quoted field stays part of
    // that field.
    bool atEmptyLine() const { return !atEnd() && isLineEnd(m_text[m_pos]); }
    CsvRecord next();
    /// Steps over a line end at the current position, counting the line.
    void skipLineEnd();

private:
    QString quotedField(CsvRecord &record);
    QString plainField(CsvRecord &record);
    void fail(CsvRecord &record, const QString &reason);

    // The text is held by reference, so it must outlive the reader, as it does inside parseCsv.
    const QString &m_text;
    const QChar m_separator;
    qsizetype m_pos = 0;
    // skipLineEnd counts it, including line ends inside quoted fields, so the line given to the
    // next record stays right.
    int m_line = 1;
};

void CsvReader::fail(CsvRecord &record, const QString &reason)
{
    // Only the first reason is kept; later faults in the same record are not reported.
    if (record.error.isEmpty())
        record.error = reason;
}

void CsvReader::skipLineEnd()
{
    // CRLF counts as one line end, and so does a lone CR or LF. The caller must be standing on a
    // line end.
    if (m_text[m_pos] == QLatin1Char('\r') && m_pos + 1 < m_text.size() &&
        m_text[m_pos + 1] == QLatin1Char('\n'))
        ++m_pos;
    ++m_pos;
    ++m_line;
}

QString CsvReader::quotedField(CsvRecord &record)
{
    QString field;
    ++m_pos;
    for (;;) {
        if (atEnd()) {
            fail(record, QStringLiteral("a quoted field is not closed"));
            return field;
        }
        const QChar c = m_text[m_pos];
        // A doubled quote inside the field is one quote, so "a""b" reads as a"b.
        if (c == QLatin1Char('"')) {
            if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == QLatin1Char('"')) {
                field += c;
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        if (isLineEnd(c)) {
            // The line end belongs to the field, as it stands in the file.
            const qsizetype start = m_pos;
            skipLineEnd();
            field += m_text.mid(start, m_pos - start);
            continue;
        }
        field += c;
        ++m_pos;
    }
    // After the closing quote only a separator, a line end or the end of the text may follow.
    // Anything else is reported and kept in the field, so the record's later fields still line up.
    if (!atEnd() && m_text[m_pos] != m_separator && !isLineEnd(m_text[m_pos])) {
        fail(record, QStringLiteral("text after the closing quote of a field"));
        while (!atEnd() && m_text[m_pos] != m_separator && !isLineEnd(m_text[m_pos]))
            field += m_text[m_pos++];
    }
    return field;
}

QString CsvReader::plainField(CsvRecord &record)
{
    QString field;
    // A quote here is reported but kept, and reading goes on to the separator.
    while (!atEnd() && m_text[m_pos] != m_separator && !isLineEnd(m_text[m_pos])) {
        if (m_text[m_pos] == QLatin1Char('"'))
            fail(record, QStringLiteral("a quote inside a field that does not start with one"));
        field += m_text[m_pos++];
    }
    return field;
}

CsvRecord CsvReader::next()
{
    CsvRecord record;
    record.line = m_line;
    for (;;) {
        const bool quoted = !atEnd() && m_text[m_pos] == QLatin1Char('"');
        record.fields.append(quoted ? quotedField(record) : plainField(record));
        // A separator at the very end gives one last empty field, so "a," reads as two fields.
        if (atEnd())
            break;
        if (m_text[m_pos] == m_separator) {
            ++m_pos;
            continue;
        }
        skipLineEnd();
        break;
    }
    return record;
}

} // namespace

QList<CsvRecord> parseCsv(const QString &text, QChar separator)
{
    QList<CsvRecord> records;
    CsvReader reader(text, separator);
    while (!reader.atEnd()) {
        if (reader.atEmptyLine())
            reader.skipLineEnd();
        else
            records.append(reader.next());
    }
    return records;
}

QString csvField(const QString &text)
{
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray csvFile(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &field : row)
            fields.append(csvField(field));
        text += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QChar csvSeparator(const QString &text)
{
    const QStringView firstLine = QStringView(text).left(text.indexOf(QLatin1Char('\n')));
    // "1;146,52" also holds a comma, so it stays comma-separated; "Channel;RxFrequency" gives a
    // semicolon.
    return firstLine.contains(QLatin1Char(';')) && !firstLine.contains(QLatin1Char(','))
               ? QLatin1Char(';')
               : QLatin1Char(',');
}
