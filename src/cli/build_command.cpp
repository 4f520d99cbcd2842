#include "command_line.h"
#include "commands.h"
#include "configuration_keys.h"
#include "program.h"

#include "image/decoder.h"
#include "image/encoder.h"

#include "lang/captions.h"
#include "lang/language.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

using namespace ConfigurationKeys;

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

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString memberPath(const QString &path, const char *key)
{
    const QString name = QString::fromLatin1(key);
    return path.isEmpty() ? name : path + QLatin1Char('.') + name;
}

QString indexPath(const QString &path, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

// The form the grid shows a frequency in: nine characters with the point fourth. A radio may
// hold nibbles above 9 in a frequency, which show as the letters A to F.
bool isGridFrequency(const QString &text)
{
    if (text.size() != 9 || text[3] != QLatin1Char('.'))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (i != 3 && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

template<typename Entries> QStringList keysOf(const Entries &entries)
{
    QStringList keys;
    for (const auto &entry : entries)
        keys.append(QString::fromLatin1(entry.key));
    return keys;
}

template<size_t N> QStringList namesOf(const char *const (&names)[N])
{
    QStringList keys;
    for (const char *name : names)
        keys.append(QString::fromLatin1(name));
    return keys;
}

/// Applies a JSON configuration to the program key by key, stopping at the first fault.
class ConfigurationReader
{
public:
    explicit ConfigurationReader(Program &program)
        : m_program(program), m_lists(choiceLists(Language::English))
    {}

    bool apply(const QJsonObject &root);
    const QString &error() const { return m_error; }

private:
    bool fail(const QString &path, const QString &reason);
    bool checkKeys(const QJsonObject &object, const QString &path, const QStringList &keys);
    bool object(const QJsonValue &value, const QString &path, const QStringList &keys,
                QJsonObject *result);
    bool array(const QJsonValue &value, const QString &path, int maximum, QJsonArray *result);
    bool integer(const QJsonValue &value, const QString &path, int low, int high, int *result);
    /// A string of at most `bytes` characters from U+0000..U+00FF (any string for 0).
    bool text(const QJsonValue &value, const QString &path, int bytes, QString *result);
    bool frequency(const QJsonValue &value, const QString &path, QString *result);
    bool tone(const QJsonValue &value, const QString &path, QString *result);

    bool applyChannels(const QJsonValue &value);
    bool applyChannel(const QJsonValue &value, const QString &path, int channel);
    bool applyOptions(const QJsonValue &value);
    bool applyDtmf(const QJsonValue &value);
    bool applyDtmfMemories(const QJsonValue &value);
    bool applyTestFrequencies(const QJsonValue &value);
    bool applyEmbeddedInfo(const QJsonValue &value);

    Program &m_program;
    const ChoiceLists m_lists;
    QString m_error;
};

bool ConfigurationReader::fail(const QString &path, const QString &reason)
{
    m_error = path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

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

bool ConfigurationReader::object(const QJsonValue &value, const QString &path,
                                 const QStringList &keys, QJsonObject *result)
{
    if (!value.isObject())
        return fail(path, QStringLiteral("expected an object, found %1").arg(typeName(value)));
    *result = value.toObject();
    return checkKeys(*result, path, keys);
}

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

bool ConfigurationReader::integer(const QJsonValue &value, const QString &path, int low, int high,
                                  int *result)
{
    if (!value.isDouble())
        return fail(path, QStringLiteral("expected an integer %1..%2, found %3")
                              .arg(low)
                              .arg(high)
                              .arg(typeName(value)));
    const double number = value.toDouble();
    const QString shown = QString::number(number, 'g', 15);
    if (number != std::floor(number))
        return fail(path, QStringLiteral("%1 is not a whole number").arg(shown));
    if (number < low || number > high)
        return fail(path,
                    QStringLiteral("%1 is out of range %2..%3").arg(shown).arg(low).arg(high));
    *result = int(number);
    return true;
}

bool ConfigurationReader::text(const QJsonValue &value, const QString &path, int bytes,
                               QString *result)
{
    if (!value.isString())
        return fail(path, QStringLiteral("expected a string, found %1").arg(typeName(value)));
    const QString string = value.toString();
    if (bytes > 0) {
        // The radio keeps one byte per character.
        for (QChar c : string) {
            if (c.unicode() <= 0xFF)
                continue;
            const QString code =
                QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            return fail(path, QStringLiteral("%1 holds U+%2; only characters U+0000..U+00FF "
                                             "fit the radio")
                                  .arg(quoted(string), code));
        }
        if (string.size() > bytes)
            return fail(path, QStringLiteral("%1 has %2 characters, at most %3 fit the radio")
                                  .arg(quoted(string))
                                  .arg(string.size())
                                  .arg(bytes));
    }
    *result = string;
    return true;
}

bool ConfigurationReader::frequency(const QJsonValue &value, const QString &path, QString *result)
{
    if (!text(value, path, 0, result))
        return false;
    if (!result->isEmpty() && !isGridFrequency(*result))
        return fail(path, QStringLiteral("%1 is not a frequency as the grid shows it (nine "
                                         "characters such as \"435.12500\", or \"\")")
                              .arg(quoted(*result)));
    // Only what the radio's memory can hold and give back: all nibbles 0xF mean no frequency.
    const QString code = frequencyCode(*result);
    if (!result->isEmpty() &&
        (code == QLatin1String("FFFFFFFF") || frequencyText(code, 0) != *result))
        return fail(path, QStringLiteral("%1 cannot be stored in the radio").arg(quoted(*result)));
    return true;
}

bool ConfigurationReader::tone(const QJsonValue &value, const QString &path, QString *result)
{
    if (!text(value, path, 0, result))
        return false;
    if (result->isEmpty() || *result == m_lists.offText)
        return true;
    // A tone must come back from the radio's memory as the same text.
    const QString code = toneCode(*result);
    const int stored = (code.mid(2, 2) + code.left(2)).toInt(nullptr, 16);
    if (!ChannelTable::isToneText(*result) || stored == 0xFFFF || toneText(stored) != *result)
        return fail(path, QStringLiteral("%1 is not a tone (CTCSS like \"88.5\", DCS like "
                                         "\"D023N\", or \"%2\")")
                              .arg(quoted(*result), m_lists.offText));
    return true;
}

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

bool ConfigurationReader::applyChannel(const QJsonValue &value, const QString &path, int channel)
{
    QJsonObject cells;
    if (!object(value, path, namesOf(ChannelCells), &cells))
        return false;
    std::array<QString, Column::ScanAdd + 1> texts;
    std::array<int, Column::ScanAdd + 1> codes{};
    for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column) {
        const QJsonValue cell = cells.value(QLatin1String(channelCell(column)));
        const QString cellPath = memberPath(path, channelCell(column));
        if (cell.isUndefined())
            continue;
        if (column == Column::RxFrequency || column == Column::TxFrequency) {
            if (!frequency(cell, cellPath, &texts[column]))
                return false;
        } else if (column == Column::RxTone || column == Column::TxTone) {
            if (!tone(cell, cellPath, &texts[column]))
                return false;
        } else if (!cell.isNull()) {
            if (!cell.isDouble())
                return fail(cellPath,
                            QStringLiteral("expected 0, 1 or null, found %1").arg(typeName(cell)));
            if (!integer(cell, cellPath, 0, 1, &codes[column]))
                return false;
            texts[column] = m_lists.entry(column, codes[column]);
        }
    }
    if (texts[Column::RxFrequency].isEmpty()) {
        for (int column = Column::RxTone; column <= Column::ScanAdd; ++column) {
            if (!texts[column].isEmpty())
                return fail(memberPath(path, channelCell(column)),
                            QStringLiteral("must be empty or null in a channel without "
                                           "RxFrequency"));
        }
    }
    ChannelTable &table = m_program.state().channels;
    for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column) {
        table.setTextMatrix(channel, column, texts[column]);
        if (column >= Column::Power)
            table.setCode(channel, column, codes[column]);
    }
    return true;
}

bool ConfigurationReader::applyOptions(const QJsonValue &value)
{
    const QString path = QStringLiteral("OptionSettings");
    QJsonObject settings;
    if (!object(value, path, keysOf(OptionPositions) + keysOf(OptionTexts), &settings))
        return false;
    OptionSettings &options = m_program.state().stores.options;
    for (const OptionPosition &option : OptionPositions) {
        const QJsonValue setting = settings.value(QLatin1String(option.key));
        int position = 0;
        if (setting.isUndefined())
            continue;
        if (!integer(setting, memberPath(path, option.key), 0, option.high, &position))
            return false;
        options.setPosition(option.entry, position);
    }
    for (const OptionText &option : OptionTexts) {
        const QJsonValue setting = settings.value(QLatin1String(option.key));
        QString entry;
        if (setting.isUndefined())
            continue;
        if (!text(setting, memberPath(path, option.key), option.bytes, &entry))
            return false;
        options.setEntry(option.entry, entry);
    }
    return true;
}

bool ConfigurationReader::applyDtmf(const QJsonValue &value)
{
    const QString path = QStringLiteral("DtmfSettings");
    QJsonObject settings;
    if (!object(value, path, keysOf(DtmfFields), &settings))
        return false;
    for (const DtmfField &field : DtmfFields) {
        const QJsonValue setting = settings.value(QLatin1String(field.key));
        if (!setting.isUndefined() && !integer(setting, memberPath(path, field.key), 0, field.high,
                                               &(m_program.state().stores.dtmf.*field.value)))
            return false;
    }
    return true;
}

bool ConfigurationReader::applyDtmfMemories(const QJsonValue &value)
{
    const QString path = QStringLiteral("DtmfMemories");
    DtmfMemories &memories = m_program.state().stores.dtmfMemories;
    QJsonArray texts;
    if (!array(value, path, int(memories.size()), &texts))
        return false;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!text(texts[i], indexPath(path, i), Layout::DtmfMemoryBytes, &memories[size_t(i)]))
            return false;
    }
    return true;
}

bool ConfigurationReader::applyTestFrequencies(const QJsonValue &value)
{
    const QString path = QStringLiteral("TestFrequencies");
    TestFrequencies &rows = m_program.state().stores.testFrequencies;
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

bool ConfigurationReader::applyEmbeddedInfo(const QJsonValue &value)
{
    const QString path = QStringLiteral("EmbeddedInfo");
    QJsonObject lines;
    if (!object(value, path, namesOf(EmbeddedLines), &lines))
        return false;
    EmbeddedInfo &embedded = m_program.state().stores.embedded;
    for (auto [key, line] : {std::pair{EmbeddedLines[0], &embedded.EmbeddedLine1},
                             std::pair{EmbeddedLines[1], &embedded.EmbeddedLine2}}) {
        const QJsonValue lineValue = lines.value(QLatin1String(key));
        if (!lineValue.isUndefined() &&
            !text(lineValue, memberPath(path, key), Layout::EmbeddedLineBytes, line))
            return false;
    }
    return true;
}

bool ConfigurationReader::apply(const QJsonObject &root)
{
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
    const QStringList keys = QStringList{QStringLiteral("Band")} + namesOf(Functions) +
                             keysOf(sections) + keysOf(TrailingFields);
    if (!checkKeys(root, QString(), keys))
        return false;
    MainWindowModel &model = m_program.model();
    ProgramState &state = m_program.state();

    if (root.contains(QLatin1String("Band"))) {
        int band = 0;
        if (!integer(root.value(QLatin1String("Band")), QStringLiteral("Band"), 0, BandCount - 1,
                     &band))
            return false;
        // Selected as the decoder selects a band: the channels stay.
        state.band.PreviousBand = band;
        model.selectBand(band);
    }
    for (int id = 0; id < FunctionSetting::Count; ++id) {
        const QJsonValue value = root.value(QLatin1String(Functions[id]));
        int position = 0;
        if (value.isUndefined())
            continue;
        if (!integer(value, QString::fromLatin1(Functions[id]), lowestFunctionValue(id),
                     functionSettingInfo(id).entries - 1, &position))
            return false;
        model.setFunctionSetting(id, position);
    }
    for (const auto &section : sections) {
        const QJsonValue value = root.value(QLatin1String(section.key));
        if (!value.isUndefined() && !(this->*section.apply)(value))
            return false;
    }
    for (const StoreField &field : TrailingFields) {
        const QJsonValue value = root.value(QLatin1String(field.key));
        if (!value.isUndefined() && !integer(value, QString::fromLatin1(field.key), 0, field.high,
                                             &(state.stores.*field.value)))
            return false;
    }
    return true;
}

} // namespace

int buildCommand(const QStringList &arguments)
{
    QString error;
    const QString output = QStringLiteral("-o");
    const std::optional<CommandLine> line = parseCommandLine(arguments, {output}, {output}, &error);
    if (!line)
        return usageError(error);
    if (line->help)
        return printUsage();

    QFile file(line->input);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot read %1: %2").arg(line->input, file.errorString()));
        return ExitStatus::Failure;
    }
    const QByteArray json = file.readAll();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        printError(QStringLiteral("%1: not valid JSON: %2 at offset %3")
                       .arg(line->input, parseError.errorString())
                       .arg(parseError.offset));
        return ExitStatus::Failure;
    }
    if (!document.isObject()) {
        printError(QStringLiteral("%1: the configuration must be a JSON object").arg(line->input));
        return ExitStatus::Failure;
    }

    Program program;
    ConfigurationReader reader(program);
    if (!reader.apply(document.object())) {
        printError(QStringLiteral("%1: %2").arg(line->input, reader.error()));
        return ExitStatus::Failure;
    }
    if (!program.save(line->options.value(output), &error)) {
        printError(error);
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}
