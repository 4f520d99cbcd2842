#pragma once

#include "simulated_port.h"

#include <QByteArray>

/// The memory of the radio that the demo mode simulates: a few channels in the 400-500 MHz band
/// and a line of embedded text, so that a first read shows something.
QByteArray demoMemory();

/// The port of the demo mode: the simulated radio on COM1, paced at 9600 baud; no other port
/// exists.
class DemoPort : public SimulatedPort
{
    Q_OBJECT
public:
    explicit DemoPort(RadioSimulator &radio, QObject *parent = nullptr)
        : SimulatedPort(radio, true, parent)
    {}
    bool open(int number) override { return number == 1 && SimulatedPort::open(number); }
    Failure lastFailure() const override { return Failure::Absent; }
    QString deviceName(int number) const override
    {
        return number == 1 ? QStringLiteral("KP-7Z demo radio") : QString();
    }
};
