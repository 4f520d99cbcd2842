#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

/// Writes JSON text with the members of each object in the order they are written, two spaces of
/// indentation per level. Strings are escaped as JSON requires; every other character, those
/// above ASCII included, is written as it is, and the text comes out as UTF-8.
class JsonWriter
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    /// The name of the next member of the object being written.
    void key(const char *name);

    void value(int number);
    void value(const QString &text);
    void nullValue();

    void member(const char *name, int number);
    void member(const char *name, const QString &text);

    /// The document written so far, with a final line end.
    QByteArray toUtf8() const;

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newLine();

    QString m_text;
    QList<int> m_counts; ///< values written so far at each open level
    bool m_afterKey = false;
};
