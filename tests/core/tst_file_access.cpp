#include "full_file_system.h"

#include "state/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using FileAccess::Fault;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The type bits of what stands at `path`, not following a link.
mode_t typeAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

struct stat statusOf(const QString &path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Makes the node that stands where a save is aimed; false with a reason when it cannot be made.
bool makeNode(const QString &kind, const QString &path, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0644) == 0;
    if (kind == QLatin1String("directory"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("device")) {
        // The node of /dev/null, made here so that the real one is never at stake.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            return true;
        *why = QStringLiteral("making a device node needs root");
        return false;
    }
    if (kind == QLatin1String("link to a fifo")) {
        const QString fifo = path + QStringLiteral(".fifo");
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 && QFile::link(fifo, path);
    }
    return false;
}

} // namespace

class TestFileAccess : public QObject
{
    Q_OBJECT
private slots:
    void saveReplacesTheFileWhole()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("x.DAT"));
        QVERIFY(writeFile(target, QByteArray(2000, 'o')));
        QVERIFY(!FileAccess::save(target, "new"));
        QCOMPARE(contents(target), QByteArray("new"));
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("x.DAT")});
    }

    void saveOnAFullDiskFailsAndKeepsTheOldFile()
    {
        FullFileSystem disk;
        if (!disk.isMounted())
            QSKIP(FullFileSystem::skipReason());
        const QString target = disk.filePath(QStringLiteral("x.DAT"));
        QVERIFY(writeFile(target, "old contents"));
        QVERIFY(disk.fill());
        const FileAccess::Failure failure = FileAccess::save(target, QByteArray(853, 'n'));
        QCOMPARE(failure.fault, Fault::DiskFull);
        QCOMPARE(contents(target), QByteArray("old contents"));
        // The temporary file does not stay behind to take space.
        const QStringList left =
            QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, (QStringList{QStringLiteral("filler"), QStringLiteral("x.DAT")}));
    }

    void saveRefusesTargetsThatAreNotRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("type");
        QTest::newRow("named pipe") << "fifo" << int(Fault::NotRegularFile) << int(S_IFIFO);
        QTest::newRow("character device") << "device" << int(Fault::NotRegularFile) << int(S_IFCHR);
        QTest::newRow("directory") << "directory" << int(Fault::IsDirectory) << int(S_IFDIR);
        QTest::newRow("symbolic link to a named pipe")
            << "link to a fifo" << int(Fault::NotRegularFile) << int(S_IFLNK);
    }
    void saveRefusesTargetsThatAreNotRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, fault);
        QFETCH(int, type);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("x.DAT"));
        QString why;
        if (!makeNode(kind, target, &why))
            QSKIP(qPrintable(why));
        QCOMPARE(int(FileAccess::save(target, "new").fault), fault);
        QCOMPARE(int(typeAt(target)), type);
    }

    void saveKeepsTheModeAndOwnerOfTheReplacedFile()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("x.DAT"));
        QVERIFY(writeFile(target, "old"));
        const QByteArray name = QFile::encodeName(target);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        const bool root = geteuid() == 0;
        if (root)
            QCOMPARE(::chown(name.constData(), 4321, 4322), 0);
        QVERIFY(!FileAccess::save(target, "new"));
        const struct stat status = statusOf(target);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        if (root) {
            QCOMPARE(status.st_uid, uid_t(4321));
            QCOMPARE(status.st_gid, gid_t(4322));
        }
    }

    void aNewFileTakesTheModeTheUmaskGives()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("x.DAT"));
        const mode_t mask = ::umask(027);
        const FileAccess::Failure failure = FileAccess::save(target, "new");
        ::umask(mask);
        QVERIFY(!failure);
        QCOMPARE(statusOf(target).st_mode & 07777, mode_t(0640));
    }

    void saveRemovesOnlyItsOwnStaleTemporaries()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QStringList stale = {QStringLiteral(".x.DAT.kp7z-save-Ab12Cd")};
        const QStringList others = {QStringLiteral(".y.DAT.kp7z-save-Ab12Cd"),
                                    QStringLiteral(".x.DAT.kp7z-save-Ab12Cd.keep"),
                                    QStringLiteral(".x.DAT.other-Ab12Cd")};
        for (const QString &name : stale + others)
            QVERIFY(writeFile(dir.filePath(name), "left by a killed save"));
        QVERIFY(!FileAccess::save(dir.filePath(QStringLiteral("x.DAT")), "new"));
        QStringList expected = others + QStringList{QStringLiteral("x.DAT")};
        expected.sort();
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    void readRefuses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("fault");
        QTest::newRow("missing file") << "missing" << int(Fault::NoSuchFile);
        QTest::newRow("directory") << "directory" << int(Fault::IsDirectory);
        QTest::newRow("named pipe without a writer, which would block")
            << "fifo" << int(Fault::NotRegularFile);
        QTest::newRow("character device") << "device" << int(Fault::NotRegularFile);
        QTest::newRow("one byte above the limit") << "large" << int(Fault::TooLarge);
    }
    void readRefuses()
    {
        QFETCH(QString, kind);
        QFETCH(int, fault);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("in"));
        QString why;
        if (kind == QLatin1String("large"))
            QVERIFY(writeFile(path, QByteArray(101, 'x')));
        else if (kind != QLatin1String("missing") && !makeNode(kind, path, &why))
            QSKIP(qPrintable(why));
        const FileAccess::ReadResult result = FileAccess::read(path, 100);
        QCOMPARE(int(result.failure.fault), fault);
        QVERIFY(result.bytes.isEmpty());
    }

    void readTakesAFileOfExactlyTheLimit()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("in"));
        QVERIFY(writeFile(path, QByteArray(100, 'x')));
        const FileAccess::ReadResult result = FileAccess::read(path, 100);
        QVERIFY(!result.failure);
        QCOMPARE(result.bytes, QByteArray(100, 'x'));
    }
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_file_access.moc"
