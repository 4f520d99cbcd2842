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

void writeStores(JsonWriter &json, const Stores &stores)
{
    json.key("OptionSettings");
    json.beginObject();
    for (const OptionPosition &option : OptionPositions)
        json.member(option.key, stores.options.position(option.entry));
    for (const OptionText &option : OptionTexts)
        json.member(option.key, stores.options.entry(option.entry));
    json.endObject();

    json.key("DtmfSettings");
    json.beginObject();
    for (const DtmfField &field : DtmfFields)
        json.member(field.key, stores.dtmf.*field.value);
    json.endObject();

    json.key("DtmfMemories");
    json.beginArray();
    for (const QString &memory : stores.dtmfMemories)
        json.value(memory);
    json.endArray();

    json.key("TestFrequencies");
    json.beginArray();
    for (const TestFrequency &row : stores.testFrequencies) {
        json.beginObject();
        json.member(TestFrequencyCells[0], row.TestRxFrequency);
        json.member(TestFrequencyCells[1], row.TestTxFrequency);
        json.endObject();
    }
    json.endArray();

    json.key("EmbeddedInfo");
    json.beginObject();
    json.member(EmbeddedLines[0], stores.embedded.EmbeddedLine1);
    json.member(EmbeddedLines[1], stores.embedded.EmbeddedLine2);
    json.endObject();

    for (const StoreField &field : TrailingFields)
        json.member(field.key, stores.*field.value);
}

QByteArray configurationJson(const ProgramState &state)
{
    JsonWriter json;
    json.beginObject();
    json.member("Band", state.band.Band);
    for (int id = 0; id < FunctionSetting::Count; ++id)
        json.member(Functions[id], state.functions[size_t(id)]);
    writeChannels(json, state.channels);
    writeStores(json, state.stores);
    json.endObject();
    return json.toUtf8();
}

} // namespace

int dumpCommand(const QStringList &arguments)
{
    QString error;
    const std::optional<CommandLine> line = parseCommandLine(arguments, {}, {}, &error);
    if (!line)
        return usageError(error);
    if (line->help)
        return printUsage();
    Program program;
    if (!program.load(line->input, &error)) {
        printError(error);
        return ExitStatus::Failure;
    }
    if (!writeStandardOutput(configurationJson(program.state()))) {
        printError(QStringLiteral("cannot write to standard output"));
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}
