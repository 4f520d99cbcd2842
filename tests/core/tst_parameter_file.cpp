/*
 * These tests cover the parameter file, which holds a port byte and a language byte. They check
 * how raw bytes are parsed, where the file lives, its creation on first start, overwriting, and
 * failure cases. The failure cases are a full disk, a named pipe, and a folder where the file
 * should be. parse is tested on byte arrays alone. The other tests use temporary folders and real
 * files, and the full-disk test is skipped when its small mounted file system is not available.
 */
#include "full_file_system.h"

#include "app/parameter_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// This returns an empty array when the file can't be opened, so a missing file and an empty file
// compare the same.
QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// When QVERIFY fails here, it returns only from this helper; the calling test carries on.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestParameterFile : public QObject
{
    Q_OBJECT
private slots:
    // The port is the first byte and is accepted from 0 to 20. The language is the second byte and
    // is accepted from 0 to 2. An out-of-range byte becomes 0 without affecting the other byte. A
    // missing byte reads as 0, and any bytes after the second are ignored.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("language");
        QTest::newRow("empty file") << QByteArray() << 0 << 0;
        QTest::newRow("port only") << QByteArray("\x05", 1) << 5 << 0;
        QTest::newRow("port and english") << QByteArray("\x03\x01", 2) << 3 << 1;
        QTest::newRow("traditional") << QByteArray("\x14\x02", 2) << 20 << 2;
        QTest::newRow("port above 20") << QByteArray("\x15\x01", 2) << 0 << 1;
        // 0xFF is read as 255, not -1, so it also falls back to 0.
        QTest::newRow("port 255") << QByteArray("\xff\x01", 2) << 0 << 1;
        QTest::newRow("language above 2") << QByteArray("\x04\x03", 2) << 4 << 0;
        QTest::newRow("longer file") << QByteArray("\x02\x01\x07\x07", 4) << 2 << 1;
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, port);
        QFETCH(int, language);
        const ParameterValues values = ParameterFile::parse(bytes);
        QCOMPARE(values.port, port);
        QCOMPARE(values.language, language);
    }

    // Reading when no file exists returns 0 and 0 and creates an empty file. While the program
    // folder is usable, the file goes there and not to the user folder.
    void firstStartCreatesAnEmptyFile()
    {
        QTemporaryDir program;
        const ParameterFile file(program.path(), program.filePath(QStringLiteral("user")));
        QCOMPARE(file.path(), QDir(program.path()).filePath(QStringLiteral("parameter")));
        const ParameterValues values = file.read();
        QCOMPARE(values.port, 0);
        QCOMPARE(values.language, 0);
        QVERIFY(QFile::exists(file.path()));
        QCOMPARE(contents(file.path()).size(), 0);
    }

    void writeThenReadKeepsBothBytes()
    {
        QTemporaryDir program;
        const ParameterFile file(program.path(), program.path());
        writeRaw(file.path(), QByteArray("\x09\x09\x09\x09\x09", 5));
        QVERIFY(file.write({7, 2}));
        // The file is exactly the two bytes, even over a longer one.
        QCOMPARE(contents(file.path()), QByteArray("\x07\x02", 2));
        const ParameterValues values = file.read();
        QCOMPARE(values.port, 7);
        QCOMPARE(values.language, 2);
    }

    // After one successful write, the disk is filled so the next write fails. The file still holds
    // the earlier two bytes, so a failed write does not truncate it.
    void writeOnAFullDiskFailsAndKeepsThePreviousValues()
    {
        FullFileSystem disk;
        if (!disk.isMounted())
            QSKIP(FullFileSystem::skipReason());
        const QString folder = disk.filePath(QString());
        const ParameterFile file(folder, folder);
        QVERIFY(file.write({7, 2}));
        QVERIFY(disk.fill());
        QVERIFY(!file.write({3, 1}));
        QCOMPARE(contents(file.path()), QByteArray("\x07\x02", 2));
    }

    // When the program folder does not exist, the path moves to the user folder. That folder does
    // not exist yet either, but the write still succeeds and can be read back.
    void unusableProgramFolderFallsBackToUserFolder()
    {
        QTemporaryDir temp;
        const QString missing = temp.filePath(QStringLiteral("no-such-folder"));
        const QString user = temp.filePath(QStringLiteral("config/kp7z"));
        const ParameterFile file(missing, user);
        QCOMPARE(file.path(), QDir(user).filePath(QStringLiteral("parameter")));
        QVERIFY(file.write({1, 1}));
        QCOMPARE(file.read().language, 1);
    }

    void aPipeInItsPlaceReadsAsMissingWithoutWaiting()
    {
        // A pipe without a writer would block a plain open for ever.
        QTemporaryDir folder;
        const ParameterFile file(folder.path(), folder.path());
        // mkfifo must succeed (return 0) in creating a named pipe, readable and writable by its
        // owner only, at the file's path.
        QCOMPARE(::mkfifo(QFile::encodeName(file.path()).constData(), 0600), 0);
        const ParameterValues values = file.read();
        QCOMPARE(values.port, 0);
        QCOMPARE(values.language, 0);
    }

    void writeToAnUnusablePathFailsAndReadsAsMissing()
    {
        // A folder standing where the file belongs: writing reports failure, reading gives the
        // values of a missing file, and start-up goes on.
        QTemporaryDir program;
        // mkpath creates a directory named "parameter", exactly where the file would go.
        QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("parameter"))));
        const ParameterFile file(program.path(), program.path());
        QVERIFY(!file.write({9, 2}));
        const ParameterValues values = file.read();
        QCOMPARE(values.port, 0);
        QCOMPARE(values.language, 0);
    }
};

QTEST_GUILESS_MAIN(TestParameterFile)
#include "tst_parameter_file.moc"
