/*
 * Converts the channel table to and from CSV for export-csv and import-csv. Export writes a
 * heading row and then one row per channel, leaving the cells of unused channels empty. Import
 * decodes and splits the file and checks the heading. ChannelRowReader then checks every row
 * against the rules of the cell editors. Only when no row is refused does applyRow give each row
 * to the cell editors, as a user would type it, and the program saves the result; a refused file
 * changes and writes nothing.
 */
#include "command_line.h"
#include "commands.h"
#include "configuration_keys.h"
#include "csv.h"
#include "program.h"

#include "app/tone_entry.h"
#include "lang/captions.h"
#include "lang/language.h"
#include "state/file_access.h"
#include "state/frequency.h"

#include <QMap>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace {

// A channel table is about a kilobyte; a larger file is not one, and reading it whole could take
// all the memory there is.
constexpr qint64 MaximumInputBytes = 1024 * 1024;
// Beyond these the rows are only counted: a wrong file listed row by row buries the first
// reasons, which are the ones that tell what is wrong.
constexpr int MaximumReportedRows = 50;

// Channel followed by the eight cell names: the first row that export writes, and the header that
// import requires.
QStringList headings()
{
    QStringList names{QStringLiteral("Channel")};
    for (const char *cell : ConfigurationKeys::ChannelCells)
        names.append(QString::fromLatin1(cell));
    return names;
}

// A cell's text in a message, quoted, with its line ends shown as escapes so that the message
// stays on one line.
QString shown(const QString &text)
{
    // The text is shortened before escaping, so shortening never cuts an escape in half.
    QString escaped = FileAccess::shortened(text);
    escaped.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QByteArray channelTableCsv(const ChannelTable &table)
{
    QList<QStringList> rows{headings()};
    // Every channel gets a row, in use or not. An unused channel's row holds only its number,
    // which import reads as deleting that channel.
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        QStringList row{QString::number(channel)};
        for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column)
            row.append(table.isInUse(channel) ? table.textMatrix(channel, column) : QString());
        rows.append(row);
    }
    return csvFile(rows);
}

/// A CSV row that passed every check: what is to be typed and chosen in the cell editors.
struct ChannelRow
{
    int channel = 0;
    QString rxFrequency; ///< empty to delete the channel
    QString txFrequency; ///< empty to transmit on the receive frequency
    /// Keys for the tone editors of columns 2 and 4; nothing keeps the new channel's no-tone.
    std::array<std::optional<QString>, 2> tones;
    /// Entries to choose in columns 5..8; nothing keeps the new channel's default.
    std::array<std::optional<int>, 4> choices;
};

/// Checks the rows of a channel table CSV file against the rules of the cell editors.
class ChannelRowReader
{
public:
    // The reader keeps a reference to the state's band, so it must not outlive that state. The
    // English lists give the off text and the entries named in messages.
    explicit ChannelRowReader(const ProgramState &state)
        : m_band(state.band), m_lists(choiceLists(Language::English))
    {}

    /// The row of `record`, or nothing with every reason it is refused in `reasons`.
    std::optional<ChannelRow> read(const CsvRecord &record, QStringList *reasons);

private:
    int channelNumber(const QString &text, int line, QStringList *reasons);
    void checkFrequency(int column, const QString &text, QStringList *reasons) const;
    std::optional<QString> toneKeys(int column, const QString &text, QStringList *reasons) const;
    std::optional<int> choice(int column, const QString &text, QStringList *reasons) const;

    const BandSelection &m_band;
    const ChoiceLists m_lists;
    QMap<int, int> m_firstLines; ///< line of each channel number seen so far
};

// Accepts one or two ASCII digits only, so "07" is channel 7, while " 7", "+7" and "007" are
// refused. A channel is recorded with its line only when it is valid and new, so a third row for
// it still cites the first line. A refused number gives 0, and read then drops the row because
// reasons grew.
int ChannelRowReader::channelNumber(const QString &text, int line, QStringList *reasons)
{
    bool digits = !text.isEmpty() && text.size() <= 2;
    for (QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int channel = digits ? text.toInt() : 0;
    if (channel < 1 || channel > ChannelTable::Channels) {
        reasons->append(QStringLiteral("Channel %1 is not a channel number 1..%2")
                            .arg(shown(text))
                            .arg(ChannelTable::Channels));
        return 0;
    }
    if (m_firstLines.contains(channel)) {
        reasons->append(QStringLiteral("channel %1 has a row already (line %2)")
                            .arg(channel)
                            .arg(m_firstLines.value(channel)));
        return 0;
    }
    m_firstLines.insert(channel, line);
    return channel;
}

void ChannelRowReader::checkFrequency(int column, const QString &text, QStringList *reasons) const
{
    const QString cell = QString::fromLatin1(ConfigurationKeys::channelCell(column));
    // Text that cannot be parsed gives one reason and skips the band check.
    const std::optional<FrequencyUnits> units = parseFrequency(text);
    if (!units) {
        reasons->append(QStringLiteral("%1 %2 is not a frequency in MHz").arg(cell, shown(text)));
        return;
    }
    if (!m_band.accepts(*units))
        reasons->append(QStringLiteral("%1 %2 MHz is outside the band %3")
                            .arg(cell, FileAccess::shortened(text), bandText(m_band.Band)));
}

std::optional<QString> ChannelRowReader::toneKeys(int column, const QString &text,
                                                  QStringList *reasons) const
{
    // An empty cell, or the off text in any case, gives nothing, so the new channel keeps no tone.
    if (text.isEmpty() || text.compare(m_lists.offText, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    QString typed;
    bool valid = true;
    // Each character is upper-cased and passed through the grid's key filter. A character the
    // filter refuses makes the whole cell invalid, and normalizeToneEntry must accept the keys
    // that are collected.
    for (QChar c : text) {
        // Backspace passes the key filter but edits the text rather than being part of it.
        const std::optional<QChar> key = filterToneKey(c.toUpper());
        valid = valid && key && *key != QLatin1Char('\b');
        if (key)
            typed += *key;
    }
    if (!valid || !normalizeToneEntry(typed, m_lists.offText)) {
        reasons->append(QStringLiteral("%1 %2 is not a tone (CTCSS 67.0..254.1 like \"88.5\", "
                                       "DCS like \"D023N\", or %3)")
                            .arg(QString::fromLatin1(ConfigurationKeys::channelCell(column)),
                                 shown(text), m_lists.offText));
        return std::nullopt;
    }
    return typed;
}

std::optional<int> ChannelRowReader::choice(int column, const QString &text,
                                            QStringList *reasons) const
{
    // An empty cell gives nothing, so the new channel keeps its default.
    if (text.isEmpty())
        return std::nullopt;
    // The entries of every language, and the plain English words a spreadsheet may hold.
    static const char *const Plain[4][2] = {
        {"Low", "High"}, {"Off", "Carrier"}, {"Narrow", "Wide"}, {"No", "Yes"}};
    // Position 0 is tried first. For each position the cell is matched, ignoring case, against the
    // digit, the plain English word and the entry in each of the three languages; for Power,
    // "high" or "1" gives 1. Only columns Power..ScanAdd may be passed, because they index Plain.
    for (int position : {0, 1}) {
        QStringList words = {QString::number(position),
                             QString::fromLatin1(Plain[column - Column::Power][position])};
        for (int language : {Language::Simplified, Language::English, Language::Traditional})
            words.append(choiceLists(language).entry(column, position));
        for (const QString &word : words) {
            if (text.compare(word, Qt::CaseInsensitive) == 0)
                return position;
        }
    }
    reasons->append(QStringLiteral("%1 %2 is not one of %3, %4, 0, 1")
                        .arg(QString::fromLatin1(ConfigurationKeys::channelCell(column)),
                             shown(text), m_lists.entry(column, 0), m_lists.entry(column, 1)));
    return std::nullopt;
}

std::optional<ChannelRow> ChannelRowReader::read(const CsvRecord &record, QStringList *reasons)
{
    // A record that the CSV reader could not read is refused with that reason alone.
    if (!record.error.isEmpty()) {
        reasons->append(record.error);
        return std::nullopt;
    }
    const QStringList &fields = record.fields;
    // The count is checked before any cell is indexed, so a row that is too short or too long
    // gives only this reason.
    if (fields.size() != Column::ScanAdd + 1) {
        reasons->append(QStringLiteral("expected %1 fields, found %2")
                            .arg(Column::ScanAdd + 1)
                            .arg(fields.size()));
        return std::nullopt;
    }
    // The list belongs to the caller, so only the reasons added from here on count.
    const qsizetype before = reasons->size();
    ChannelRow row;
    row.channel = channelNumber(fields[Column::Number], record.line, reasons);
    row.rxFrequency = fields[Column::RxFrequency];
    row.txFrequency = fields[Column::TxFrequency];
    // An empty receive frequency deletes the channel, so every other cell must be empty too,
    // including the transmit frequency.
    if (row.rxFrequency.isEmpty()) {
        for (int column = Column::RxTone; column <= Column::ScanAdd; ++column) {
            if (!fields[column].isEmpty()) {
                reasons->append(
                    QStringLiteral("%1 is %2 but RxFrequency is empty, which "
                                   "deletes the channel")
                        .arg(QString::fromLatin1(ConfigurationKeys::channelCell(column)),
                             shown(fields[column])));
            }
        }
    } else {
        // Every check runs even after one fails, so a refused row lists all its reasons at once.
        checkFrequency(Column::RxFrequency, row.rxFrequency, reasons);
        if (!row.txFrequency.isEmpty())
            checkFrequency(Column::TxFrequency, row.txFrequency, reasons);
        for (int column : {Column::RxTone, Column::TxTone})
            row.tones[column == Column::RxTone ? 0 : 1] = toneKeys(column, fields[column], reasons);
        for (int column = Column::Power; column <= Column::ScanAdd; ++column)
            row.choices[size_t(column - Column::Power)] = choice(column, fields[column], reasons);
    }
    if (reasons->size() > before)
        return std::nullopt;
    return row;
}

/// Gives the row to the cell editors as the user would type and choose it in the grid.
void applyRow(CellEditing &editing, const ChannelRow &row)
{
    // An empty receive frequency deletes the channel, so the row starts from an empty one.
    editing.enterPressed(row.channel, Column::RxFrequency);
    // So every cell that the row leaves out takes the new channel's default rather than the old
    // channel's value.
    editing.commitFrequency(QString());
    if (row.rxFrequency.isEmpty())
        return;
    // Creates the channel with its defaults.
    editing.enterPressed(row.channel, Column::RxFrequency);
    editing.commitFrequency(row.rxFrequency);
    // The receive frequency goes first because it creates the channel; the other cells then edit a
    // channel that exists.
    if (!row.txFrequency.isEmpty()) {
        editing.enterPressed(row.channel, Column::TxFrequency);
        editing.commitFrequency(row.txFrequency);
    }
    // Cells the row leaves as nothing are not touched, so they keep the defaults set when the
    // channel was created.
    for (int column : {Column::RxTone, Column::TxTone}) {
        const std::optional<QString> &keys = row.tones[column == Column::RxTone ? 0 : 1];
        if (keys) {
            editing.enterPressed(row.channel, column);
            editing.commitTone(*keys);
        }
    }
    for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
        const std::optional<int> &position = row.choices[size_t(column - Column::Power)];
        if (position) {
            editing.enterPressed(row.channel, column);
            editing.commitChoice(*position);
        }
    }
}

// Headings are compared ignoring case, but all of them must be present, in order, with nothing
// extra.
bool headerMatches(const CsvRecord &header)
{
    const QStringList expected = headings();
    if (!header.error.isEmpty() || header.fields.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (header.fields[i].compare(expected[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

} // namespace

int exportCsvCommand(const QStringList &arguments)
{
    const QString output = QStringLiteral("o");
    CommandLine line({.input = CommandSyntax::Input::ChannelFile,
                      .options = {{.name = output, .valueName = QStringLiteral("FILE")}}});
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    const QByteArray csv = channelTableCsv(line.program().state().channels);
    // Without -o the CSV goes to stdout.
    if (!line.isSet(output)) {
        return writeStandardOutput(csv) ? ExitStatus::Success : standardOutputFailure();
    }
    const QString path = line.value(output);
    if (const FileAccess::Failure failure = FileAccess::save(path, csv)) {
        printError(
            QStringLiteral("cannot write %1: %2").arg(path, FileAccess::englishReason(failure)));
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

int importCsvCommand(const QStringList &arguments)
{
    const QString output = QStringLiteral("o");
    // With --base the rows edit the loaded file's channels; without it they edit the start-up
    // state. Channels with no row in the CSV stay as they are.
    CommandLine line({.input = CommandSyntax::Input::File,
                      .options = {{.name = QStringLiteral("base"),
                                   .valueName = QStringLiteral("FILE"),
                                   .channelFile = true},
                                  {.name = output,
                                   .valueName = QStringLiteral("FILE"),
                                   .whenMissing = QStringLiteral("missing -o FILE")}}});
    if (const std::optional<int> status = line.start(arguments))
        return *status;

    ConsoleProgram &program = line.program();
    const QString &path = line.input();
    QByteArray bytes;
    if (!readInputFile(path, MaximumInputBytes, &bytes))
        return ExitStatus::Failure;
    // Decoding is strict: any invalid byte refuses the file rather than passing on replacement
    // characters.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        printError(QStringLiteral("%1: not UTF-8 text").arg(path));
        return ExitStatus::Failure;
    }
    // The byte-order mark that export writes is dropped, so that the first heading still matches.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    const QChar separator = csvSeparator(text);
    QList<CsvRecord> records = parseCsv(text, separator);
    // Only the frequency and tone cells are changed, starting with the record after the header, so
    // "146,520" becomes "146.520". The size check guards short rows, which read refuses later by
    // their field count.
    if (separator == QLatin1Char(';')) {
        // Such a file writes numbers with a decimal comma.
        for (qsizetype i = 1; i < records.size(); ++i) {
            QStringList &fields = records[i].fields;
            for (int column :
                 {Column::RxFrequency, Column::RxTone, Column::TxFrequency, Column::TxTone}) {
                if (column < fields.size())
                    fields[column].replace(QLatin1Char(','), QLatin1Char('.'));
            }
        }
    }
    if (records.isEmpty() || !headerMatches(records.first())) {
        printErrorLine(QStringLiteral("%1:%2: the header must be %3")
                           .arg(path)
                           .arg(records.isEmpty() ? 1 : records.first().line)
                           .arg(headings().join(QLatin1Char(','))));
        printError(QStringLiteral("%1: refused, nothing written").arg(path));
        return ExitStatus::Failure;
    }

    ChannelRowReader reader(program.state());
    QList<ChannelRow> rows;
    int badRows = 0;
    // Every row is checked even past the reporting limit, so the final count of bad rows is
    // complete.
    for (qsizetype i = 1; i < records.size(); ++i) {
        QStringList reasons;
        const std::optional<ChannelRow> row = reader.read(records[i], &reasons);
        if (row) {
            rows.append(*row);
            continue;
        }
        ++badRows;
        if (badRows > MaximumReportedRows)
            continue;
        for (const QString &reason : reasons)
            printErrorLine(QStringLiteral("%1:%2: %3").arg(path).arg(records[i].line).arg(reason));
    }
    if (badRows > MaximumReportedRows) {
        printError(QStringLiteral("%1: %2 more bad row(s) not listed")
                       .arg(path)
                       .arg(badRows - MaximumReportedRows));
    }
    if (badRows > 0) {
        printError(QStringLiteral("%1: refused for %2 bad row(s), nothing written")
                       .arg(path)
                       .arg(badRows));
        return ExitStatus::Failure;
    }

    // Rows are applied only now, when every row has passed, in file order. Duplicate channels were
    // already refused, so no row overrides another.
    for (const ChannelRow &row : rows)
        applyRow(program.program().editing(), row);
    QString error;
    // start() required -o, so its value is set here; save supplies the message when it fails.
    if (!program.save(line.value(output), &error)) {
        printError(error);
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}
