#pragma once

#include <QObject>
#include <QString>

/// What the main window shows of a radio session: the blinking status text, the progress bar
/// and whether the commands that start a session are enabled. Driven by the session's events and
/// by the 200 ms blink ticks.
class SessionDisplay : public QObject
{
    Q_OBJECT
public:
    static constexpr int ProgressMaximum = 460;
    static constexpr int BlinkIntervalMs = 200;
    /// Blinks shown after a normal end before the commands come back.
    static constexpr int FinishBlinks = 6;

    using QObject::QObject;

    QString statusText() const { return m_statusText; }
    bool statusVisible() const { return m_statusVisible; }
    /// Whether the blink timer (`Timer2`) runs.
    bool blinking() const { return m_blinking; }
    bool progressVisible() const { return m_progressVisible; }
    int progressValue() const { return m_progressValue; }
    /// `mnupro`, `Command1(3)` and `Command1(4)`.
    bool commandsEnabled() const { return m_commandsEnabled; }
    bool sessionFinished() const { return m_sessionFinished; }
    int finishTicks() const { return m_finishTicks; }

    void sessionStarted(const QString &runningText);
    /// The next walk of a command that takes several: the text that blinks while it runs.
    void setRunningText(const QString &text);
    void blockPhaseBegins();
    /// One acknowledge of the block phase: 25 in a read, 10 in a write, never beyond 460.
    void progressStep(bool reading);
    /// A normal end (success, or the band question declined) with the text that blinks on. A
    /// `notice` stays on the status line once the blinking is over, until the next session.
    void finished(const QString &text, const QString &notice = QString());
    /// The watchdog ended the session: the status text stops blinking and hides.
    void watchdogExpired();
    /// The user has closed the watchdog message: the commands come back, the progress hides.
    void commandsBack();
    void blinkTick();

signals:
    void changed();

private:
    QString m_statusText;
    QString m_notice;
    bool m_statusVisible = false;
    bool m_blinking = false;
    bool m_progressVisible = false;
    int m_progressValue = 0;
    bool m_commandsEnabled = true;
    bool m_sessionFinished = false;
    int m_finishTicks = 0;
};
