/*
 * Turns a JSON configuration into a channel data file. buildCommand reads the file named on the
 * command line, parses it, hands the root object to ConfigurationReader, which writes it into the
 * program's state, and saves that state to the -o path. Before applying anything at a level, the
 * reader checks every key there against the keys it knows. It applies the root's Main settings
 * first, then the sections in their table order, then the Stores settings. It stops at the first
 * fault with a message naming the value's path, such as Channels[3].RxTone, and nothing is saved
 * after a fault.
 */
#include "command_line.h"
#include "commands.h"
#include "configuration_keys.h"
#include "program.h"

#include "app/tone_entry.h"
#include "lang/captions.h"
#include "lang/language.h"
#include "state/frequency.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

using namespace ConfigurationKeys;

// Names a value's JSON type for messages such as "expected a string, found a number". Undefined,
// which QJsonObject::value gives for an absent key, comes out as "nothing".
QString typeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// Joins a key onto a dotted path. At the root the empty path gives the key alone: "" and
// "Channels" make "Channels", while "Channels[0]" and "RxTone" make "Channels[0].RxTone".
QString memberPath(const QString &path, const char *key)
{
    const QString name = QString::fromLatin1(key);
    return path.isEmpty() ? name : path + QLatin1Char('.') + name;
}

// Appends a zero-based array index: "DtmfMemories" and 2 give "DtmfMemories[2]". For channels the
// index is one less than the channel number.
QString indexPath(const QString &path, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

// Collects the key member of every entry in order; apply uses it to get the section table's keys.
template<typename Entries> QStringList keysOf(const Entries &entries)
{
    QStringList keys;
    for (const auto &entry : entries)
        keys.append(QString::fromLatin1(entry.key));
    return keys;
}

// Turns a fixed array of C-string names, such as the channel cell names, into the allowed-key list
// that object() takes.
template<size_t N> QStringList namesOf(const char *const (&names)[N])
{
    QStringList keys;
    for (const char *name : names)
        keys.append(QString::fromLatin1(name));
    return keys;
}

using RadioSettings::Group;

// Gives the allowed keys of one group, numeric settings first and then text settings, each in
// table order. The list only tells known keys from unknown ones, so its order matters only in the
// message.
QStringList settingKeys(Group group)
{
    QStringList keys;
    for (const RadioSettings::Setting &setting : RadioSettings::settings()) {
        if (setting.group == group)
            keys.append(QString::fromLatin1(setting.key));
    }
    for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings()) {
        if (setting.group == group)
            keys.append(QString::fromLatin1(setting.key));
    }
    return keys;
}

/// Applies a JSON configuration to the program key by key, stopping at the first fault. A value
/// is taken only when the radio would give it back as it stands.
class ConfigurationReader
{
public:
    // The reader writes straight into the program's state, which must outlive it. The choice lists
    // are always the English ones, so the off text of tones and the texts of 0/1 channel cells are
    // English whatever language the program shows.
    explicit ConfigurationReader(ConsoleProgram &program)
        : m_state(program.state()), m_lists(choiceLists(Language::English))
    {}

    bool apply(const QJsonObject &root);
    const QString &error() const { return m_error; }

private:
    bool fail(const QString &path, const QString &reason);
    bool checkKeys(const QJsonObject &object, const QString &path, const QStringList &keys);
    bool object(const QJsonValue &value, const QString &path, const QStringList &keys,
                QJsonObject *result);
    bool array(const QJsonValue &value, const QString &path, int maximum, QJsonArray *result);
    /// A whole number; `accepted` names the values allowed in the message for another type.
    bool wholeNumber(const QJsonValue &value, const QString &path, const QString &accepted,
                     int *result);
    bool integer(const QJsonValue &value, const QString &path, int low, int high, int *result);
    bool string(const QJsonValue &value, const QString &path, QString *result);
    bool frequency(const QJsonValue &value, const QString &path, QString *result);
    bool tone(const QJsonValue &value, const QString &path, QString *result);
    /// A channel's frequency as the frequency editor would leave it: inside the band, on a
    /// channel step.
    bool channelFrequency(const QString &text, const QString &path);
    /// A tone as the tone editor would leave it.
    bool enteredTone(const QString &text, const QString &path);

    /// The settings of `group` found in `settings`.
    bool applySettings(const QJsonObject &settings, const QString &path, Group group);
    bool applySetting(const RadioSettings::Setting &setting, const QJsonValue &value,
                      const QString &path);
    bool applyText(const RadioSettings::TextSetting &setting, const QJsonValue &value,
                   const QString &path);

    bool applyChannels(const QJsonValue &value);
    bool applyChannel(const QJsonValue &value, const QString &path, int channel);
    bool applyOptions(const QJsonValue &value);
    bool applyDtmf(const QJsonValue &value);
    bool applyDtmfMemories(const QJsonValue &value);
    bool applyTestFrequencies(const QJsonValue &value);
    bool applyEmbeddedInfo(const QJsonValue &value);

    ProgramState &m_state;
    const ChoiceLists m_lists;
    QString m_error;
};

// Keeps the newest message and always returns false, so every check can end with return fail(...).
// A fault at the root, where the path is empty, gets no prefix.
bool ConfigurationReader::fail(const QString &path, const QString &reason)
{
    m_error = path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

// Rejects the first key of the object that is not in keys, with the whole list of known keys in
// the message. Known keys that are absent pass, and this check applies nothing.
bool ConfigurationReader::checkKeys(const QJsonObject &object, const QString &path,
                                    const QStringList &keys)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!keys.contains(it.key())) {
            const QString where = path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key();
            return fail(
                where,
                QStringLiteral("unknown key (known keys: %1)").arg(keys.join(QLatin1String(", "))));
        }
    }
    return true;
}

// A value that is not an object fails before any key is looked at; otherwise the object is handed
// out and its keys are checked.
bool ConfigurationReader::object(const QJsonValue &value, const QString &path,
                                 const QStringList &keys, QJsonObject *result)
{
    if (!value.isObject())
        return fail(path, QStringLiteral("expected an object, found %1").arg(typeName(value)));
    *result = value.toObject();
    return checkKeys(*result, path, keys);
}

// Only too many entries fail. A shorter array is taken, and the rows past its end are left as the
// state holds them.
bool ConfigurationReader::array(const QJsonValue &value, const QString &path, int maximum,
                                QJsonArray *result)
{
    if (!value.isArray())
        return fail(path, QStringLiteral("expected an array, found %1").arg(typeName(value)));
    *result = value.toArray();
    if (result->size() > maximum)
        return fail(path, QStringLiteral("%1 entries, at most %2 fit the radio")
                              .arg(result->size())
                              .arg(maximum));
    return true;
}

// JSON numbers arrive as doubles, so whole means no fraction: 3.0 passes as 3, while 2.5 fails
// with "2.5 is not a whole number". The bound test comes before the int conversion, so no double
// past the int range is ever converted. accepted, for example "0..1", is named in the type and
// range messages.
bool ConfigurationReader::wholeNumber(const QJsonValue &value, const QString &path,
                                      const QString &accepted, int *result)
{
    if (!value.isDouble())
        return fail(
            path,
            QStringLiteral("expected an integer %1, found %2").arg(accepted, typeName(value)));
    const double number = value.toDouble();
    const QString shown = QString::number(number, 'g', 15);
    if (number != std::floor(number))
        return fail(path, QStringLiteral("%1 is not a whole number").arg(shown));
    // Far beyond every range, and beyond what an int holds.
    if (std::fabs(number) > 1e9)
        return fail(path, QStringLiteral("%1 is out of range %2").arg(shown, accepted));
    *result = int(number);
    return true;
}

// Bounds are inclusive. With low 0 and high 1, a 2 fails with "2 is out of range 0..1", and a
// value that is not a whole number fails in wholeNumber with the same range text.
bool ConfigurationReader::integer(const QJsonValue &value, const QString &path, int low, int high,
                                  int *result)
{
    const QString range = QStringLiteral("%1..%2").arg(low).arg(high);
    if (!wholeNumber(value, path, range, result))
        return false;
    if (*result < low || *result > high)
        return fail(path, QStringLiteral("%1 is out of range %2").arg(*result).arg(range));
    return true;
}

bool ConfigurationReader::string(const QJsonValue &value, const QString &path, QString *result)
{
    if (!value.isString())
        return fail(path, QStringLiteral("expected a string, found %1").arg(typeName(value)));
    *result = value.toString();
    return true;
}

// A frequency stays text, exactly as written; RadioSettings::frequencyProblem decides which texts
// it takes.
bool ConfigurationReader::frequency(const QJsonValue &value, const QString &path, QString *result)
{
    if (!string(value, path, result))
        return false;
    if (const std::optional<QString> problem = RadioSettings::frequencyProblem(*result))
        return fail(path, *problem);
    return true;
}

// Works like frequency, but passes the English off text so the check can recognise the word for no
// tone.
bool ConfigurationReader::tone(const QJsonValue &value, const QString &path, QString *result)
{
    if (!string(value, path, result))
        return false;
    if (const std::optional<QString> problem = RadioSettings::toneProblem(*result, m_lists.offText))
        return fail(path, *problem);
    return true;
}

// Passes empty text and text parseFrequency cannot read. A frequency outside the state's current
// band fails first. One inside the band must match, character for character, what formatFrequency
// writes after rounding to a channel step. So both an off-step value and an on-step value written
// in another form fail, and the message shows the text the editor would make.
bool ConfigurationReader::channelFrequency(const QString &text, const QString &path)
{
    const std::optional<FrequencyUnits> units = parseFrequency(text);
    if (text.isEmpty() || !units)
        return true; // no frequency, or the radio's own letters, which frequency() has taken
    if (!m_state.band.accepts(*units))
        return fail(
            path,
            QStringLiteral("%1 MHz is outside the band %2").arg(text, bandText(m_state.band.Band)));
    const QString onStep = formatFrequency(RoundToChannelStep(*units));
    if (onStep != text)
        return fail(path, QStringLiteral("%1 MHz is not on a 5 kHz or 6.25 kHz channel step (the "
                                         "frequency editor makes it %2)")
                              .arg(text, onStep));
    return true;
}

// Passes empty text, the off text, and any text normalizeToneEntry gives back unchanged, that is,
// text already in the form the editor leaves. Text the editor would rewrite fails.
bool ConfigurationReader::enteredTone(const QString &text, const QString &path)
{
    if (text.isEmpty() || text == m_lists.offText ||
        normalizeToneEntry(text, m_lists.offText) == text)
        return true;
    return fail(path,
                QStringLiteral("\"%1\" is not a tone the tone editor takes (CTCSS 67.0..254.1 "
                               "with one decimal, DCS \"D\" with three octal digits and "
                               "\"N\" or \"I\")")
                    .arg(text));
}

// A Word-coded setting is taken as a string, checked by wordTextProblem and stored as text in its
// option entry. Every other setting is taken as a whole number, checked by valueProblem and stored
// through setValue. Either way the state is untouched when the check fails.
bool ConfigurationReader::applySetting(const RadioSettings::Setting &setting,
                                       const QJsonValue &value, const QString &path)
{
    if (setting.coding == RadioSettings::Coding::Word) {
        // Typed text in the window, so text here as well.
        QString text;
        if (!string(value, path, &text))
            return false;
        if (const std::optional<QString> problem = RadioSettings::wordTextProblem(setting, text))
            return fail(path, *problem);
        m_state.stores.options.setEntry(setting.optionEntry, text);
        return true;
    }
    int number = 0;
    if (!wholeNumber(value, path, RadioSettings::acceptedValues(setting), &number))
        return false;
    if (const std::optional<QString> problem = RadioSettings::valueProblem(setting, number))
        return fail(path, *problem);
    setting.setValue(m_state, number);
    return true;
}

// A text setting takes a string, which textProblem checks before setText writes it.
bool ConfigurationReader::applyText(const RadioSettings::TextSetting &setting,
                                    const QJsonValue &value, const QString &path)
{
    QString text;
    if (!string(value, path, &text))
        return false;
    if (const std::optional<QString> problem = RadioSettings::textProblem(setting, text))
        return fail(path, *problem);
    setting.setText(m_state, text);
    return true;
}

// Walks the setting tables, not the JSON object, so settings apply in table order whatever order
// the file has, and an absent key leaves its setting as it was. Unknown keys must already have
// been refused by checkKeys, since this loop never looks at them.
bool ConfigurationReader::applySettings(const QJsonObject &settings, const QString &path,
                                        Group group)
{
    for (const RadioSettings::Setting &setting : RadioSettings::settings()) {
        const QJsonValue value = settings.value(QLatin1String(setting.key));
        if (setting.group == group && !value.isUndefined() &&
            !applySetting(setting, value, memberPath(path, setting.key)))
            return false;
    }
    for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings()) {
        const QJsonValue value = settings.value(QLatin1String(setting.key));
        if (setting.group == group && !value.isUndefined() &&
            !applyText(setting, value, memberPath(path, setting.key)))
            return false;
    }
    return true;
}

// Array index i fills channel i + 1, so the first entry is channel 1, and channels past the end of
// the array keep their state. At most ChannelTable::Channels entries are taken.
bool ConfigurationReader::applyChannels(const QJsonValue &value)
{
    const QString path = QStringLiteral("Channels");
    QJsonArray channels;
    if (!array(value, path, ChannelTable::Channels, &channels))
        return false;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (!applyChannel(channels[i], indexPath(path, i), int(i) + 1))
            return false;
    }
    return true;
}

// Checks every cell into local arrays before writing anything, so a faulty channel leaves its row
// untouched. Then every column from RxFrequency to ScanAdd is written, so a cell left out or null
// comes out empty with code 0: a channel that is given replaces its whole row.
bool ConfigurationReader::applyChannel(const QJsonValue &value, const QString &path, int channel)
{
    QJsonObject cells;
    if (!object(value, path, namesOf(ChannelCells), &cells))
        return false;
    // Both arrays are indexed by column number, up to ScanAdd. Codes start at zero for the cells
    // the file leaves out.
    std::array<QString, Column::ScanAdd + 1> texts;
    std::array<int, Column::ScanAdd + 1> codes{};
    for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column) {
        const QJsonValue cell = cells.value(QLatin1String(channelCell(column)));
        const QString cellPath = memberPath(path, channelCell(column));
        if (cell.isUndefined())
            continue;
        // Frequency cells pass the text check and then the band and step check; tone cells pass
        // the tone check and then the editor-form check.
        if (column == Column::RxFrequency || column == Column::TxFrequency) {
            if (!frequency(cell, cellPath, &texts[column]) ||
                !channelFrequency(texts[column], cellPath))
                return false;
        } else if (column == Column::RxTone || column == Column::TxTone) {
            if (!tone(cell, cellPath, &texts[column]) || !enteredTone(texts[column], cellPath))
                return false;
        } else if (!cell.isNull()) {
            // Every other cell is either null, which leaves it empty, or a 0/1 choice. The number
            // picks that column's English entry text and is kept as the code.
            if (!cell.isDouble())
                return fail(cellPath,
                            QStringLiteral("expected 0, 1 or null, found %1").arg(typeName(cell)));
            if (!integer(cell, cellPath, 0, 1, &codes[column]))
                return false;
            texts[column] = m_lists.entry(column, codes[column]);
        }
    }
    // A channel with no RxFrequency may hold nothing from RxTone on; the first non-empty cell
    // there is named in the fault.
    if (texts[Column::RxFrequency].isEmpty()) {
        for (int column = Column::RxTone; column <= Column::ScanAdd; ++column) {
            if (!texts[column].isEmpty())
                return fail(memberPath(path, channelCell(column)),
                            QStringLiteral("must be empty or null in a channel without "
                                           "RxFrequency"));
        }
    }
    ChannelTable &table = m_state.channels;
    for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column) {
        table.setTextMatrix(channel, column, texts[column]);
        // Only columns from Power on carry a code as well as text.
        if (column >= Column::Power)
            table.setCode(channel, column, codes[column]);
    }
    return true;
}

// The OptionSettings object may hold only Options keys; those present are applied in table order.
bool ConfigurationReader::applyOptions(const QJsonValue &value)
{
    const QString path = QString::fromLatin1(groupKey(Group::Options));
    QJsonObject settings;
    return object(value, path, settingKeys(Group::Options), &settings) &&
           applySettings(settings, path, Group::Options);
}

// Works like applyOptions, for the DtmfSettings object and the Dtmf group.
bool ConfigurationReader::applyDtmf(const QJsonValue &value)
{
    const QString path = QString::fromLatin1(groupKey(Group::Dtmf));
    QJsonObject settings;
    return object(value, path, settingKeys(Group::Dtmf), &settings) &&
           applySettings(settings, path, Group::Dtmf);
}

// Array entry i sets the i-th DtmfMemories text setting in table order, so the array can be no
// longer than that group. Memories past the array's end keep their text.
bool ConfigurationReader::applyDtmfMemories(const QJsonValue &value)
{
    const QString path = QString::fromLatin1(groupKey(Group::DtmfMemories));
    QList<const RadioSettings::TextSetting *> memories;
    for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings()) {
        if (setting.group == Group::DtmfMemories)
            memories.append(&setting);
    }
    QJsonArray texts;
    if (!array(value, path, int(memories.size()), &texts))
        return false;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!applyText(*memories[i], texts[i], indexPath(path, i)))
            return false;
    }
    return true;
}

// Each entry is an object with at most the two test frequency cells, written straight into row i.
// Unlike channels, a cell left out keeps the row's value, and only frequencyProblem checks it,
// with no band or channel step test.
bool ConfigurationReader::applyTestFrequencies(const QJsonValue &value)
{
    const QString path = QStringLiteral("TestFrequencies");
    TestFrequencies &rows = m_state.stores.testFrequencies;
    QJsonArray entries;
    if (!array(value, path, int(rows.size()), &entries))
        return false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString rowPath = indexPath(path, i);
        QJsonObject cells;
        if (!object(entries[i], rowPath, namesOf(TestFrequencyCells), &cells))
            return false;
        TestFrequency &row = rows[size_t(i)];
        for (auto [key, cell] : {std::pair{TestFrequencyCells[0], &row.TestRxFrequency},
                                 std::pair{TestFrequencyCells[1], &row.TestTxFrequency}}) {
            const QJsonValue frequencyValue = cells.value(QLatin1String(key));
            if (!frequencyValue.isUndefined() &&
                !frequency(frequencyValue, memberPath(rowPath, key), cell))
                return false;
        }
    }
    return true;
}

// The EmbeddedInfo object is checked against the Embedded group's keys and applied the same way as
// the other setting groups.
bool ConfigurationReader::applyEmbeddedInfo(const QJsonValue &value)
{
    const QString path = QString::fromLatin1(groupKey(Group::Embedded));
    QJsonObject lines;
    return object(value, path, settingKeys(Group::Embedded), &lines) &&
           applySettings(lines, path, Group::Embedded);
}

// Refuses any unknown root key before applying anything. Then Main settings go in, then each
// section present in table order, then the Stores settings. Channel frequencies are tested against
// the band as the state holds it when applyChannels runs.
bool ConfigurationReader::apply(const QJsonObject &root)
{
    // Pairs each section's root key with the member that applies its value; keysOf takes the keys
    // from here for the allowed-key list.
    const struct
    {
        const char *key;
        bool (ConfigurationReader::*apply)(const QJsonValue &);
    } sections[] = {
        {"Channels", &ConfigurationReader::applyChannels},
        {"OptionSettings", &ConfigurationReader::applyOptions},
        {"DtmfSettings", &ConfigurationReader::applyDtmf},
        {"DtmfMemories", &ConfigurationReader::applyDtmfMemories},
        {"TestFrequencies", &ConfigurationReader::applyTestFrequencies},
        {"EmbeddedInfo", &ConfigurationReader::applyEmbeddedInfo},
    };
    const QStringList keys =
        settingKeys(Group::Main) + keysOf(sections) + settingKeys(Group::Stores);
    if (!checkKeys(root, QString(), keys))
        return false;
    if (!applySettings(root, QString(), Group::Main))
        return false;
    for (const auto &section : sections) {
        const QJsonValue value = root.value(QLatin1String(section.key));
        if (!value.isUndefined() && !(this->*section.apply)(value))
            return false;
    }
    return applySettings(root, QString(), Group::Stores);
}

} // namespace

// A configuration is a few kilobytes; a larger file is not one, and reading it whole could take
// all the memory there is.
constexpr qint64 MaximumInputBytes = 1024 * 1024;

// Reads the JSON named as input, applies it over the program that start() made, and saves to -o.
// Every failure prints one message and returns ExitStatus::Failure, and the file is saved only
// when the whole configuration applied.
int buildCommand(const QStringList &arguments)
{
    const QString output = QStringLiteral("o");
    CommandLine line({.input = CommandSyntax::Input::File,
                      .options = {{.name = output,
                                   .valueName = QStringLiteral("FILE"),
                                   .whenMissing = QStringLiteral("missing -o FILE")}}});
    // A status means start has already ended the run, with help, a usage error or a load error.
    if (const std::optional<int> status = line.start(arguments))
        return *status;

    const QString &path = line.input();
    QByteArray json;
    // readInputFile prints its own message, including the refusal of files over the limit.
    if (!readInputFile(path, MaximumInputBytes, &json))
        return ExitStatus::Failure;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The message gives the parser's reason and the byte offset where it stopped.
    if (parseError.error != QJsonParseError::NoError) {
        printError(QStringLiteral("%1: not valid JSON: %2 at offset %3")
                       .arg(path, parseError.errorString())
                       .arg(parseError.offset));
        return ExitStatus::Failure;
    }
    // Valid JSON whose top level is an array or a scalar is refused here.
    if (!document.isObject()) {
        printError(QStringLiteral("%1: the configuration must be a JSON object").arg(path));
        return ExitStatus::Failure;
    }

    ConsoleProgram &program = line.program();
    ConfigurationReader reader(program);
    if (!reader.apply(document.object())) {
        printError(QStringLiteral("%1: %2").arg(path, reader.error()));
        return ExitStatus::Failure;
    }
    QString error;
    if (!program.save(line.value(output), &error)) {
        printError(error);
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}
