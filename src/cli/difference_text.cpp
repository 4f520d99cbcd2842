/*
 * Turns comparison differences into text, one tab-separated UTF-8 line per row of the English
 * comparison table. Each cell is escaped first, so a value can never add a column or a line of its
 * own.
 */
#include "difference_text.h"

#include "lang/language.h"

namespace {

QString escaped(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        // The backslash is doubled before any control character is escaped, so a literal "\x41" in
        // a value reads "\\x41" and cannot be mistaken for an escaped byte.
        if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            result += QStringLiteral("\\x") +
                      QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            result += c;
    }
    return result;
}

} // namespace

QByteArray differenceText(const QList<ImageComparison::Difference> &differences)
{
    const ImageComparison::Table table = ImageComparison::table(differences, Language::English);
    QByteArray text;
    for (const QStringList &row : table.rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells.append(escaped(cell));
        text += cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return text;
}
