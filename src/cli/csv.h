#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/// One record of a CSV text and the line of the text it starts on (1 for the first).
struct CsvRecord
{
    int line = 1;
    QStringList fields;
    QString error; ///< why the record is malformed, or empty
};

/// Splits CSV text as RFC 4180 writes it: fields separated by commas (or `separator`), records
/// by CRLF or LF; a field in double quotes may hold separators, line ends and doubled quotes.
/// Empty lines are no records. A malformed record is kept, with its fields as far as they could
/// be read and the reason in `error`.
QList<CsvRecord> parseCsv(const QString &text, QChar separator = QLatin1Char(','));

/// The separator of a CSV text by its first line: a semicolon when it has semicolons and no
/// commas (what spreadsheets save where the comma is the decimal mark), otherwise a comma.
QChar csvSeparator(const QString &text);

/// The field as a CSV file holds it: in double quotes, with doubled quotes inside, when it
/// contains a comma, a quote or a line end.
QString csvField(const QString &text);

/// A CSV file of `rows`: UTF-8 with a byte-order mark, CRLF after every record.
QByteArray csvFile(const QList<QStringList> &rows);
