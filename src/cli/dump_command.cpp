/*
 * Prints the state of a channel data file as one JSON object. Top-level settings come first, then
 * the channel table, the Options, Dtmf, DtmfMemories, TestFrequencies and Embedded groups, and
 * last the Stores settings. JsonWriter keeps members in the order they are written, so this
 * function fixes the order of the output. writeSettings and writeTexts pick their entries from the
 * settings description by group. This lets one group be split across a nested object, as Options
 * is, or across a bare array, as DtmfMemories is.
 */
#include "command_line.h"
#include "commands.h"
#include "configuration_keys.h"
#include "json_writer.h"
#include "program.h"

namespace {

using namespace ConfigurationKeys;

void writeChannels(JsonWriter &json, const ChannelTable &table)
{
    json.key("Channels");
    json.beginArray();
    for (int channel = 1; channel <= ChannelTable::Channels; ++channel) {
        json.beginObject();
        // Columns before Power (frequencies and tones) are written as their text. From Power on,
        // the number is the choice code. An empty cell, as in a channel not in use, becomes null
        // instead of a code that would read as a real choice.
        for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column) {
            const QString text = table.textMatrix(channel, column);
            json.key(channelCell(column));
            if (column < Column::Power)
                json.value(text);
            else if (text.isEmpty())
                json.nullValue();
            else
                json.value(table.code(channel, column));
        }
        json.endObject();
    }
    json.endArray();
}

using RadioSettings::Group;

// The numeric settings of `group`, in the order of the description.
void writeSettings(JsonWriter &json, const ProgramState &state, Group group)
{
    for (const RadioSettings::Setting &setting : RadioSettings::settings()) {
        if (setting.group != group)
            continue;
        // Word-coded settings are taken straight from their options entry. Every other coding is
        // computed by the setting from the whole state.
        if (setting.coding == RadioSettings::Coding::Word)
            json.member(setting.key, state.stores.options.entry(setting.optionEntry));
        else
            json.member(setting.key, setting.value(state));
    }
}

void writeTexts(JsonWriter &json, const ProgramState &state, Group group)
{
    for (const RadioSettings::TextSetting &setting : RadioSettings::textSettings()) {
        if (setting.group != group)
            continue;
        QString text = setting.text(state);
        // Every byte of an ID code is a character, 0xFF past its end included; shown without
        // those, an unset code reads "" like any other empty field, and build pads it again.
        if (setting.coding == RadioSettings::TextCoding::EveryByte) {
            while (text.endsWith(QChar(0xFF)))
                text.chop(1);
        }
        // DtmfMemories is written inside an array, where a key is not allowed, so its texts are
        // bare values in description order.
        if (group == Group::DtmfMemories)
            json.value(text);
        else
            json.member(setting.key, text);
    }
}

QByteArray configurationJson(const ProgramState &state)
{
    JsonWriter json;
    json.beginObject();
    writeSettings(json, state, Group::Main);
    writeChannels(json, state.channels);

    json.key(groupKey(Group::Options));
    json.beginObject();
    writeSettings(json, state, Group::Options);
    writeTexts(json, state, Group::Options);
    json.endObject();

    json.key(groupKey(Group::Dtmf));
    json.beginObject();
    writeSettings(json, state, Group::Dtmf);
    json.endObject();

    json.key(groupKey(Group::DtmfMemories));
    json.beginArray();
    writeTexts(json, state, Group::DtmfMemories);
    json.endArray();

    json.key("TestFrequencies");
    json.beginArray();
    for (const TestFrequency &row : state.stores.testFrequencies) {
        json.beginObject();
        json.member(TestFrequencyCells[0], row.TestRxFrequency);
        json.member(TestFrequencyCells[1], row.TestTxFrequency);
        json.endObject();
    }
    json.endArray();

    json.key(groupKey(Group::Embedded));
    json.beginObject();
    writeTexts(json, state, Group::Embedded);
    json.endObject();

    // These settings go back into the outer object after all nested groups are closed, as its last
    // members.
    writeSettings(json, state, Group::Stores);
    json.endObject();
    return json.toUtf8();
}

} // namespace

int dumpCommand(const QStringList &arguments)
{
    CommandLine line({.input = CommandSyntax::Input::ChannelFile});
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    // A status from start() ends the command as it is. Otherwise the state printed is the one the
    // parsed command line's program holds.
    if (!writeStandardOutput(configurationJson(line.program().state())))
        return standardOutputFailure();
    return ExitStatus::Success;
}
