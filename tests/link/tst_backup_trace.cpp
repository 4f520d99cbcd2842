/*
 * Checks the backup folder, the session trace and how the protocol engine feeds a trace. Backup
 * tests cover file naming, name counters, pruning by age and count, and failures that must leave
 * the folder as it was. Trace tests cover line layout, the size cap, a forced time zone, saving
 * into a folder with a limit on how many traces stay, and saving to a chosen path. Every
 * time-based name comes from the fixed now(), read as local time, so initTestCase must set the
 * time zone before any other slot runs. The linesOf and bytesLine helpers turn trace text and
 * expected lines into one padding-free form so they can be compared.
 */
#include "fake_link.h"
#include "full_file_system.h"

#include "image/channel_file.h"
#include "image/memory_layout.h"
#include "link/backup_folder.h"
#include "link/protocol_engine.h"
#include "link/session_trace.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

using Ages = QList<qint64>; // seconds before "now"

// Ages are built from this in seconds, so 365 * Day is 31,536,000 and marks exactly one year in
// the prune rows.
constexpr qint64 Day = 24 * 3600;

// A fixed local "now", made once the test has chosen its time zone (see initTestCase).
QDateTime now()
{
    // No time zone is given, so this is local time under the TZ that initTestCase sets, and every
    // name built from it is fixed.
    return QDateTime(QDate(2025, 3, 14), QTime(15, 9, 26));
}

// Turns hex text into raw bytes, for example "06" into the single byte 0x06.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A failed QVERIFY2 here records the failure and returns only from this helper; the calling test
// keeps running. An existing file is truncated first.
void touch(const QString &path, const QByteArray &contents = "x")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(contents);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison against real contents fails
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

QStringList everythingIn(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover hidden temporary file would show up
    // in the checks that count entries.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What a radio sends back for a read: 1024 bytes, each different from its neighbours.
MemoryImage radioImage()
{
    // Each byte is (i * 7 + i / 256) & 0xFF: i = 1 gives 7, i = 255 gives 249 and i = 256 gives 1,
    // so neighbours never match and a shifted or truncated copy is caught.
    QByteArray bytes(Layout::RadioBytes, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    return imageFromBytes(bytes);
}

QString backupFileName(qint64 age)
{
    // Builds the name a backup of the given age would carry. Age 0 gives
    // "2025-03-14_15-09-26_400-470MHz.DAT" and age Day gives the same time on 2025-03-13.
    return now().addSecs(-age).toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QStringLiteral("_400-470MHz.DAT");
}

// The lines of a trace after its header, each taken apart and put back without its padding:
// "-> 50 52 |PR|" for bytes (the mark blank on the further lines of a frame), "!! break" and
// "-- text". The time column is checked for its form only.
QStringList linesOf(const QByteArray &text)
{
    // Time column is either up to nine spaces and a number with three decimals, or ten blanks on a
    // continuation line; then a two-character mark and the rest of the line.
    static const QRegularExpression linePattern(
        QStringLiteral(R"(^( {0,9}\d+\.\d{3}| {10}) (->|<-|!!|--|  ) (.*)$)"));
    // Hex pairs separated by single spaces, then padding of at least two spaces, then the ASCII
    // column between bars.
    static const QRegularExpression bytesPattern(
        QStringLiteral(R"(^((?:[0-9A-F]{2}(?: [0-9A-F]{2})*)?) *  \|(.*)\|$)"));
    QStringList lines;
    QStringList all = QString::fromUtf8(text).split(QLatin1Char('\n'));
    // Splitting text that ends in '\n' leaves an empty last element, and takeLast removes it. A
    // single marker line is returned so the comparison fails and shows why.
    if (all.size() < 2 || all.takeLast() != QString())
        return {QStringLiteral("no header or no final line break")};
    // The first two lines are the session line and the "started" line.
    for (const QString &line : all.mid(2)) {
        const QRegularExpressionMatch match = linePattern.match(line);
        const QString mark = match.captured(2);
        const bool continuation = match.captured(1).trimmed().isEmpty();
        // A blank time column must go with the blank mark and a real time with a real mark; any
        // other pairing is reported as unreadable.
        if (!match.hasMatch() || continuation != (mark == QLatin1String("  "))) {
            lines << QStringLiteral("unreadable: ") + line;
            continue;
        }
        const QRegularExpressionMatch bytes = bytesPattern.match(match.captured(3));
        // Break and note lines are kept as written. Byte lines are rebuilt without padding, so "->
        // 50 52       |PR|" becomes "-> 50 52 |PR|".
        if (mark == QLatin1String("!!") || mark == QLatin1String("--") || !bytes.hasMatch())
            lines << mark + QLatin1Char(' ') + match.captured(3);
        else
            lines << mark + QLatin1Char(' ') + bytes.captured(1) + QStringLiteral(" |") +
                         bytes.captured(2) + QLatin1Char('|');
    }
    return lines;
}

QString bytesLine(const char *mark, const char *hex, const char *ascii)
{
    // Builds an expected byte line in the same form that linesOf produces.
    return QStringLiteral("%1 %2 |%3|")
        .arg(QLatin1String(mark), QLatin1String(hex), QLatin1String(ascii));
}

// Every callback does nothing or gives a fixed answer. The band question is always accepted, and
// radioBand hands out a reference to a field the engine may write.
struct SilentHost : ProtocolHost
{
    int radio = 0;
    MemoryImage encodeImage() override { return MemoryImage(2 * Layout::EncodedBytes, 'F'); }
    void decodeImage(const MemoryImage &) override {}
    int selectedBand() const override { return 0; }
    bool calibrationUnlocked() const override { return false; }
    int &radioBand() override { return radio; }
    void blockPhaseBegins() override {}
    void progressStep() override {}
    bool bandQuestion() override { return true; }
    void readComplete() override {}
    void writeComplete() override {}
    void watchdogExpired() override {}
};

// Members are built in declaration order, so the port, watchdog and host exist before the engine
// that is given them.
struct EngineFixture
{
    RecordingPort port;
    ManualWatchdog watchdog;
    SilentHost host;
    ProtocolEngine engine{port, watchdog, host};

    // The start of a read with a break spoiling a byte before the acknowledge.
    void handshakeWithABreak()
    {
        // Start a read, get a 0xFF, then a break, then the 0x06 acknowledge, then the
        // identification "P3207" followed by 33 00 00. engineRecordsTheSession shows the engine
        // answering the acknowledge with 0x02 and the identification with 0x06, and ending in
        // ReadBlocks.
        engine.start(ProtocolEngine::Direction::Read);
        engine.onBytesReceived(hex("FF"));
        engine.onBreak();
        engine.onBytesReceived(hex("06"));
        engine.onBytesReceived(QByteArray("P3207") + hex("330000"));
    }
};

} // namespace

// Qt runs the slots in declaration order, with initTestCase first.
class TestBackupTrace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Eight hours east of UTC all year, so that local names are the same on every machine.
        qputenv("TZ", "KPT-8");
        // tzset makes the C library read the new TZ now. The UTC row of backupName depends on it:
        // 20:00 UTC on Dec 31 is named 04:00 local on Jan 1.
        tzset();
    }

    void defaultFolders()
    {
        QTemporaryDir data;
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        // Points the default data location at a temporary folder so the expected paths can be
        // known.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        const QString backups = BackupFolder().path();
        const QString traces = SessionTrace::defaultFolder();
        // The old value is put back before any QCOMPARE, because a failed compare returns at once
        // and would skip the restore. A null result from qgetenv means the variable was unset and
        // must stay so.
        if (old.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", old);
        // Backups and traces live in sibling folders under <data>/KP-7Z.
        QCOMPARE(backups, data.path() + QStringLiteral("/KP-7Z/backups"));
        QCOMPARE(traces, data.path() + QStringLiteral("/KP-7Z/traces"));
    }

    void backupName_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("name");
        QTest::newRow("band text as it stands")
            << QDateTime(QDate(2024, 5, 1), QTime(14, 3, 59)) << "400-470MHz"
            << "2024-05-01_14-03-59_400-470MHz.DAT";
        QTest::newRow("single digits padded")
            << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)) << "136-174MHz"
            << "2024-01-02_03-04-05_136-174MHz.DAT";
        QTest::newRow("spaces, slashes and underscores dropped")
            << QDateTime(QDate(2024, 5, 1), QTime(14, 3, 59)) << "136-174 MHz/wide_1"
            << "2024-05-01_14-03-59_136-174MHzwide1.DAT";
        QTest::newRow("non-ASCII letters dropped")
            << QDateTime(QDate(2024, 5, 1), QTime(14, 3, 59)) << QString::fromUtf8("频段350-390MHz")
            << "2024-05-01_14-03-59_350-390MHz.DAT";
        // Slashes are dropped but dots stay, so "../../etc/x" becomes "....etcx" and the file is
        // still made inside the folder.
        QTest::newRow("a path in the band stays in the folder")
            << QDateTime(QDate(2024, 5, 1), QTime(14, 3, 59)) << "../../etc/x"
            << "2024-05-01_14-03-59_....etcx.DAT";
        QTest::newRow("UTC time named in local time")
            << QDateTime(QDate(2024, 12, 31), QTime(20, 0, 0), Qt::UTC) << "400-470MHz"
            << "2025-01-01_04-00-00_400-470MHz.DAT";
    }
    void backupName()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, band);
        QFETCH(QString, name);
        QTemporaryDir temp;
        BackupFolder folder(temp.path());
        // Kept holds the new path and a failure that reads as false when the save worked.
        const BackupFolder::Kept kept = folder.keep(radioImage(), when, band);
        QVERIFY(!kept.failure);
        QCOMPARE(kept.path, temp.filePath(name));
        // Only the one name is listed, so no temporary file was left beside it.
        QCOMPARE(everythingIn(temp.path()), QStringList{name});
    }

    // Three saves in the same second with the same band become the base name, then _2, then _3. A
    // different band has its own base name and needs no counter.
    void takenNamesGetACounter()
    {
        QTemporaryDir temp;
        BackupFolder folder(temp.path());
        const QDateTime when(QDate(2024, 5, 1), QTime(14, 3, 59));
        QStringList paths;
        for (int i = 0; i < 3; ++i)
            paths << folder.keep(radioImage(), when, QStringLiteral("400-470MHz")).path;
        paths << folder.keep(radioImage(), when, QStringLiteral("136-174MHz")).path;
        QCOMPARE(fileNames(paths), (QStringList{"2024-05-01_14-03-59_400-470MHz.DAT",
                                                "2024-05-01_14-03-59_400-470MHz_2.DAT",
                                                "2024-05-01_14-03-59_400-470MHz_3.DAT",
                                                "2024-05-01_14-03-59_136-174MHz.DAT"}));
        // A later second still sorts above the counters of an earlier one.
        paths << folder.keep(radioImage(), when.addSecs(1), QStringLiteral("400-470MHz")).path;
        // backups() is newest first, which is the reverse of plain name order: '.' sorts below '_'
        // and '1' below '4', so _3, _2, the base name and then the 136 band follow 14-04-00.
        QCOMPARE(fileNames(folder.backups()), (QStringList{"2024-05-01_14-04-00_400-470MHz.DAT",
                                                           "2024-05-01_14-03-59_400-470MHz_3.DAT",
                                                           "2024-05-01_14-03-59_400-470MHz_2.DAT",
                                                           "2024-05-01_14-03-59_400-470MHz.DAT",
                                                           "2024-05-01_14-03-59_136-174MHz.DAT"}));
    }

    void backupOpensAsTheRadioImage()
    {
        QTemporaryDir temp;
        // The folder and its missing parents do not exist yet, and keep creates them.
        const QString path = temp.filePath(QStringLiteral("a/b/backups"));
        BackupFolder folder(path);
        const BackupFolder::Kept kept =
            folder.keep(radioImage(), now(), QStringLiteral("400-470MHz"));
        QVERIFY(!kept.failure);
        QCOMPARE(QFileInfo(kept.path).size(), qint64(ChannelFile::FileBytes));
        const ChannelFile::ReadResult read = ChannelFile::read(kept.path);
        QCOMPARE(read.status, ChannelFile::ReadResult::Ok);
        // The file reads back as only the first 2 * EncodedBytes of the radio image.
        QCOMPARE(read.image, radioImage().left(2 * Layout::EncodedBytes));
        QCOMPARE(folder.backups(), QStringList{kept.path});
    }

    void folderThatCannotBeCreated_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("folder");
        // Two ways folder creation can fail: the folder path is a file, or a parent on the path is
        // a file.
        QTest::newRow("the folder is a regular file") << "backups"
                                                      << "backups";
        QTest::newRow("under a regular file") << "data"
                                              << "data/KP-7Z/backups";
    }
    void folderThatCannotBeCreated()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, folder);
        QTemporaryDir temp;
        touch(temp.filePath(blocker));
        BackupFolder backups(temp.filePath(folder));
        const BackupFolder::Kept kept =
            backups.keep(radioImage(), now(), QStringLiteral("400-470MHz"));
        // Both cases report NoSuchFile, add nothing, and leave the blocking file holding its "x".
        QCOMPARE(kept.path, QString());
        QCOMPARE(kept.failure.fault, FileAccess::Fault::NoSuchFile);
        QCOMPARE(everythingIn(temp.path()), QStringList{blocker});
        QCOMPARE(contentsOf(temp.filePath(blocker)), QByteArray("x"));
        QCOMPARE(backups.backups(), QStringList());
    }

    void fullDiskLeavesNoFile()
    {
        FullFileSystem disk;
        // The test needs a file system that can be filled; without one it is skipped.
        if (!disk.isMounted())
            QSKIP(FullFileSystem::skipReason());
        BackupFolder folder(disk.filePath(QStringLiteral("backups")));
        const BackupFolder::Kept first =
            folder.keep(radioImage(), now(), QStringLiteral("400-470MHz"));
        QVERIFY(!first.failure);
        QVERIFY(disk.fill());
        const BackupFolder::Kept kept =
            folder.keep(radioImage(), now().addSecs(1), QStringLiteral("400-470MHz"));
        QCOMPARE(kept.path, QString());
        QCOMPARE(kept.failure.fault, FileAccess::Fault::DiskFull);
        // The failed second save leaves no partial or hidden file beside the first backup.
        QCOMPARE(everythingIn(folder.path()), QStringList{QFileInfo(first.path).fileName()});
    }

    void prune_data()
    {
        QTest::addColumn<Ages>("ages");
        QTest::addColumn<Ages>("kept");
        Ages twoYears, oneYear, youngAndOld, youngOnly, ancient, edge, edgeKept;
        // twoYears covers 0 to 708 days in steps of 12; oneYear covers 0 to 354 days in steps of
        // 6.
        for (int i = 0; i < 60; ++i) {
            twoYears << i * 12 * Day;
            oneYear << i * 6 * Day;
        }
        for (int i = 0; i < 55; ++i)
            youngAndOld << i * 6 * Day;
        youngOnly = youngAndOld;
        // youngAndOld is 55 files within a year plus five from 400 to 800 days.
        youngAndOld << 400 * Day << 500 * Day << 600 * Day << 700 * Day << 800 * Day;
        for (int i = 0; i < 10; ++i)
            ancient << (1000 + i) * Day;
        for (int i = 0; i < 50; ++i)
            edge << i * Day;
        edgeKept = edge;
        edgeKept << 365 * Day;
        // edge is 50 files from 0 to 49 days plus one exactly a year old and one a second older:
        // 52 files in all.
        edge << 365 * Day << 365 * Day + 1;

        // Fifty stay even though entries 31 to 49 are 372 to 588 days old: the newest fifty are
        // kept whatever their age.
        QTest::newRow("sixty over two years: the newest fifty stay")
            << twoYears << twoYears.mid(0, 50);
        QTest::newRow("sixty within a year all stay") << oneYear << oneYear;
        QTest::newRow("beyond fifty, the year's stay and the older go") << youngAndOld << youngOnly;
        // Fewer than fifty files, so none goes however old.
        QTest::newRow("ten ancient ones stay") << ancient << ancient;
        QTest::newRow("exactly a year old stays, a second more goes") << edge << edgeKept;
    }
    void prune()
    {
        QFETCH(Ages, ages);
        QFETCH(Ages, kept);
        QTemporaryDir temp;
        // Written in a shuffled order: only the names tell the age.
        for (qsizetype i = 0; i < ages.size(); ++i)
            touch(temp.filePath(backupFileName(ages[(i * 7) % ages.size()])));
        // Confirms that no two ages gave the same name. The files hold only "x", so prune judges
        // by name alone.
        QCOMPARE(everythingIn(temp.path()).size(), ages.size());
        BackupFolder folder(temp.path());
        folder.prune(now());
        QStringList expected;
        for (const qint64 age : kept)
            expected << backupFileName(age);
        // The expected lists run youngest first, matching the newest-first order of backups().
        QCOMPARE(fileNames(folder.backups()), expected);
        QCOMPARE(everythingIn(temp.path()).size(), kept.size());
    }

    void foreignFilesAreLeftAlone()
    {
        QTemporaryDir temp;
        // Each name differs from a backup name in one way: lowercase extension, a trailing suffix,
        // a prefix, month 13, a space in the band, no band, or a hidden name with a longer suffix.
        const QStringList foreign{"notes.txt",
                                  "2019-01-01_00-00-00_400-470MHz.dat",
                                  "2019-01-01_00-00-00_400-470MHz.DAT.bak",
                                  "copy of 2019-01-01_00-00-00_400-470MHz.DAT",
                                  "2019-13-45_00-00-00_400-470MHz.DAT",
                                  "2019-01-01_00-00-00_400 470MHz.DAT",
                                  "2019-01-01_00-00-00.DAT",
                                  ".2019-01-01_00-00-00_400-470MHz.DAT.kp7z-save-abcdef"};
        for (const QString &name : foreign)
            touch(temp.filePath(name));
        // A directory and a symbolic link carry valid backup names but are not regular backup
        // files and must be left alone.
        QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("2019-01-02_00-00-00_400-470MHz.DAT")));
        QVERIFY(QFile::link(temp.filePath(QStringLiteral("notes.txt")),
                            temp.filePath(QStringLiteral("2019-01-03_00-00-00_400-470MHz.DAT"))));
        const QStringList before = everythingIn(temp.path());
        for (int i = 0; i < 60; ++i)
            touch(temp.filePath(backupFileName((1000 + i) * Day)));

        BackupFolder folder(temp.path());
        folder.prune(now());
        QCOMPARE(folder.backups().size(), BackupFolder::KeptAlways);
        for (const QString &path : folder.backups())
            QVERIFY2(!before.contains(QFileInfo(path).fileName()), qPrintable(path));
        const QStringList after = everythingIn(temp.path());
        for (const QString &name : before)
            QVERIFY2(after.contains(name), qPrintable(name));
        // Of the sixty backups over 1000 days old only KeptAlways remain, and every foreign entry
        // is still there.
        QCOMPARE(after.size(), before.size() + BackupFolder::KeptAlways);
    }

    void keepPrunesAsOfItsTime()
    {
        QTemporaryDir temp;
        // Seeds KeptAlways backups from 400 days old upward, all older than a year.
        for (int i = 0; i < BackupFolder::KeptAlways; ++i)
            touch(temp.filePath(backupFileName((400 + i) * Day)));
        BackupFolder folder(temp.path());
        const BackupFolder::Kept kept =
            folder.keep(radioImage(), now(), QStringLiteral("400-470MHz"));
        QVERIFY(!kept.failure);
        QCOMPARE(folder.backups().size(), BackupFolder::KeptAlways);
        // keep prunes as of the time it was given. The new backup is the newest and pushes the
        // oldest out; 449 days is the oldest seeded age when KeptAlways is fifty, as the prune
        // rows expect.
        QCOMPARE(folder.backups().first(), kept.path);
        QVERIFY(!QFile::exists(temp.filePath(backupFileName(449 * Day))));
    }

    void traceLines_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("sent frame in hex and ASCII")
            << "sent" << QByteArray("PROGRAM")
            << QStringList{bytesLine("->", "50 52 4F 47 52 41 4D", "PROGRAM")};
        QTest::newRow("received control byte shows as a dot")
            << "received" << hex("06") << QStringList{bytesLine("<-", "06", ".")};
        QTest::newRow("identification mixes text and codes")
            << "received" << QByteArray("P3207") + hex("0100FF")
            << QStringList{bytesLine("<-", "50 33 32 30 37 01 00 FF", "P3207...")};
        // Only 0x20 to 0x7E print as themselves: 0x1F, DEL 0x7F and 0x80 show as dots.
        QTest::newRow("printable edges: space and tilde, not DEL")
            << "received" << hex("1F207E7F80")
            << QStringList{bytesLine("<-", "1F 20 7E 7F 80", ". ~..")};
        // Twenty bytes: sixteen on the first line, and the last four on a continuation line with a
        // blank mark.
        QTest::newRow("a write frame wraps after 16 bytes")
            << "sent" << hex("57001010") + QByteArray("ABCDEFGHIJKLMNOP")
            << QStringList{bytesLine("->", "57 00 10 10 41 42 43 44 45 46 47 48 49 4A 4B 4C",
                                     "W...ABCDEFGHIJKL"),
                           bytesLine("  ", "4D 4E 4F 50", "MNOP")};
        QTest::newRow("exactly 16 bytes take one line")
            << "received" << QByteArray(16, 'Z')
            << QStringList{bytesLine("<-", "5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A",
                                     "ZZZZZZZZZZZZZZZZ")};
        QTest::newRow("break") << "break" << QByteArray() << QStringList{"!! break"};
        QTest::newRow("note") << "note" << QByteArray("outcome: no reply for 3000 ms")
                              << QStringList{"-- outcome: no reply for 3000 ms"};
        // The line break inside the note becomes a space, so the note stays one trace line.
        QTest::newRow("note over lines stays one line")
            << "note" << QByteArray("port closed:\ndevice gone")
            << QStringList{"-- port closed: device gone"};
    }
    void traceLines()
    {
        QFETCH(QString, event);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, expected);
        SessionTrace trace;
        trace.begin(QStringLiteral("earlier session"));
        trace.sent("old");
        // A second begin starts over, so the "old" frame from the earlier session must not appear.
        trace.begin(QStringLiteral("write, port COM1 (/dev/ttyUSB0)"));
        if (event == QLatin1String("sent"))
            trace.sent(input);
        else if (event == QLatin1String("received"))
            trace.received(input);
        else if (event == QLatin1String("break"))
            trace.breakReceived();
        else
            trace.note(QString::fromUtf8(input));
        QCOMPARE(linesOf(trace.text()), expected);
    }

    void traceHeaderAndColumns()
    {
        SessionTrace trace;
        QVERIFY(trace.isEmpty());
        trace.begin(QStringLiteral("write, port COM1 (/dev/ttyUSB0)"));
        trace.sent("PROGRAM");
        trace.received(hex("06"));
        trace.received(QByteArray(68, 'R'));
        QVERIFY(!trace.isEmpty());
        const QList<QByteArray> lines = trace.text().split('\n');
        // The header is "KP-7Z session: " plus the title, then "started " and an ISO time with
        // milliseconds and a zone.
        QCOMPARE(lines[0], QByteArray("KP-7Z session: write, port COM1 (/dev/ttyUSB0)"));
        QVERIFY(lines[1].startsWith("started "));
        const QString started = QString::fromLatin1(lines[1].mid(8));
        QVERIFY2(QRegularExpression(QStringLiteral(R"(T\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)$)"))
                     .match(started)
                     .hasMatch(),
                 qPrintable(started));
        QVERIFY(QDateTime::fromString(started, Qt::ISODateWithMs).isValid());
        // The ASCII column lines up whatever the length of the frame.
        QSet<qsizetype> columns;
        // Skips the two header lines and the empty string after the final line break.
        for (const QByteArray &line : lines.mid(2, lines.size() - 3))
            columns.insert(line.indexOf('|'));
        QCOMPARE(columns.size(), 1);
        // Two header lines, one for PROGRAM, one for 0x06, five for 68 bytes (four of 16 and one
        // of 4), and the trailing empty string.
        QCOMPARE(lines.size(), 2 + 1 + 1 + 5 + 1);
    }

    void traceIsCapped()
    {
        // The cap is 1000 bytes, and 100 lines of 16 bytes exceed it well before the end.
        SessionTrace trace(1000);
        trace.begin(QStringLiteral("read, port COM2"));
        for (int i = 0; i < 100; ++i)
            trace.received(QByteArray(16, 'A'));
        trace.breakReceived();
        trace.note(QStringLiteral("outcome: no reply for 3000 ms"));
        const QByteArray text = trace.text();
        // Once the cap is reached a single "trace cut" marker follows the last bytes. The break is
        // dropped, but the note is still added at the end.
        QVERIFY2(text.size() < 1000 + 200, text.constData());
        QCOMPARE(text.count("trace cut"), 1);
        QVERIFY(text.indexOf("trace cut") > text.lastIndexOf("AAAA"));
        QVERIFY(!text.contains("break"));
        QVERIFY(text.endsWith("outcome: no reply for 3000 ms\n"));

        // begin clears the cut state, so the new session records bytes again.
        trace.begin(QStringLiteral("read, port COM2"));
        trace.received(QByteArray(16, 'A'));
        QVERIFY(!trace.text().contains("trace cut"));
        QVERIFY(trace.text().contains("AAAA"));
    }

    void engineRecordsTheSession()
    {
        EngineFixture traced;
        SessionTrace trace;
        trace.begin(QStringLiteral("read, port COM1"));
        traced.engine.setTrace(&trace);
        traced.handshakeWithABreak();
        QCOMPARE(linesOf(trace.text()),
                 (QStringList{bytesLine("->", "50 52 4F 47 52 41 4D", "PROGRAM"),
                              bytesLine("<-", "FF", "."), "!! break", bytesLine("<-", "06", "."),
                              bytesLine("->", "02", "."),
                              bytesLine("<-", "50 33 32 30 37 33 00 00", "P32073.."),
                              bytesLine("->", "06", ".")}));

        // The same session without a trace sends the same frames.
        EngineFixture untraced;
        untraced.handshakeWithABreak();
        // The trace must not change what the engine sends: both fixtures produce the same frames.
        QCOMPARE(traced.port.frames, untraced.port.frames);
        QCOMPARE(traced.engine.phase(), ProtocolEngine::Phase::ReadBlocks);

        // With the trace removed, later bytes and breaks leave its text unchanged.
        traced.engine.setTrace(nullptr);
        const QByteArray before = trace.text();
        traced.engine.onBytesReceived(hex("06"));
        traced.engine.onBreak();
        QCOMPARE(trace.text(), before);
    }

    void savedTracesAreLimited_data()
    {
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("left");
        QTest::newRow("twenty-five saves keep the last twenty") << 25 << 20 << 20;
        QTest::newRow("fewer than kept are all there") << 5 << 20 << 5;
        // With a limit of 0, the trace just saved still stays, and each earlier one is removed.
        QTest::newRow("keeping none still keeps the one saved") << 3 << 0 << 1;
    }
    void savedTracesAreLimited()
    {
        QFETCH(int, saves);
        QFETCH(int, keep);
        QFETCH(int, left);
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("traces"));
        QVERIFY(QDir().mkpath(folder));
        // Names close to the trace naming pattern are neither counted nor removed.
        const QStringList foreign{"session-notes.txt", "session-20000101-000000-000.txt.bak",
                                  "session-20000101-000000-000.log", "notes.txt"};
        for (const QString &name : foreign)
            touch(QDir(folder).filePath(name));
        SessionTrace trace;
        QStringList saved;
        for (int i = 0; i < saves; ++i) {
            trace.begin(QStringLiteral("read, save %1").arg(i));
            // Saves are 1001 ms apart so each gets its own name: save 1 is at 15:09:27.001, named
            // session-20250314-150927-001.txt.
            saved << trace.saveIn(folder, now().addMSecs(1001 * i), keep);
            QVERIFY(!saved.last().isEmpty());
            QVERIFY(contentsOf(saved.last()).contains(QStringLiteral("save %1").arg(i).toUtf8()));
        }
        QCOMPARE(QFileInfo(saved[1]).fileName(), QStringLiteral("session-20250314-150927-001.txt"));
        // savedIn lists oldest first, and only the last `left` saves remain.
        QCOMPARE(SessionTrace::savedIn(folder), saved.mid(saves - left));
        QCOMPARE(everythingIn(folder).size(), foreign.size() + left);
    }

    void traceSavedWithAnOlderTimeStays()
    {
        QTemporaryDir temp;
        SessionTrace trace;
        trace.begin(QStringLiteral("read"));
        QStringList saved;
        for (int i = 0; i < 3; ++i)
            saved << trace.saveIn(temp.path(), now().addSecs(i), 3);
        // A clock set back since the last save.
        const QString older = trace.saveIn(temp.path(), now().addDays(-1), 3);
        QCOMPARE(SessionTrace::savedIn(temp.path()), (QStringList{older, saved[1], saved[2]}));
    }

    void traceSavedTwiceInTheSameMillisecond()
    {
        QTemporaryDir temp;
        SessionTrace trace;
        trace.begin(QStringLiteral("write"));
        const QString first = trace.saveIn(temp.path(), now());
        const QString second = trace.saveIn(temp.path(), now());
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("session-20250314-150926-000.txt"));
        // A second save in the same millisecond gets "-2", which sorts after the first.
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("session-20250314-150926-000-2.txt"));
        QCOMPARE(SessionTrace::savedIn(temp.path()), (QStringList{first, second}));
    }

    void traceSavedWhereTheUserAsked()
    {
        QTemporaryDir temp;
        SessionTrace trace;
        trace.begin(QStringLiteral("read"));
        trace.received(hex("06"));
        const QString path = temp.filePath(QStringLiteral("my trace.txt"));
        touch(path, "old contents");
        QString error;
        // saveTo replaces an existing file with the trace text.
        QVERIFY(trace.saveTo(path, &error));
        QCOMPARE(contentsOf(path), trace.text());

        touch(temp.filePath(QStringLiteral("file")));
        const QString impossible = temp.filePath(QStringLiteral("file/trace.txt"));
        QVERIFY(!trace.saveTo(impossible, &error));
        // The path's parent is a regular file, so saving fails and the error holds the system
        // message.
        QCOMPARE(error, QStringLiteral("No such file or directory"));
        // saveIn returns an empty path when its folder cannot be made, and adds nothing.
        QCOMPARE(trace.saveIn(temp.filePath(QStringLiteral("file/traces")), now()), QString());
        QCOMPARE(everythingIn(temp.path()), (QStringList{"file", "my trace.txt"}));
    }
};

// Makes a main that runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBackupTrace)
#include "tst_backup_trace.moc"
