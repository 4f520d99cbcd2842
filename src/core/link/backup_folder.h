#pragma once

#include "image/memory_image.h"
#include "state/file_access.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

/// The folder where a copy of what a radio held is kept before each write, as channel data files
/// named "YYYY-MM-DD_HH-MM-SS_<band>.DAT" (local time; "_2", "_3"... when the name is taken).
/// Only files of that pattern are ever counted or deleted; anything else in the folder is left
/// alone.
class BackupFolder
{
public:
    /// How many of the newest backups are kept whatever their age.
    static constexpr int KeptAlways = 50;
    /// Older backups beyond the newest KeptAlways are deleted.
    static constexpr int KeptDays = 365;

    /// The user's data folder ("~/.local/share" or $XDG_DATA_HOME) + "/KP-7Z/backups".
    static QString defaultPath();

    explicit BackupFolder(QString path = defaultPath());

    QString path() const { return m_path; }

    struct Kept
    {
        QString path;                  ///< the backup written; empty on failure
        FileAccess::Failure failure{}; ///< why nothing was written
    };

    /// Writes the first 848 bytes of `radioImage` (a read brings 1024; a write changes none
    /// beyond) as a channel data file named from `when` and `bandText` ("400-470MHz"), creating
    /// the folder when missing, then prunes as of `when`. A failure leaves no file behind.
    Kept keep(const MemoryImage &radioImage, const QDateTime &when, const QString &bandText);

    /// Deletes the backups older than KeptDays as of `now` by the time in their names, except the
    /// newest KeptAlways.
    void prune(const QDateTime &now);

    /// The paths of the backups, newest first.
    QStringList backups() const;

    /// `bandText` as it appears in a backup's name: letters, digits, '-' and '.' only.
    static QString bandForFileName(const QString &bandText);

private:
    QString m_path;
};
