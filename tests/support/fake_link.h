#pragma once

#include "link/serial_port.h"
#include "link/watchdog.h"

#include <QList>

/// A port that records every frame written and never receives on its own.
class RecordingPort : public SerialPort
{
public:
    bool openResult = true;
    QList<QByteArray> frames;

    bool open(int number) override
    {
        m_number = number;
        m_open = openResult;
        return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    int number() const override { return m_number; }
    void write(const QByteArray &bytes) override { frames.append(bytes); }

    void receive(const QByteArray &bytes) { emit bytesReceived(bytes); }

private:
    bool m_open = false;
    int m_number = 0;
};

/// A watchdog that only runs in the test's imagination: the test expires it by hand.
class ManualWatchdog : public Watchdog
{
public:
    bool running = false;
    int starts = 0;
    void start() override
    {
        running = true;
        ++starts;
    }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
};
