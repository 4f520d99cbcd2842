/*
 * Keeps timestamped copies of a radio's memory as channel data files in one folder, and deletes
 * old ones. keep creates the folder and its parents, picks the first free name from the local time
 * and the filtered band text, writes the first 2 * Layout::EncodedBytes bytes through
 * ChannelFile::write, and then prunes. prune and backups both rely on listBackups, which admits
 * only names that namePattern accepts and whose stamp parses, ordered newest first.
 */
#include "backup_folder.h"

#include "image/channel_file.h"
#include "image/memory_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <utility>

namespace {

// "2024-05-01_14-03-59_400-470MHz.DAT", "2024-05-01_14-03-59_400-470MHz_2.DAT". The band never
// holds '_', so the counter cannot be mistaken for part of it.
const QRegularExpression &namePattern()
{
    // Group 1 holds the stamp and group 2 the optional counter of up to nine digits; the band part
    // may be empty.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2})_[A-Za-z0-9.-]*(?:_(\d{1,9}))?\.DAT$)"));
    return pattern;
}

const QString StampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

struct Backup
{
    QString name;
    QDateTime stamp;
    int counter = 1;
};

// The backups in `folder`, newest first: by the time in the name, then by the counter that a
// later backup of the same second got.
QList<Backup> listBackups(const QString &folder)
{
    QList<Backup> found;
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.DAT")}, QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = namePattern().match(name);
        if (!match.hasMatch())
            continue;
        const QDateTime stamp = QDateTime::fromString(match.captured(1), StampFormat);
        if (!stamp.isValid())
            continue;
        // A name without a counter ranks as 1, below "_2", "_3"… of the same second, which matches
        // the order in which keep hands out names.
        const int counter = match.hasCaptured(2) ? match.captured(2).toInt() : 1;
        found.append({name, stamp, counter});
    }
    // When stamp and counter tie, the name decides, so the order is total and repeatable.
    std::sort(found.begin(), found.end(), [](const Backup &a, const Backup &b) {
        if (a.stamp != b.stamp)
            return a.stamp > b.stamp;
        if (a.counter != b.counter)
            return a.counter > b.counter;
        return a.name > b.name;
    });
    return found;
}

// Creates `path` and any missing parents, keeping the system's reason for a refusal.
FileAccess::Failure makeFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    const QByteArray name = QFile::encodeName(path);
    // Tries the folder itself first; only ENOENT, a missing parent, leads to creating the parent
    // and trying again.
    if (::mkdir(name.constData(), 0777) == 0)
        return {};
    const int error = errno;
    struct stat status;
    // An existing name counts as success only when it is a directory; a file of that name is
    // reported as ENOTDIR.
    if (error == EEXIST)
        return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode)
                   ? FileAccess::Failure{}
                   : FileAccess::failureFromErrno(ENOTDIR);
    if (error != ENOENT)
        return FileAccess::failureFromErrno(error);
    const QString parent = QFileInfo(path).absolutePath();
    // At the root, the parent equals the path itself; stopping there ends the recursion.
    if (parent == QFileInfo(path).absoluteFilePath())
        return FileAccess::failureFromErrno(error);
    if (const FileAccess::Failure failed = makeFolder(parent))
        return failed;
    // EEXIST at this point means the folder appeared between the two calls, which serves just as
    // well.
    if (::mkdir(name.constData(), 0777) == 0 || errno == EEXIST)
        return {};
    return FileAccess::failureFromErrno(errno);
}

bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    // A dangling symbolic link makes exists() false, yet its name still cannot be used for a new
    // file.
    return info.exists() || info.isSymLink();
}

} // namespace

QString BackupFolder::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/KP-7Z/backups");
}

BackupFolder::BackupFolder(QString path) : m_path(std::move(path)) {}

QString BackupFolder::bandForFileName(const QString &bandText)
{
    QString safe;
    for (const QChar c : bandText) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
            u == u'-' || u == u'.')
            safe += c;
    }
    return safe;
}

BackupFolder::Kept BackupFolder::keep(const MemoryImage &radioImage, const QDateTime &when,
                                      const QString &bandText)
{
    Kept kept;
    if (const FileAccess::Failure failed = makeFolder(m_path)) {
        kept.failure = failed;
        return kept;
    }
    const QDir folder(m_path);
    const QString base =
        when.toLocalTime().toString(StampFormat) + QLatin1Char('_') + bandForFileName(bandText);
    QString path = folder.filePath(base + QStringLiteral(".DAT"));
    // Example: when "…_14-03-59_400-470MHz.DAT" exists, the loop tries
    // "…_14-03-59_400-470MHz_2.DAT" next, then "_3", and so on.
    for (int counter = 2; nameTaken(path); ++counter)
        path = folder.filePath(base + QStringLiteral("_%1.DAT").arg(counter));

    const MemoryImage fileImage = radioImage.left(2 * Layout::EncodedBytes);
    if (const FileAccess::Failure failed = ChannelFile::write(path, fileImage)) {
        kept.failure = failed;
        return kept;
    }
    kept.path = path;
    // Pruning runs only after a successful write, so the backup just made is among the newest
    // counted.
    prune(when);
    return kept;
}

void BackupFolder::prune(const QDateTime &now)
{
    const QDateTime limit = now.addDays(-KeptDays);
    const QList<Backup> found = listBackups(m_path);
    const QDir folder(m_path);
    // The first KeptAlways entries are the newest and survive whatever their stamp. With 60
    // backups, only positions 50 to 59 can go, and only those stamped before now minus KeptDays.
    for (qsizetype i = KeptAlways; i < found.size(); ++i) {
        if (found[i].stamp < limit)
            QFile::remove(folder.filePath(found[i].name));
    }
}

QStringList BackupFolder::backups() const
{
    QStringList paths;
    const QDir folder(m_path);
    for (const Backup &backup : listBackups(m_path))
        paths.append(folder.filePath(backup.name));
    return paths;
}
