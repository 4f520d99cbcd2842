#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

/// A 12 KiB tmpfs mounted on a temporary folder, to be filled up so that every further write
/// fails with ENOSPC as on a real full disk. Mounting needs root; without it isMounted() is
/// false and the test is to be skipped with skipReason().
class FullFileSystem
{
public:
    FullFileSystem()
        : m_mounted(geteuid() == 0 && m_folder.isValid() &&
                    ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0,
                            "size=12k,mode=0777") == 0)
    {}
    ~FullFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    static const char *skipReason()
    {
        return "mounting a small tmpfs needs root; the full-disk case is not checked";
    }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    /// Takes every block that is left; true once a write has been refused for lack of space.
    bool fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        for (int i = 0; i < 1000; ++i) {
            if (filler.write(block) != block.size())
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};
