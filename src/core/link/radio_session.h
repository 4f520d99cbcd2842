#pragma once

#include "backup_folder.h"
#include "protocol_engine.h"
#include "session_display.h"
#include "session_trace.h"

#include "image/image_comparison.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <utility>

class Program;
class SerialPort;
class Watchdog;

/// The read and write commands of the main window and the session they run: checks the port,
/// locks the commands, drives the protocol and the session display, asks the band question and
/// reports the outcome in the current language.
///
/// A write is guarded unless told otherwise: the radio is read first and what it held is kept in
/// the backup folder; when the write would lose something the radio holds, the differences are
/// shown and the user decides; after the write the radio is read back and compared with what was
/// written. Every session's bytes are kept as a trace in the trace folder.
class RadioSession : public QObject, private ProtocolHost
{
    Q_OBJECT
public:
    RadioSession(Program &program, SerialPort &port, Watchdog &watchdog, QObject *parent = nullptr);

    SessionDisplay &display() { return m_display; }
    ProtocolEngine &engine() { return m_engine; }
    /// True from the start of a session until its commands come back.
    bool isBusy() const { return !m_display.commandsEnabled(); }

    /// How a session ended.
    enum class Outcome {
        ReadDone,
        WriteDone, ///< written (and, when guarded, read back the same)
        BandDeclined,
        Failed,
        WriteDeclined, ///< the user kept the radio as it was after seeing the differences
        Unverified,    ///< written, but the read-back failed or differs
        CompareDone,
    };
    Q_ENUM(Outcome)

    /// Where backups and traces go.
    struct Folders
    {
        QString backups = BackupFolder::defaultPath();
        QString traces = SessionTrace::defaultFolder();
    };
    void setFolders(Folders folders) { m_folders = std::move(folders); }

    /// Whether writes back up, compare and verify (the default) or are the bare write walk.
    void setGuardedWrites(bool guarded) { m_guarded = guarded; }
    bool guardedWrites() const { return m_guarded; }

    /// Why the port cannot be used, in a language (the port window's explanation); added to the
    /// message of a read or write that finds the port closed.
    void setPortProblem(std::function<QString(int languageMode)> problem)
    {
        m_portProblem = std::move(problem);
    }

    /// The read and write commands; false when no session started (port closed, or busy).
    bool readCommand();
    bool writeCommand();
    /// Reads the radio and shows how it differs from the table, changing nothing.
    bool compareCommand();
    /// Whether a comparison shows its result to the user (the default) or only keeps it in
    /// differences().
    void setShowComparison(bool show) { m_showComparison = show; }
    /// The user closes the program. While a session runs the user is asked first (Yes/No, No by
    /// default); true when the program may end, false when it goes on with the session.
    bool mayClose();
    /// The watchdog's expiry, delivered by its timer (or by a test).
    void onWatchdogExpired() { m_engine.onWatchdogExpired(); }
    /// One tick of the 200 ms blink timer.
    void blinkTick() { m_display.blinkTick(); }
    /// After a read: what the radio held outside the program's range, which a write will replace
    /// with the program's values (setting names, "ScanAdd N" for a scan bit of an empty channel).
    QStringList replacedByWrite() const { return m_replacedByWrite; }

    /// The radio's memory as the last guarded write or comparison read it (empty before).
    MemoryImage radioImage() const { return m_radioImage; }
    /// Where the last guarded write kept what the radio held (empty when it kept nothing).
    QString backupPath() const { return m_backupPath; }
    /// How the radio differed from what the last guarded write or comparison had to offer.
    QList<ImageComparison::Difference> differences() const { return m_differences; }
    /// The trace of the last session, and the file it is kept in (empty when it could not be).
    const SessionTrace &trace() const { return m_trace; }
    QString tracePath() const { return m_tracePath; }

signals:
    /// Emitted when a read has spread a radio's memory over the program.
    void readFinished();
    /// A session ended; the end byte follows at once.
    void ended(RadioSession::Outcome outcome);

private:
    /// The walks a command is made of.
    enum class Step { Read, Write, BackupRead, VerifyRead, CompareRead };

    bool startSession(Step step);
    void beginWalk(Step step);
    void afterBackup();
    void afterVerify();
    void afterCompare();
    /// Ends a command with a stop message; the commands come back once it is closed.
    void failWith(Outcome outcome, const QString &text);
    /// Ends a command: keeps the trace and tells the owner.
    void finish(Outcome outcome);
    /// Notes the outcome in the trace and keeps it in the trace folder.
    void keepTrace(Outcome outcome);
    /// The text of the language the link messages speak (Simplified Chinese or English).
    QString linkText(const QString &simplified, const QString &english) const;
    QString traceLine() const;
    ImageComparison::Scope scope() const;

    MemoryImage encodeImage() override;
    void decodeImage(const MemoryImage &image) override;
    int selectedBand() const override;
    bool calibrationUnlocked() const override;
    int &radioBand() override;
    void blockPhaseBegins() override;
    void progressStep() override;
    bool bandQuestion() override;
    void readComplete() override;
    void writeComplete() override;
    void watchdogExpired() override;

    Program &m_program;
    SerialPort &m_port;
    ProtocolEngine m_engine;
    SessionDisplay m_display;
    QTimer m_blinkTimer;
    QStringList m_replacedByWrite;
    std::function<QString(int)> m_portProblem;
    Folders m_folders;
    bool m_guarded = true;
    bool m_showComparison = true;
    Step m_step = Step::Read;
    bool m_calibration = false;
    MemoryImage m_pendingImage;
    MemoryImage m_radioImage;
    QString m_backupPath;
    QList<ImageComparison::Difference> m_differences;
    SessionTrace m_trace;
    QDateTime m_started;
    QString m_tracePath;
};
