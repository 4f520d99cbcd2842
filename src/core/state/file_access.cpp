#include "file_access.h"

#include "lang/language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess {

namespace {

// Longer values are cut in messages; the start is enough to find the value in the file.
constexpr qsizetype LongestShownText = 40;

Failure lastError()
{
    return failureFromErrno(errno);
}

Failure failure(Fault fault)
{
    return {fault, 0};
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Writes every byte to `fd`, taking the partial writes and interruptions the system may give.
Failure writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        data += written;
        left -= written;
    }
    return {};
}

// A save killed between creating its temporary file and renaming it leaves the file behind.
// Only files of our own naming for this very target are removed, never another program's.
void removeStaleTemporaries(const QString &folder, const QString &fileName)
{
    const QString prefix = temporaryPrefix(fileName);
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name.size() != prefix.size() + 6)
            continue;
        const QByteArray stale = encoded(dir.filePath(name));
        struct stat status;
        if (::lstat(stale.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(stale.constData());
    }
}

// Creates the temporary file with a fresh name; the mode of a new file follows the umask as a
// file created in place would.
int createTemporary(const QString &folder, const QString &fileName, QByteArray *name,
                    Failure *failed)
{
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QString prefix = QDir(folder).filePath(temporaryPrefix(fileName));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString candidate = prefix;
        for (int i = 0; i < 6; ++i)
            candidate += QLatin1Char(Letters[QRandomGenerator::global()->bounded(62)]);
        *name = encoded(candidate);
        const int fd =
            ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            *failed = lastError();
            return -1;
        }
    }
    *failed = failureFromErrno(EEXIST);
    return -1;
}

// The file a save to `path` replaces: a symbolic link stays a link to the new contents.
QString saveTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

} // namespace

Failure failureFromErrno(int errorNumber)
{
    switch (errorNumber) {
    case 0:
        return {};
    case ENOENT:
    case ENOTDIR:
        return failure(Fault::NoSuchFile);
    case EACCES:
    case EPERM:
        return failure(Fault::PermissionDenied);
    case ENOSPC:
    case EDQUOT:
        return failure(Fault::DiskFull);
    case EROFS:
        return failure(Fault::ReadOnlyFileSystem);
    case EISDIR:
        return failure(Fault::IsDirectory);
    case EFBIG:
        return failure(Fault::TooLarge);
    default:
        return {Fault::Other, errorNumber};
    }
}

QString reasonText(const Failure &failure, int languageMode)
{
    switch (failure.fault) {
    case Fault::None:
    case Fault::Other:
        return {};
    case Fault::NoSuchFile:
        return localized(languageMode, QStringLiteral("文件或文件夹不存在"),
                         QStringLiteral("No such file or directory"));
    case Fault::PermissionDenied:
        return localized(languageMode, QStringLiteral("没有权限"),
                         QStringLiteral("Permission denied"));
    case Fault::DiskFull:
        return localized(languageMode, QStringLiteral("磁盘空间不足"),
                         QStringLiteral("No space left on the disk"));
    case Fault::ReadOnlyFileSystem:
        return localized(languageMode, QStringLiteral("磁盘只读"),
                         QStringLiteral("Read-only file system"));
    case Fault::IsDirectory:
        return localized(languageMode, QStringLiteral("这是一个文件夹"),
                         QStringLiteral("Is a directory"));
    case Fault::NotRegularFile:
        return localized(languageMode, QStringLiteral("这不是普通文件"),
                         QStringLiteral("Not a regular file"));
    case Fault::TooLarge:
        return localized(languageMode, QStringLiteral("文件太大"),
                         QStringLiteral("The file is too large"));
    }
    return {};
}

QString englishReason(const Failure &failure)
{
    if (failure.fault == Fault::Other)
        return QString::fromLocal8Bit(std::strerror(failure.errorNumber));
    return reasonText(failure, Language::English);
}

QString shortened(const QString &text)
{
    if (text.size() <= LongestShownText)
        return text;
    return text.left(LongestShownText) + QStringLiteral("... (%1 characters)").arg(text.size());
}

QString temporaryPrefix(const QString &fileName)
{
    return QLatin1Char('.') + fileName + QLatin1String(".kp7z-save-");
}

ReadResult read(const QString &path, qint64 limit)
{
    ReadResult result;
    const QByteArray name = encoded(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        result.failure = lastError();
        return result;
    }
    if (S_ISDIR(status.st_mode)) {
        result.failure = failure(Fault::IsDirectory);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.failure = failure(Fault::NotRegularFile);
        return result;
    }
    // Not blocking: the path may have become a pipe since it was looked at.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        result.failure = lastError();
        return result;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        result.failure = failure(Fault::NotRegularFile);
        return result;
    }
    // One byte beyond the limit tells a file of exactly `limit` bytes from a larger one, and a
    // file that grows while it is read stops here too.
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.failure = lastError();
            ::close(fd);
            return result;
        }
        if (got == 0)
            break;
        total += got;
    }
    ::close(fd);
    if (total > limit) {
        result.failure = failure(Fault::TooLarge);
        return result;
    }
    bytes.truncate(total);
    result.bytes = bytes;
    return result;
}

Failure save(const QString &path, const QByteArray &bytes)
{
    const QString target = saveTarget(path);
    const QByteArray targetName = encoded(target);
    struct stat old;
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if (!replacing && errno != ENOENT)
        return lastError();
    if (replacing && S_ISDIR(old.st_mode))
        return failure(Fault::IsDirectory);
    // Renaming over a device or a pipe would turn it into a plain file.
    if (replacing && !S_ISREG(old.st_mode))
        return failure(Fault::NotRegularFile);

    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString fileName = info.fileName();
    if (fileName.isEmpty())
        return failure(Fault::IsDirectory);
    removeStaleTemporaries(folder, fileName);

    QByteArray temporary;
    Failure failed;
    const int fd = createTemporary(folder, fileName, &temporary, &failed);
    if (fd < 0)
        return failed;
    failed = writeAll(fd, bytes);
    if (!failed && replacing) {
        // The owner first: changing it clears the set-user-ID bits the mode may hold. Only the
        // superuser may give a file away, so a failure here is no reason to stop.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            failed = lastError();
    }
    // Some file systems only report a full disk when the data reach it.
    if (!failed && ::fsync(fd) != 0)
        failed = lastError();
    if (::close(fd) != 0 && !failed)
        failed = lastError();
    if (!failed && ::rename(temporary.constData(), targetName.constData()) != 0)
        failed = lastError();
    if (failed) {
        ::unlink(temporary.constData());
        return failed;
    }
    const int folderFd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

} // namespace FileAccess
