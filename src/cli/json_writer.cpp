/*
 * Builds indented JSON text piece by piece. Each open object or array has a counter on m_counts,
 * which decides whether a comma comes before the next entry. The same counter tells close()
 * whether to break the line before the bracket. m_afterKey makes the value after key() follow on
 * the same line. key() must be called inside an open object, because it uses the innermost
 * counter.
 */
#include "json_writer.h"

namespace {

QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace

void JsonWriter::newLine()
{
    m_text += QLatin1Char('\n');
    m_text += QString(2 * m_counts.size(), QLatin1Char(' '));
}

void JsonWriter::beforeValue()
{
    // A value right after its key needs neither a comma nor a new line; key() has already written
    // both.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // A value at the top level, outside any bracket, is written with no separator.
    if (m_counts.isEmpty())
        return;
    if (m_counts.last()++ > 0)
        m_text += QLatin1Char(',');
    newLine();
}

void JsonWriter::open(char bracket)
{
    beforeValue();
    m_text += QLatin1Char(bracket);
    m_counts.append(0);
}

void JsonWriter::close(char bracket)
{
    // An empty level closes on the same line, as "{}" or "[]". Otherwise the bracket goes on its
    // own line at the outer level's indentation. For example, one member "a" with value 1 gives
    // "{\n  \"a\": 1\n}".
    if (m_counts.takeLast() > 0)
        newLine();
    m_text += QLatin1Char(bracket);
}

void JsonWriter::beginObject()
{
    open('{');
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[');
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(const char *name)
{
    // The key counts as the entry of the level, so the value after it must not bump the counter
    // again. That is why beforeValue() returns early while m_afterKey is set.
    if (m_counts.last()++ > 0)
        m_text += QLatin1Char(',');
    newLine();
    m_text += quoted(QString::fromUtf8(name)) + QLatin1String(": ");
    m_afterKey = true;
}

void JsonWriter::value(int number)
{
    beforeValue();
    m_text += QString::number(number);
}

void JsonWriter::value(const QString &text)
{
    beforeValue();
    m_text += quoted(text);
}

void JsonWriter::nullValue()
{
    beforeValue();
    m_text += QLatin1String("null");
}

void JsonWriter::member(const char *name, int number)
{
    key(name);
    value(number);
}

void JsonWriter::member(const char *name, const QString &text)
{
    key(name);
    value(text);
}

QByteArray JsonWriter::toUtf8() const
{
    // The final line end is added only here, so calling this more than once does not change the
    // document being built.
    return (m_text + QLatin1Char('\n')).toUtf8();
}
