/*
 * Runs the command-line program as a separate process and checks its standard output, standard
 * error, exit codes and the files it writes. Each test function, and each data row, gets a fresh
 * temporary directory from `init` that `cleanup` removes. runCli blocks until the program ends,
 * and the reference files come from a data directory set at build time. Round trips such as build
 * to dump to build, export-csv to import-csv, and hand-made byte images check the file format in
 * both directions. The refusal tests expect exit code 2, empty standard output and an output file
 * left as it was. Cases that need root, a writable /dev/full or a full file system are skipped
 * where those are missing.
 */
#include "full_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The result of one run of the program.
struct Run
{
    // -1 is kept unless the program exited normally, so a crash never compares equal to 0 or 2.
    int exitCode = -1; ///< -1 when the program did not start or crashed
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &arguments, const QString &workingDirectory = QString())
{
    QProcess process;
    // An empty directory means the test's own working directory.
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(KP7Z_CLI_PATH), arguments);
    // Waits with no time limit, so a program that hangs also hangs the test.
    process.waitForFinished(-1);
    Run run;
    // A program that failed to start or crashed keeps exit code -1.
    if (process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart)
        run.exitCode = process.exitCode();
    // Both streams are read after the end of the run; QProcess has buffered them.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString dataFile(const QString &name)
{
    // The macro and "/" are joined at compile time into the path of a reference file.
    return QStringLiteral(KP7Z_CLI_DATA_DIR "/") + name;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so a comparison with expected contents fails either
    // way.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly truncates an existing file. A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QList<QByteArray> lines(const QByteArray &text)
{
    // A trailing '\n' leaves an empty last element: "a\nb\n" gives ["a", "b", ""]. Both sides of
    // every comparison go through this same function, so that element matches too.
    return text.split('\n');
}

// Indented JSON of `object` (members sorted by name), as lines, so that a comparison names the
// first line that differs.
QList<QByteArray> jsonLines(const QJsonObject &object)
{
    // QJsonObject keeps its keys sorted, so the order of members in the input does not matter.
    return lines(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QJsonObject parseObject(const QByteArray &json)
{
    // Invalid JSON, or JSON that is not an object, gives an empty object.
    return QJsonDocument::fromJson(json).object();
}

const QByteArray Utf8Bom = "\xEF\xBB\xBF";
// Nine columns, so every CSV row needs nine fields.
const QByteArray CsvHeader =
    "Channel,RxFrequency,RxTone,TxFrequency,TxTone,Power,BusyLockout,Bandwidth,ScanAdd";
// How dump writes a channel without a receive frequency: empty strings for frequencies and tones,
// null for the four choices.
const QByteArray EmptyChannel = R"({"RxFrequency": "", "RxTone": "", "TxFrequency": "",
    "TxTone": "", "Power": null, "BusyLockout": null, "Bandwidth": null, "ScanAdd": null})";

// Offsets in a channel data file: the five-byte tag comes before the memory image.
constexpr int TagBytes = 5;
// With the tag that makes 853 bytes, the size the "cut short" refusal names.
constexpr int ImageBytes = 848;
// The offset counts from the start of the file, so the tag's length is added to the offset in the
// image.
constexpr int ScanListOffset = TagBytes + 0x16E;

// A channel data file as a radio could leave it: every byte 0xFF except channel 1's record and
// the first byte of the scan list.
QByteArray handMadeFile(const QByteArray &record, char scanList)
{
    // Five tag bytes followed by 848 bytes of 0xFF.
    QByteArray file = QByteArray("QZR81") + QByteArray(ImageBytes, '\xFF');
    // replace with the record's own length overwrites bytes in place, so the file keeps its 853
    // bytes.
    file.replace(TagBytes, int(record.size()), record);
    file[ScanListOffset] = scanList;
    return file;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    // Valid only between `init` and `cleanup`.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Builds `config` into a data file `name`.DAT in the test's directory; empty on failure.
    QString buildFile(const QByteArray &config, const QString &name)
    {
        const QString json = path(name + QStringLiteral(".json"));
        const QString dat = path(name + QStringLiteral(".DAT"));
        // A file that cannot be written gives an empty name, which callers check with QVERIFY.
        if (!writeFile(json, config))
            return {};
        const Run run = runCli({QStringLiteral("build"), json, QStringLiteral("-o"), dat});
        // On failure the program's error text is shown as a warning, so a failing test says why
        // the build went wrong.
        if (run.exitCode != 0) {
            qWarning("build failed: %s", run.err.constData());
            return {};
        }
        return dat;
    }

    // The CSV a data file exports, without its byte-order mark, as lines.
    QList<QByteArray> exportedRows(const QString &dat)
    {
        const Run run = runCli({QStringLiteral("export-csv"), dat});
        // Without the byte-order mark the result counts as a failure and is returned empty.
        if (run.exitCode != 0 || !run.out.startsWith(Utf8Bom))
            return {};
        // Split on '\n' only, so every row keeps its '\r'. After the final CRLF the last element
        // is empty.
        return run.out.mid(Utf8Bom.size()).split('\n');
    }

    static void channelRecordRows()
    {
        // Each row gives channel 1's sixteen-byte record as the file holds it, the byte at the
        // scan-list offset, and that channel as dump writes it. fromHex skips the spaces, which
        // only group the bytes for reading.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<char>("scanList");
        QTest::addColumn<QByteArray>("channel");

        QTest::newRow("446.00625 MHz, CTCSS 88.5 in, DCS D023N out, low power, wide")
            << QByteArray::fromHex("25066044 25066044 7503 1328 F0 D0 FC FF") << '\x01'
            << QByteArray(R"({"RxFrequency": "446.00625", "RxTone": "88.5",
                "TxFrequency": "446.00625", "TxTone": "D023N",
                "Power": 0, "BusyLockout": 0, "Bandwidth": 1, "ScanAdd": 1})");
        QTest::newRow(
            "split 435.125/440 MHz, no tones, high power, narrow, busy lockout, unscanned")
            << QByteArray::fromHex("00255143 00000044 FFFF FFFF F8 E0 FC FF") << '\x00'
            << QByteArray(R"({"RxFrequency": "435.12500", "RxTone": "Off",
                "TxFrequency": "440.00000", "TxTone": "Off",
                "Power": 1, "BusyLockout": 1, "Bandwidth": 0, "ScanAdd": 0})");
        QTest::newRow("CTCSS 254.1 in, inverted DCS D754I out, high power, wide")
            << QByteArray::fromHex("75939940 75939940 ED09 ECA9 F0 F0 FC FF") << '\x01'
            << QByteArray(R"({"RxFrequency": "409.99375", "RxTone": "254.1",
                "TxFrequency": "409.99375", "TxTone": "D754I",
                "Power": 1, "BusyLockout": 0, "Bandwidth": 1, "ScanAdd": 1})");
        QTest::newRow("receive only: no transmit frequency and no transmit tone")
            << QByteArray::fromHex("00255143 FFFFFFFF FFFF FFFF F0 D0 FC FF") << '\x01'
            << QByteArray(R"({"RxFrequency": "435.12500", "RxTone": "Off",
                "TxFrequency": "", "TxTone": "",
                "Power": 0, "BusyLockout": 0, "Bandwidth": 1, "ScanAdd": 1})");
        QTest::newRow("frequency digits above 9, as a radio may hold them")
            << QByteArray::fromHex("00FFFFFF 00FFFFFF FFFF FFFF F0 D0 FC FF") << '\x01'
            << QByteArray(R"({"RxFrequency": "FFF.FFF00", "RxTone": "Off",
                "TxFrequency": "FFF.FFF00", "TxTone": "Off",
                "Power": 0, "BusyLockout": 0, "Bandwidth": 1, "ScanAdd": 1})");
    }

private slots:
    void init()
    {
        // Each test function, and each data row, gets a new empty directory.
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
    }

    void cleanup()
    {
        // Deleting the QTemporaryDir removes the directory with everything written in it.
        delete m_dir;
        m_dir = nullptr;
    }

    void buildThenDumpGivesTheGoldenJson()
    {
        const QString dat = path(QStringLiteral("config.DAT"));
        const Run build = runCli({QStringLiteral("build"), dataFile(QStringLiteral("config.json")),
                                  QStringLiteral("-o"), dat});
        // Empty standard error: the build must not even warn.
        QCOMPARE(build.err, QByteArray());
        QCOMPARE(build.exitCode, 0);

        const Run dump = runCli({QStringLiteral("dump"), dat});
        QCOMPARE(dump.err, QByteArray());
        QCOMPARE(dump.exitCode, 0);
        // Compared line by line, so a failure names the first line that differs.
        QCOMPARE(lines(dump.out), lines(readFile(dataFile(QStringLiteral("dump.json")))));
    }

    void dumpOfABuiltFileBuildsTheSameBytes_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("golden configuration") << readFile(dataFile(QStringLiteral("config.json")));
        // "{}" builds the start-up state, every setting at its default.
        QTest::newRow("start-up state") << QByteArray("{}");
        QTest::newRow("band 136-174MHz, channels with empty flag cells and radio digits")
            << QByteArray(R"({"Band": 5, "TxTimeout": 39, "Channels": [
                {"RxFrequency": "146.52000", "RxTone": "Off"},
                {"RxFrequency": "FFF.FFF00", "RxTone": "D023N", "TxFrequency": "FFF.FFF00",
                 "TxTone": "Off", "Power": 1, "BusyLockout": 1, "Bandwidth": 0, "ScanAdd": 1}],
                "DtmfMemories": ["0123456789ABCD*"], "PowerLowLevel": 0})");
    }
    void dumpOfABuiltFileBuildsTheSameBytes()
    {
        QFETCH(QByteArray, config);
        // The first build, then a dump of it, then a build from that dump; the two built files
        // must match byte for byte.
        const QString first = buildFile(config, QStringLiteral("first"));
        QVERIFY(!first.isEmpty());
        const Run dump = runCli({QStringLiteral("dump"), first});
        QCOMPARE(dump.exitCode, 0);

        const QString second = buildFile(dump.out, QStringLiteral("second"));
        QVERIFY(!second.isEmpty());
        // Hex with spaces, so a mismatch prints readable bytes.
        QCOMPARE(readFile(second).toHex(' '), readFile(first).toHex(' '));
        // The second file's dump must match the first one too.
        QCOMPARE(runCli({QStringLiteral("dump"), second}).out, dump.out);
    }

    void dumpDecodesHandMadeRecords_data() { channelRecordRows(); }
    void dumpDecodesHandMadeRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(char, scanList);
        QFETCH(QByteArray, channel);
        const QString dat = path(QStringLiteral("radio.DAT"));
        // The hand-made file has channel 1's record and is 0xFF everywhere else.
        QVERIFY(writeFile(dat, handMadeFile(record, scanList)));

        const Run dump = runCli({QStringLiteral("dump"), dat});
        QCOMPARE(dump.exitCode, 0);
        const QJsonArray channels =
            parseObject(dump.out).value(QStringLiteral("Channels")).toArray();
        // The dump lists all sixteen channels, even though the file holds only one record.
        QCOMPARE(channels.size(), 16);
        QCOMPARE(jsonLines(channels[0].toObject()), jsonLines(parseObject(channel)));
        // Channel 2 is all 0xFF and must come out as an empty channel.
        QCOMPARE(jsonLines(channels[1].toObject()), jsonLines(parseObject(EmptyChannel)));
    }

    void buildWritesChannelRecords_data() { channelRecordRows(); }
    void buildWritesChannelRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(char, scanList);
        QFETCH(QByteArray, channel);
        // The channel JSON from the same row is wrapped as the only entry of Channels.
        const QString dat = buildFile("{\"Channels\": [" + channel + "]}", QStringLiteral("one"));
        QVERIFY(!dat.isEmpty());

        const QByteArray file = readFile(dat);
        QCOMPARE(file.size(), TagBytes + ImageBytes);
        QVERIFY(file.startsWith("QZR81"));
        // The first sixteen bytes after the tag are channel 1's record.
        QCOMPARE(file.mid(TagBytes, 16).toHex(' '), record.toHex(' '));
        // The scan-list byte must match the hand-made row as well.
        QCOMPARE(file[ScanListOffset], scanList);
    }

    void exportCsvGivesTheGoldenTable()
    {
        const QString dat =
            buildFile(readFile(dataFile(QStringLiteral("config.json"))), QStringLiteral("config"));
        QVERIFY(!dat.isEmpty());
        const Run run = runCli({QStringLiteral("export-csv"), dat});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);

        // The CSV starts with a UTF-8 byte-order mark and ends with CRLF.
        QVERIFY(run.out.startsWith(Utf8Bom));
        QVERIFY(run.out.endsWith("\r\n"));
        // Equal counts mean that every '\n' belongs to a CRLF, so there is no bare LF.
        QCOMPARE(run.out.count('\n'), run.out.count("\r\n"));
        QByteArray text = run.out.mid(Utf8Bom.size());
        // The reference file uses LF line ends, so CRLF is turned into LF before comparing.
        text.replace("\r\n", "\n");
        QCOMPARE(lines(text), lines(readFile(dataFile(QStringLiteral("channels.csv")))));

        const QString csv = path(QStringLiteral("out.csv"));
        QCOMPARE(runCli({QStringLiteral("export-csv"), dat, QStringLiteral("-o"), csv}).exitCode,
                 0);
        // With -o, the file holds exactly the bytes that went to standard output.
        QCOMPARE(readFile(csv), run.out);
    }

    void importOfTheGoldenTableGivesTheSameChannels()
    {
        const QString base =
            buildFile(readFile(dataFile(QStringLiteral("config.json"))), QStringLiteral("config"));
        QVERIFY(!base.isEmpty());
        const QString golden = dataFile(QStringLiteral("channels.csv"));

        // Over the file it came from, the table gives the same file back, byte for byte.
        const QString over = path(QStringLiteral("over.DAT"));
        const Run overBase = runCli({QStringLiteral("import-csv"), golden, QStringLiteral("--base"),
                                     base, QStringLiteral("-o"), over});
        QCOMPARE(overBase.err, QByteArray());
        QCOMPARE(overBase.exitCode, 0);
        // Hex comparison of the whole file, other settings included.
        QCOMPARE(readFile(over).toHex(' '), readFile(base).toHex(' '));

        // Over the start-up state, the same channel table.
        const QString fresh = path(QStringLiteral("fresh.DAT"));
        QCOMPARE(
            runCli({QStringLiteral("import-csv"), golden, QStringLiteral("-o"), fresh}).exitCode,
            0);
        // Only the channel rows are compared, because the rest of a start-up file may differ from
        // the base.
        QCOMPARE(exportedRows(fresh), exportedRows(base));
    }

    void importKeepsBaseChannelsWithoutRows()
    {
        const QString base =
            buildFile(readFile(dataFile(QStringLiteral("config.json"))), QStringLiteral("config"));
        QVERIFY(!base.isEmpty());
        const QString csv = path(QStringLiteral("rows.csv"));
        // Channel 1 replaced (its tones and choices too), 2 deleted, 5 added; the rest stay.
        QVERIFY(writeFile(csv, CsvHeader + "\n1,430.5,,,,,,,\n2,,,,,,,,\n5,430,,,,,,,\n"));
        const QString out = path(QStringLiteral("out.DAT"));
        const Run run = runCli({QStringLiteral("import-csv"), csv, QStringLiteral("--base"), base,
                                QStringLiteral("-o"), out});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);

        QJsonObject expected = parseObject(runCli({QStringLiteral("dump"), base}).out);
        QJsonArray channels = expected.value(QStringLiteral("Channels")).toArray();
        // Channel 2 must have a frequency in the base, or its deletion would not show.
        QVERIFY(!channels[1].toObject().value(QStringLiteral("RxFrequency")).toString().isEmpty());
        // The expected channel 1: 430.5 is written with five decimals, the transmit frequency
        // copies the receive one, tones are Off, and the choices take their defaults.
        channels[0] = parseObject(R"({"RxFrequency": "430.50000", "RxTone": "Off",
            "TxFrequency": "430.50000", "TxTone": "Off",
            "Power": 0, "BusyLockout": 0, "Bandwidth": 1, "ScanAdd": 1})");
        channels[1] = parseObject(EmptyChannel);
        // Index 4 is channel 5.
        channels[4] = parseObject(R"({"RxFrequency": "430.00000", "RxTone": "Off",
            "TxFrequency": "430.00000", "TxTone": "Off",
            "Power": 0, "BusyLockout": 0, "Bandwidth": 1, "ScanAdd": 1})");
        expected.insert(QStringLiteral("Channels"), channels);
        // The rest of the dump, settings included, must equal the base's.
        QCOMPARE(jsonLines(parseObject(runCli({QStringLiteral("dump"), out}).out)),
                 jsonLines(expected));
    }

    void importAppliesCellEditorRules_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArray>("exported");
        // Each row is imported into the start-up state and must come back from export-csv as
        // `exported`. For example, 446.0063 becomes 446.00625 and 435.0124 becomes 435.01000.
        QTest::newRow("empty cells take the new channel's defaults")
            << QByteArray("1,435,,,,,,,")
            << QByteArray("1,435.00000,Off,435.00000,Off,Low,Off,Wide,Have");
        QTest::newRow("frequencies rounded down to the nearer channel step")
            << QByteArray("1,446.0063,,435.0124,,,,,")
            << QByteArray("1,446.00625,Off,435.01000,Off,Low,Off,Wide,Have");
        QTest::newRow("band edges: the lowest frequency and just below the highest")
            << QByteArray("1,400,,499.99999,,,,,")
            << QByteArray("1,400.00000,Off,499.99500,Off,Low,Off,Wide,Have");
        QTest::newRow("tones in lower case and short forms")
            << QByteArray("1,435,d23n,,67,,,,")
            << QByteArray("1,435.00000,D023N,435.00000,67.0,Low,Off,Wide,Have");
        QTest::newRow("CTCSS rounded to tenths, DCS codes above 777 cut to 777")
            << QByteArray("1,435,88.55,,D1234I,,,,")
            << QByteArray("1,435.00000,88.6,435.00000,D777I,Low,Off,Wide,Have");
        QTest::newRow("no tone in any case") << QByteArray("1,435,OFF,,off,,,,")
                                             << QByteArray("1,435.00000,Off,435.00000,Off,Low,"
                                                           "Off,Wide,Have");
        // The export writes the choice names as they stand in the program's lists: Hight, Carrow,
        // Have.
        QTest::newRow("choices by list entry in any case")
            << QByteArray("1,435,,,,HIGHT,carrow,narrow,no")
            << QByteArray("1,435.00000,Off,435.00000,Off,Hight,Carrow,Narrow,No");
        QTest::newRow("choices by position")
            << QByteArray("1,435,,,,1,1,0,0")
            << QByteArray("1,435.00000,Off,435.00000,Off,Hight,Carrow,Narrow,No");
        QTest::newRow("choices in plain English")
            << QByteArray("1,435,,,,high,Carrier,WIDE,yes")
            << QByteArray("1,435.00000,Off,435.00000,Off,Hight,Carrow,Wide,Have");
        QTest::newRow("choices in Simplified Chinese")
            << QByteArray("1,435,,,,高,载波,窄带,无")
            << QByteArray("1,435.00000,Off,435.00000,Off,Hight,Carrow,Narrow,No");
        QTest::newRow("choices in Traditional Chinese")
            << QByteArray("1,435,,,,低,載波,寬帶,有")
            << QByteArray("1,435.00000,Off,435.00000,Off,Low,Carrow,Wide,Have");
    }
    void importAppliesCellEditorRules()
    {
        QFETCH(QByteArray, row);
        QFETCH(QByteArray, exported);
        const QString csv = path(QStringLiteral("in.csv"));
        // A header and one row, with LF line ends.
        QVERIFY(writeFile(csv, CsvHeader + '\n' + row + '\n'));
        const QString out = path(QStringLiteral("out.DAT"));
        const Run run = runCli({QStringLiteral("import-csv"), csv, QStringLiteral("-o"), out});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> rows = exportedRows(out);
        // 18 elements: the header, sixteen channel rows, and the empty element after the final
        // CRLF.
        QCOMPARE(rows.size(), 18);
        // rows[1] is channel 1's row; the export ends it with CRLF, so '\r' stays at its end.
        QCOMPARE(rows[1], exported + '\r');
    }

    void importReadsEveryCsvForm_data()
    {
        // The same channel 2 row in every form. Its empty transmit frequency comes back as a copy
        // of the receive one.
        const QByteArray row = "2,446.00625,88.5,,,,,,";
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("byte-order mark and CRLF") << Utf8Bom + CsvHeader + "\r\n" + row + "\r\n";
        QTest::newRow("LF, no byte-order mark") << CsvHeader + '\n' + row + '\n';
        QTest::newRow("no line end after the last row") << CsvHeader + '\n' + row;
        QTest::newRow("empty lines") << CsvHeader + "\n\n" + row + "\n\n";
        QTest::newRow("header in lower case") << CsvHeader.toLower() + '\n' + row + '\n';
        // Quoted and unquoted fields may be mixed, including an empty quoted field.
        QTest::newRow("quoted fields")
            << CsvHeader + "\n\"2\",\"446.00625\",\"88.5\",\"\",,,,,\"\"\n";
        QByteArray semicolons = CsvHeader;
        semicolons.replace(',', ';');
        // Semicolons separate the fields here, so the commas inside the numbers are decimal
        // commas.
        QTest::newRow("semicolons and decimal commas, as spreadsheets save them in many countries")
            << semicolons + "\r\n2;446,00625;88,5;;;;;;\r\n";
    }
    void importReadsEveryCsvForm()
    {
        QFETCH(QByteArray, csv);
        const QString in = path(QStringLiteral("in.csv"));
        QVERIFY(writeFile(in, csv));
        const QString out = path(QStringLiteral("out.DAT"));
        const Run run = runCli({QStringLiteral("import-csv"), in, QStringLiteral("-o"), out});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> rows = exportedRows(out);
        QCOMPARE(rows.size(), 18);
        // Every form must give the same exported row.
        QCOMPARE(rows[2], QByteArray("2,446.00625,88.5,446.00625,Off,Low,Off,Wide,Have\r"));
        // Channel 1 has no row, so it stays empty in the start-up state.
        QCOMPARE(rows[1], QByteArray("1,,,,,,,,\r"));
    }

    void importListsEveryBadRow()
    {
        const QString in = path(QStringLiteral("in.csv"));
        QVERIFY(writeFile(in, CsvHeader + "\n"
                                          "1,446.00625,88.5,,,,,,\n"
                                          "2,500,,,,,,,\n"
                                          "3,435,88;5,,,,,,\n"
                                          "1,435,,,,,,,\n"
                                          "17,435,,,,,,,\n"
                                          "4,435,,,,Max,,,\n"
                                          "5,435\n"
                                          "6,,88.5,,,,,,Have\n"
                                          "7,435,\"88.5\n"
                                          "\",,,,,,\n"
                                          "8,435,,999,,,,,\n"
                                          "9,435,88.5x,,,Max,,,\n"
                                          "10,435,\"88\"\"5\",,,,,,\n"
                                          "11,435,,,,,,,\n"));
        const QString out = path(QStringLiteral("out.DAT"));
        const Run run = runCli({QStringLiteral("import-csv"), in, QStringLiteral("-o"), out});
        QCOMPARE(run.exitCode, 2);
        // Nothing was written, because this output did not exist before the run.
        QVERIFY(!QFile::exists(out));

        const QList<QByteArray> expected = {
            "in.csv:3: RxFrequency 500 MHz is outside the band 400-500MHz",
            "in.csv:4: RxTone \"88;5\" is not a tone",
            "in.csv:5: channel 1 has a row already (line 2)",
            "in.csv:6: Channel \"17\" is not a channel number 1..16",
            "in.csv:7: Power \"Max\" is not one of Low, Hight, 0, 1",
            "in.csv:8: expected 9 fields, found 2",
            "in.csv:9: RxTone is \"88.5\" but RxFrequency is empty",
            "in.csv:9: ScanAdd is \"Have\" but RxFrequency is empty",
            "in.csv:10: RxTone \"88.5\\n\" is not a tone",
            "in.csv:12: TxFrequency 999 MHz is outside the band 400-500MHz",
            "in.csv:13: RxTone \"88.5x\" is not a tone",
            "in.csv:13: Power \"Max\" is not one of",
            "in.csv:14: RxTone \"88\"5\" is not a tone",
        };
        // Only messages that begin with the input file's path count, which leaves out the closing
        // summary line.
        const QByteArray prefix = QFile::encodeName(m_dir->path()) + '/';
        QList<QByteArray> reported;
        for (const QByteArray &line : lines(run.err)) {
            if (line.startsWith(prefix))
                reported.append(line.mid(prefix.size()));
        }
        QCOMPARE(reported.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(reported[i].startsWith(expected[i]), reported[i].constData());
        QVERIFY(run.err.contains("refused for 11 bad row(s), nothing written"));
    }

    void importReportsBoundedErrors()
    {
        // Sixty rows outside the band, the first with a tone of ten thousand characters.
        QByteArray csv = CsvHeader + "\n1,435," + QByteArray(10000, '7') + ",,,,,,\n";
        for (int row = 2; row <= 60; ++row)
            csv += "1,500,,,,,,,\n";
        const QString in = path(QStringLiteral("in.csv"));
        QVERIFY(writeFile(in, csv));
        const Run run = runCli({QStringLiteral("import-csv"), in, QStringLiteral("-o"),
                                path(QStringLiteral("out.DAT"))});
        QCOMPARE(run.exitCode, 2);
        const QByteArray prefix = QFile::encodeName(in) + ':';
        QSet<QByteArray> reportedRows;
        for (const QByteArray &line : lines(run.err)) {
            // No line of standard error may be 300 bytes or longer, so the long tone must be
            // shortened in its message.
            QVERIFY2(line.size() < 300, line.left(300).constData());
            if (line.startsWith(prefix))
                reportedRows.insert(line.mid(prefix.size()).split(':').first());
        }
        // Fifty rows are listed and the other ten are only counted.
        QCOMPARE(reportedRows.size(), 50);
        // The shortened tone still shows its first ten characters.
        QVERIFY2(run.err.contains("RxTone \"7777777777"), run.err.constData());
        QVERIFY2(run.err.contains("in.csv: 10 more bad row(s) not listed\n"), run.err.constData());
        QVERIFY(run.err.contains("refused for 60 bad row(s), nothing written"));
    }

    void refusesBadInput_data()
    {
        // `arguments` may hold names in braces, which refusesBadInput replaces with real paths.
        // `input` is written to every placeholder file the test does not create itself, and each
        // of `phrases` must appear in standard error.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("phrases");
        const QStringList build = {"build", "{in.json}", "-o", "{out}"};
        const QStringList import = {"import-csv", "{in.csv}", "-o", "{out}"};
        // Wraps a list of channel objects as the only member of a configuration.
        auto channels = [](const QByteArray &list) { return "{\"Channels\": [" + list + "]}"; };

        QTest::newRow("JSON syntax error") << build << QByteArray("{\"Band\": 0,,}")
                                           << QStringList{"in.json: not valid JSON", "at offset"};
        QTest::newRow("JSON that is not an object")
            << build << QByteArray("[1]") << QStringList{"must be a JSON object"};
        QTest::newRow("unknown key") << build << QByteArray(R"({"OptionSettings": {"VoxGian": 2}})")
                                     << QStringList{"OptionSettings.VoxGian: unknown key"};
        QTest::newRow("string for a number")
            << build << QByteArray(R"({"Band": "2"})")
            << QStringList{"Band: expected an integer 0..6, found a string"};
        QTest::newRow("value out of range") << build << QByteArray(R"({"SquelchLevel": 10})")
                                            << QStringList{"SquelchLevel: 10 is out of range 0..9"};
        QTest::newRow("fraction for a whole number")
            << build << QByteArray(R"({"DtmfSettings": {"DtmfRate": 1.5}})")
            << QStringList{"DtmfSettings.DtmfRate: 1.5 is not a whole number"};
        // The channel object lands at index 3, which the message names.
        QTest::newRow("tone with a comma")
            << build << channels(R"({}, {}, {}, {"RxFrequency": "435.12500", "RxTone": "88,5"})")
            << QStringList{"Channels[3].RxTone: \"88,5\" is not a tone (CTCSS like \"88.5\", DCS "
                           "like \"D023N\", or \"Off\")"};
        QTest::newRow("tone the radio cannot hold")
            << build << channels(R"({"RxFrequency": "435.12500", "TxTone": "7000.0"})")
            << QStringList{"Channels[0].TxTone: \"7000.0\" is not a tone"};
        QTest::newRow("dcs code that would come back as another")
            << build << channels(R"({"RxFrequency": "435.12500", "RxTone": "D12345N"})")
            << QStringList{"Channels[0].RxTone: \"D12345N\" is not a tone"};
        QTest::newRow("frequency that reads back as an empty channel")
            << build << channels(R"({"RxFrequency": "FFF.FFFFF"})")
            << QStringList{"Channels[0].RxFrequency: \"FFF.FFFFF\" cannot be stored"};
        QTest::newRow("frequency not as the grid shows it")
            << build << channels(R"({"RxFrequency": "435.125"})")
            << QStringList{"Channels[0].RxFrequency: \"435.125\" is not a frequency"};
        QTest::newRow("settings in a channel without frequency")
            << build << channels(R"({"RxFrequency": "", "Power": 1})")
            << QStringList{"Channels[0].Power: must be empty or null"};
        QTest::newRow("seventeen channels")
            << build << channels("{}" + QByteArray(",{}").repeated(16))
            << QStringList{"Channels: 17 entries, at most 16"};
        QTest::newRow("character beyond Latin-1")
            << build << QByteArray(R"({"EmbeddedInfo": {"EmbeddedLine1": "5 €"}})")
            << QStringList{"EmbeddedInfo.EmbeddedLine1: \"5 €\" holds U+20AC"};
        QTest::newRow("ID code too long")
            << build << QByteArray(R"({"OptionSettings": {"IdCode": "12345678901"}})")
            << QStringList{"OptionSettings.IdCode: \"12345678901\" has 11 characters, at most 10"};
        QTest::newRow("digit delay the radio would keep as another")
            << build << QByteArray(R"({"DtmfSettings": {"DtmfFirstDigitDelay": 55}})")
            << QStringList{"DtmfSettings.DtmfFirstDigitDelay: 55 is not a value the radio keeps "
                           "(accepted: 0, or 100..1000 in steps of 10)"};
        QTest::newRow("resume delay with a unit the radio would drop")
            << build << QByteArray(R"({"OptionSettings": {"ScanRxResumeDelay": "12 s"}})")
            << QStringList{"OptionSettings.ScanRxResumeDelay: \"12 s\" is not a whole number of "
                           "seconds 0..300"};
        QTest::newRow("U+00FF, which the radio skips in a bot code")
            << build << QByteArray("{\"OptionSettings\": {\"BotCode\": \"A\xC3\xBF\"}}")
            << QStringList{"OptionSettings.BotCode: \"A\u00FF\" holds U+00FF"};
        QTest::newRow("colon in a DTMF memory, which reads back as 0")
            << build << QByteArray(R"({"DtmfMemories": ["1:2"]})")
            << QStringList{"DtmfMemories[0]: \"1:2\" holds U+003A"};
        QTest::newRow("frequency outside the band")
            << build << channels(R"({"RxFrequency": "146.00000"})")
            << QStringList{"Channels[0].RxFrequency: 146.00000 MHz is outside the band 400-500MHz"};
        QTest::newRow("frequency outside the band the file sets")
            << build << QByteArray(R"({"Band": 5, "Channels": [{"RxFrequency": "435.00000"}]})")
            << QStringList{"Channels[0].RxFrequency: 435.00000 MHz is outside the band 136-174MHz"};
        QTest::newRow("frequency off the channel steps")
            << build << channels(R"({"RxFrequency": "435.00100"})")
            << QStringList{"Channels[0].RxFrequency: 435.00100 MHz is not on a 5 kHz or 6.25 kHz "
                           "channel step (the frequency editor makes it 435.00000)"};
        QTest::newRow("tone below what the tone editor takes")
            << build << channels(R"({"RxFrequency": "435.00000", "RxTone": "25.6"})")
            << QStringList{"Channels[0].RxTone: \"25.6\" is not a tone the tone editor takes"};
        QTest::newRow("dcs code with non-octal digits")
            << build << channels(R"({"RxFrequency": "435.00000", "TxTone": "D089N"})")
            << QStringList{"Channels[0].TxTone: \"D089N\" is not a tone"};
        QTest::newRow("band beyond the list")
            << build << QByteArray(R"({"Band": 7})") << QStringList{"Band: 7 is out of range 0..6"};

        QTest::newRow("CSV header with missing columns")
            << import << QByteArray("Channel,RxFrequency\n1,435\n")
            << QStringList{"in.csv:1: the header must be " + QString::fromLatin1(CsvHeader),
                           "nothing written"};
        // The base file built with Band 5 sets the band that the CSV's frequencies are checked
        // against.
        QTest::newRow("CSV frequency outside the band of the base file")
            << QStringList{"import-csv", "{in.csv}", "--base", "{band5}", "-o", "{out}"}
            << CsvHeader + "\n1,446.00625,,,,,,,\n"
            << QStringList{"in.csv:2: RxFrequency 446.00625 MHz is outside the band 136-174MHz"};
        QTest::newRow("CSV quoted field not closed")
            << import << CsvHeader + "\n1,\"435,,,,,,,\n"
            << QStringList{"in.csv:2: a quoted field is not closed"};
        QTest::newRow("CSV not UTF-8") << import << CsvHeader + "\n1,435,\xFF,,,,,,\n"
                                       << QStringList{"in.csv: not UTF-8 text"};

        // "{}" followed by 1 MiB of spaces is two bytes over the limit.
        QTest::newRow("JSON larger than 1 MiB")
            << build << QByteArray("{}") + QByteArray(1024 * 1024, ' ')
            << QStringList{"in.json: refused, larger than 1024 KiB"};
        QTest::newRow("CSV larger than 1 MiB")
            << import << CsvHeader + QByteArray(1024 * 1024, '\n')
            << QStringList{"in.csv: refused, larger than 1024 KiB"};
        // refusesBadInput pads a built file to 64 KiB plus one byte.
        QTest::newRow("channel data file larger than 64 KiB")
            << QStringList{"export-csv", "{big.DAT}"} << QByteArray()
            << QStringList{"big.DAT: refused, larger than 64 KiB"};
        // A named pipe that nobody writes to; opening it to read would block.
        QTest::newRow("named pipe without a writer, refused rather than waited on")
            << QStringList{"import-csv", "{fifo}", "-o", "{out}"} << QByteArray()
            << QStringList{"cannot read", "fifo: Not a regular file"};
        QTest::newRow("device file")
            << QStringList{"build", "{device}", "-o", "{out}"} << QByteArray()
            << QStringList{"cannot read", "device: Not a regular file"};
        QTest::newRow("missing file") << QStringList{"dump", "{missing}"} << QByteArray()
                                      << QStringList{"cannot read", "missing.DAT"};
        QTest::newRow("file of another type")
            << QStringList{"export-csv", "{in.DAT}"} << QByteArray("Channel,RxFrequency\n")
            << QStringList{"in.DAT: not a KP-7Z channel data file"};
        // The first 820 bytes of a built file.
        QTest::newRow("channel data file cut short")
            << QStringList{"import-csv", "{in.csv}", "--base", "{short.DAT}", "-o", "{out}"}
            << CsvHeader + '\n'
            << QStringList{"short.DAT: a KP-7Z channel data file cut short: 820 bytes, where one "
                           "has 853"};

        QTest::newRow("diff with a missing file")
            << QStringList{"diff", "{band5}", "{missing}"} << QByteArray()
            << QStringList{"cannot read", "missing.DAT"};
        QTest::newRow("diff with a file of another type")
            << QStringList{"diff", "{in.DAT}", "{band5}"} << QByteArray("Channel,RxFrequency\n")
            << QStringList{"in.DAT: not a KP-7Z channel data file"};
        QTest::newRow("diff with one file")
            << QStringList{"diff", "{band5}"} << QByteArray()
            << QStringList{"kp7z-cli: diff needs two channel data files\n", "Usage: kp7z-cli"};
        QTest::newRow("diff with three files")
            << QStringList{"diff", "{band5}", "{band5}", "{band5}"} << QByteArray()
            << QStringList{"unexpected argument", "Usage: kp7z-cli"};
        // A path that does not exist stands in as the device.
        QTest::newRow("diff with a radio on a port that is not there")
            << QStringList{"diff", "--port", "{missing}", "{band5}"} << QByteArray()
            << QStringList{"kp7z-cli: cannot open the serial port"};
        QTest::newRow("diff with a radio and two files")
            << QStringList{"diff", "--port", "{missing}", "{band5}", "{band5}"} << QByteArray()
            << QStringList{"unexpected argument", "Usage: kp7z-cli"};

        QTest::newRow("no command")
            << QStringList() << QByteArray() << QStringList{"no command given", "Usage: kp7z-cli"};
        QTest::newRow("unknown command") << QStringList{"frob", "{in.DAT}"} << QByteArray()
                                         << QStringList{"unknown command frob", "Usage: kp7z-cli"};
        QTest::newRow("build without an output file")
            << QStringList{"build", "{in.json}"} << QByteArray("{}")
            << QStringList{"missing -o FILE", "Usage: kp7z-cli"};
        QTest::newRow("unknown option")
            << QStringList{"dump", "{band5}", "--output", "{out}"} << QByteArray()
            << QStringList{"unknown option --output", "Usage: kp7z-cli"};
        QTest::newRow("two input files")
            << QStringList{"dump", "{band5}", "{band5}"} << QByteArray()
            << QStringList{"unexpected argument", "Usage: kp7z-cli"};
        QTest::newRow("option without its file")
            << QStringList{"export-csv", "{band5}", "-o"} << QByteArray()
            << QStringList{"option -o needs a file name"};
        // `-o` comes last with no file name; the message must name `-o` and not `--port`.
        QTest::newRow("the option that lacks its value is named, not another")
            << QStringList{"read", "--port", "{missing}", "-o"} << QByteArray()
            << QStringList{"kp7z-cli: option -o needs a file name\n"};
        QTest::newRow("one dash before a word: one option, not -o with the value z")
            << QStringList{"export-csv", "{band5}", "-oz", "{out}"} << QByteArray()
            << QStringList{"kp7z-cli: unknown option -oz\n", "Usage: kp7z-cli"};
        QTest::newRow("option given twice")
            << QStringList{"build", "{in.json}", "-o", "{out}", "-o", "{out}"} << QByteArray("{}")
            << QStringList{"kp7z-cli: option -o is given twice\n", "Usage: kp7z-cli"};
        QTest::newRow("switch given twice")
            << QStringList{"write", "--port", "{missing}", "{band5}", "--yes", "--yes"}
            << QByteArray() << QStringList{"kp7z-cli: option --yes is given twice\n"};
        QTest::newRow("switch with a value")
            << QStringList{"write", "--port", "{missing}", "{band5}", "--yes=no"} << QByteArray()
            << QStringList{"kp7z-cli: option --yes takes no value\n"};
        // An empty device name must be refused before any port is opened.
        QTest::newRow("empty device, refused before the port is tried")
            << QStringList{"read", "--port", "", "-o", "{out}"} << QByteArray()
            << QStringList{"kp7z-cli: --port DEVICE is required\n"};
    }
    void refusesBadInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, phrases);
        const QString out = path(QStringLiteral("out.DAT"));
        // Every refusal must leave this file exactly as it was.
        const QByteArray oldContents = "contents a refusal must leave alone";
        QVERIFY(writeFile(out, oldContents));

        for (QString &argument : arguments) {
            if (!argument.startsWith(QLatin1Char('{')))
                continue;
            // The name between the braces: "{in.json}" gives "in.json".
            const QString name = argument.mid(1, argument.size() - 2);
            if (name == QLatin1String("out")) {
                argument = out;
            } else if (name == QLatin1String("band5")) {
                // A real file, band5.DAT, built with Band 5.
                argument = buildFile(R"({"Band": 5})", name);
                QVERIFY(!argument.isEmpty());
            } else if (name == QLatin1String("short.DAT")) {
                argument = path(name);
                // A built start-up file has 853 bytes, so 820 of them make it short.
                const QByteArray whole = readFile(buildFile("{}", QStringLiteral("whole")));
                QVERIFY(writeFile(argument, whole.left(820)));
            } else if (name == QLatin1String("big.DAT")) {
                argument = path(name);
                const QByteArray whole = readFile(buildFile("{}", QStringLiteral("whole")));
                // Zeros pad the built file to exactly 64*1024 + 1 bytes: 853 + 64684 = 65537.
                QVERIFY(writeFile(argument, whole + QByteArray(64 * 1024 + 1 - whole.size(), 0)));
            } else if (name == QLatin1String("fifo")) {
                argument = path(name);
                // A FIFO in the test's directory, with no writer.
                QCOMPARE(::mkfifo(QFile::encodeName(argument).constData(), 0644), 0);
            } else if (name == QLatin1String("device")) {
                // A node of /dev/null of our own: it reads as empty, as a regular file would not.
                argument = path(name);
                // Character device 1,3, made in the test's own directory; making it needs
                // privileges, and the case is skipped without them.
                if (::mknod(QFile::encodeName(argument).constData(), S_IFCHR | 0666,
                            makedev(1, 3)) != 0)
                    QSKIP("making a device node needs root");
            } else if (name == QLatin1String("missing")) {
                // A path that is never created.
                argument = path(QStringLiteral("missing.DAT"));
            } else {
                // Any other placeholder, such as {in.json}, {in.csv} or {in.DAT}, is written with
                // `input`; several placeholders in one row all get the same bytes.
                argument = path(name);
                QVERIFY(writeFile(argument, input));
            }
        }

        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        // A refusal writes nothing to standard output.
        QCOMPARE(run.out, QByteArray());
        const QString err = QString::fromUtf8(run.err);
        for (const QString &phrase : phrases)
            QVERIFY2(err.contains(phrase), qPrintable(err));
        // The pre-filled output file must be unchanged.
        QCOMPARE(readFile(out), oldContents);
    }

    // The commands that write a file, each with its input in the test's folder and its output
    // at {out}.
    void savingCommands()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("build") << QStringList{"build", "{config.json}", "-o", "{out}"};
        QTest::newRow("import-csv") << QStringList{"import-csv", "{in.csv}", "-o", "{out}"};
        QTest::newRow("export-csv -o") << QStringList{"export-csv", "{in.DAT}", "-o", "{out}"};
    }
    // `arguments` with {out} as `out` and the inputs written.
    QStringList savingArguments(QStringList arguments, const QString &out)
    {
        // {in.DAT} is built from the reference configuration into the test's directory. With an
        // empty `out`, {out} becomes an empty string; callers that pass an empty `out` have no
        // {out} in their arguments.
        for (QString &argument : arguments) {
            if (argument == QLatin1String("{out}"))
                argument = out;
            else if (argument == QLatin1String("{config.json}"))
                argument = dataFile(QStringLiteral("config.json"));
            else if (argument == QLatin1String("{in.csv}"))
                argument = dataFile(QStringLiteral("channels.csv"));
            else if (argument == QLatin1String("{in.DAT}"))
                argument = buildFile(readFile(dataFile(QStringLiteral("config.json"))),
                                     QStringLiteral("in"));
        }
        return arguments;
    }

    void fullDiskFailsAndKeepsTheOldFile_data() { savingCommands(); }
    void fullDiskFailsAndKeepsTheOldFile()
    {
        QFETCH(QStringList, arguments);
        FullFileSystem disk;
        // Skipped, with the reason FullFileSystem gives, when its file system is not mounted.
        if (!disk.isMounted())
            QSKIP(FullFileSystem::skipReason());
        const QString out = disk.filePath(QStringLiteral("out"));
        // The old file is written before the disk is filled, so there is something to keep.
        QVERIFY(writeFile(out, "old contents"));
        arguments = savingArguments(arguments, out);
        QVERIFY(disk.fill());
        const Run run = runCli(arguments);
        // The save must fail with exit code 2 and the message naming the file, and the old
        // contents must survive.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("cannot write " + QFile::encodeName(out) +
                                  ": No space left on the disk"),
                 run.err.constData());
        QCOMPARE(readFile(out), QByteArray("old contents"));
    }

    void overwritingKeepsTheFilesModeAndOwner_data() { savingCommands(); }
    void overwritingKeepsTheFilesModeAndOwner()
    {
        QFETCH(QStringList, arguments);
        const QString out = path(QStringLiteral("out"));
        const QByteArray name = QFile::encodeName(out);
        QVERIFY(writeFile(out, "old contents"));
        // A mode that a fresh file would not get, so that keeping it shows.
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        const bool root = geteuid() == 0;
        // Only root can give the file another owner; the ids 4321 and 4322 only need to differ
        // from the test's own.
        if (root)
            QCOMPARE(::chown(name.constData(), 4321, 4322), 0);
        // What a save killed before its rename leaves behind.
        const QString stale = path(QStringLiteral(".out.kp7z-save-Ab12Cd"));
        // The name follows the pattern of a save's temporary file, beside the output.
        QVERIFY(writeFile(stale, "complete, but never renamed"));

        const Run run = runCli(savingArguments(arguments, out));
        QCOMPARE(run.exitCode, 0);
        // The save must really have replaced the contents.
        QVERIFY(readFile(out) != "old contents");
        struct stat status;
        QCOMPARE(::stat(name.constData(), &status), 0);
        // The mask drops the file-type bits and leaves the permission bits.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        if (root) {
            QCOMPARE(status.st_uid, uid_t(4321));
            QCOMPARE(status.st_gid, gid_t(4322));
        }
        // The save removes the temporary file left beside the output.
        QVERIFY(!QFile::exists(stale));
    }

    void refusesOutputsThatAreNotRegularFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const QStringList build{"build", "{config.json}", "-o", "{out}"};
        const QStringList exportCsv{"export-csv", "{in.DAT}", "-o", "{out}"};
        const QStringList import{"import-csv", "{in.csv}", "-o", "{out}"};
        QTest::newRow("build onto a named pipe") << build << "fifo"
                                                 << "Not a regular file";
        QTest::newRow("export-csv onto a character device") << exportCsv << "device"
                                                            << "Not a regular file";
        QTest::newRow("import-csv onto a directory") << import << "directory"
                                                     << "Is a directory";
    }
    void refusesOutputsThatAreNotRegularFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString out = path(QStringLiteral("out"));
        const QByteArray name = QFile::encodeName(out);
        // A directory unless the row asks for a FIFO or a device.
        mode_t type = S_IFDIR;
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
            type = S_IFIFO;
        } else if (kind == QLatin1String("device")) {
            // A node of /dev/null of our own, so that the real one is never at stake.
            if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("making a device node needs root");
            type = S_IFCHR;
        } else {
            QVERIFY(QDir().mkdir(out));
        }
        const Run run = runCli(savingArguments(arguments, out));
        QCOMPARE(run.exitCode, 2);
        // The message names the output and the reason it is refused.
        QVERIFY2(run.err.contains("cannot write " + name + ": " + reason.toUtf8()),
                 run.err.constData());
        struct stat status;
        // lstat examines the node itself. It must still exist and be of the same type, so the
        // refusal changed nothing.
        QCOMPARE(::lstat(name.constData(), &status), 0);
        QCOMPARE(status.st_mode & S_IFMT, type);
    }

    void outputThatCannotBeWrittenFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each of these commands writes only to standard output.
        QTest::newRow("ports") << QStringList{"ports"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--help after a command") << QStringList{"dump", "--help"};
        QTest::newRow("dump") << QStringList{"dump", "{in.DAT}"};
        QTest::newRow("export-csv without -o") << QStringList{"export-csv", "{in.DAT}"};
    }
    void outputThatCannotBeWrittenFails()
    {
        QFETCH(QStringList, arguments);
        // Writes to /dev/full fail with "no space left", so the program's output cannot be
        // written.
        if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
            QSKIP("no writable /dev/full here");
        // Only {in.DAT} needs a real file here.
        arguments = savingArguments(arguments, QString());
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(KP7Z_CLI_PATH), arguments);
        QVERIFY(process.waitForFinished(-1));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        // The program must notice the failed write and exit with 2, not 0.
        QVERIFY(process.readAllStandardError().contains("cannot write to standard output"));
    }

    void diffListsWhatDiffers_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        // Two settings to compare: a squelch level and channel 1 with a receive tone.
        const QByteArray first =
            R"({"SquelchLevel": 5, "Channels": [{"RxFrequency": "446.00625", "RxTone": "88.5"}]})";
        QTest::newRow("the same file twice: nothing, status 0")
            << first << first << 0 << QByteArray();
        // One line per difference: the label, the first file's value and the second's, separated
        // by tabs. "(empty)" marks a missing value, and a tab inside a value comes out as \x09 so
        // it cannot split the fields.
        QTest::newRow("different files: one line each, a tab in a value escaped, status 1")
            << first << QByteArray(R"({"SquelchLevel": 3, "Channels": [
                {"RxFrequency": "446.00625", "RxTone": "D023N"}, {"RxFrequency": "446.10000"}],
                "EmbeddedInfo": {"EmbeddedLine1": "A\tB"}})")
            << 1
            << QByteArray("Channel 1 RX QT/DQT\t88.5\tD023N\n"
                          "Channel 2\t(empty)\t446.10000\n"
                          "Squelch level\t5\t3\n"
                          "Embedded line 1\t(empty)\tA\\x09B\n");
    }
    void diffListsWhatDiffers()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        const QString a = buildFile(first, QStringLiteral("a"));
        const QString b = buildFile(second, QStringLiteral("b"));
        QVERIFY(!a.isEmpty() && !b.isEmpty());

        // The same run gives both the output and the exit status.
        const Run run = runCli({QStringLiteral("diff"), a, b});
        // Even a diff that finds differences writes nothing to standard error.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(lines(run.out), lines(output));
        // Status 0 means no difference and 1 means the files differ.
        QCOMPARE(run.exitCode, exitCode);
    }

    void helpPrintsUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("--help after a command") << QStringList{"import-csv", "--help"};
        QTest::newRow("-h instead of a link command's required options")
            << QStringList{"read", "-h"};
        // --help is honoured before the missing input file is opened.
        QTest::newRow("--help after the options, before the input file is read")
            << QStringList{"export-csv", "no-such.DAT", "-o", "out.csv", "--help"};
    }
    void helpPrintsUsage()
    {
        QFETCH(QStringList, arguments);
        const Run run = runCli(arguments);
        // Help exits with 0 and writes only to standard output.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(run.out.startsWith("Usage: kp7z-cli"));
        // The usage text must mention every command, including both forms of diff.
        for (const char *command : {"dump", "build", "export-csv", "import-csv", "diff A.DAT B.DAT",
                                    "diff --port DEVICE [FILE.DAT]"})
            QVERIFY(run.out.contains(command));
    }

    void acceptsOptionForms_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("file name starting with a dash after -o")
            << QStringList{"export-csv", "in.DAT", "-o", "-out.csv"} << QString("in.DAT")
            << QString("-out.csv");
        QTest::newRow("options first, input starting with a dash after --")
            << QStringList{"export-csv", "-o", "out.csv", "--", "-in.DAT"} << QString("-in.DAT")
            << QString("out.csv");
        QTest::newRow("value joined with =") << QStringList{"export-csv", "in.DAT", "-o=out.csv"}
                                             << QString("in.DAT") << QString("out.csv");
    }
    void acceptsOptionForms()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, output);
        const QString dat =
            buildFile(readFile(dataFile(QStringLiteral("config.json"))), QStringLiteral("config"));
        QVERIFY(!dat.isEmpty());
        // The built file is copied under the name the arguments use, which may begin with a dash.
        QVERIFY(writeFile(path(input), readFile(dat)));
        // The export to standard output is what the -o file must equal.
        const QByteArray csv = runCli({QStringLiteral("export-csv"), dat}).out;
        QVERIFY(!csv.isEmpty());

        // Runs in the test's directory, so the relative names in the arguments resolve there.
        const Run run = runCli(arguments, m_dir->path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readFile(path(output)), csv);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
