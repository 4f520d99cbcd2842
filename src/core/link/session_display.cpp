/*
 * Holds what the main window shows of a session. sessionStarted() disables the commands and starts
 * the blinking. Block acknowledges advance the progress bar. After finished(), blinkTick() counts
 * FinishBlinks ticks and then brings the commands back. After watchdogExpired(), the blinking
 * stops and the commands wait for commandsBack(). Every change emits changed().
 */
#include "session_display.h"

void SessionDisplay::sessionStarted(const QString &runningText)
{
    m_commandsEnabled = false;
    m_statusText = runningText;
    m_notice.clear();
    m_blinking = true;
    m_sessionFinished = false;
    m_finishTicks = 0;
    emit changed();
}

void SessionDisplay::setRunningText(const QString &text)
{
    m_statusText = text;
    emit changed();
}

void SessionDisplay::blockPhaseBegins()
{
    m_progressVisible = true;
    m_progressValue = 0;
    emit changed();
}

void SessionDisplay::progressStep(bool reading)
{
    if (m_progressValue < ProgressMaximum)
        m_progressValue += reading ? 25 : 10;
    emit changed();
}

void SessionDisplay::finished(const QString &text, const QString &notice)
{
    m_statusText = text;
    m_notice = notice;
    m_sessionFinished = true;
    m_progressVisible = false;
    emit changed();
}

void SessionDisplay::watchdogExpired()
{
    m_statusVisible = false;
    m_blinking = false;
    emit changed();
}

void SessionDisplay::commandsBack()
{
    m_commandsEnabled = true;
    m_progressVisible = false;
    emit changed();
}

void SessionDisplay::blinkTick()
{
    if (!m_blinking)
        return;
    m_statusVisible = !m_statusVisible;
    // Ticks are counted only after finished(), so while the session runs the status text blinks
    // without end.
    if (m_sessionFinished)
        ++m_finishTicks;
    // With FinishBlinks at 6 and ticks of 200 ms, the commands come back about 1.2 s after the
    // end.
    if (m_finishTicks >= FinishBlinks) {
        m_finishTicks = 0;
        m_sessionFinished = false;
        // A notice stays on as steady status text; with no notice the status line hides.
        m_statusVisible = !m_notice.isEmpty();
        if (m_statusVisible)
            m_statusText = m_notice;
        m_blinking = false;
        m_commandsEnabled = true;
    }
    emit changed();
}
