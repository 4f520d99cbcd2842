#pragma once

#include "protocol_engine.h"
#include "session_display.h"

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
    enum class Outcome { ReadDone, WriteDone, BandDeclined, Failed };
    Q_ENUM(Outcome)

    /// Why the port cannot be used, in a language (the port window's explanation); added to the
    /// message of a read or write that finds the port closed.
    void setPortProblem(std::function<QString(int languageMode)> problem)
    {
        m_portProblem = std::move(problem);
    }

    /// The read and write commands; false when no session started (port closed, or busy).
    bool readCommand();
    bool writeCommand();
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

signals:
    /// Emitted when a read has spread a radio's memory over the program.
    void readFinished();
    /// A session ended; the end byte follows at once.
    void ended(RadioSession::Outcome outcome);

private:
    bool startSession(ProtocolEngine::Direction direction);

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
};
