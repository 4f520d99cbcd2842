#pragma once

#include "link/port_numbers.h"
#include "link/serial_port.h"

#include <QSerialPort>
#include <functional>
#include <optional>

/// The serial port of the radio link on QSerialPort: 9600 baud, 8 data bits, no parity, one stop
/// bit, no flow control, raw bytes. Port numbers map to devices through PortNumbers. A port that
/// vanishes while open (the cable pulled) is closed; a running session then ends through its
/// watchdog.
class QtSerialPort : public SerialPort
{
    Q_OBJECT
public:
    explicit QtSerialPort(PortNumbers numbers, QObject *parent = nullptr);
    /// The numbering is made when a port is first needed: listing the system's serial devices
    /// takes a while, and the main window need not wait for it.
    explicit QtSerialPort(std::function<PortNumbers()> numbering, QObject *parent = nullptr);

    /// The numbering of this system: its serial devices, with the pins of the environment
    /// variable KP7Z_PORTS ("3=/dev/pts/5;4=/dev/ttyUSB1") over those of the settings.
    static PortNumbers systemPortNumbers(const QString &settingsPins = QString());

    bool open(int number) override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    int number() const override { return m_number; }
    void write(const QByteArray &bytes) override;
    Failure lastFailure() const override { return m_failure; }
    qint64 pendingBytes() const override { return m_port.isOpen() ? m_port.bytesToWrite() : 0; }
    QString deviceName(int number) const override { return numbers().device(number); }
    /// The system's reason for the last failure.
    QString errorString() const { return m_port.errorString(); }

private:
    void onError(QSerialPort::SerialPortError error);
    const PortNumbers &numbers() const;

    std::function<PortNumbers()> m_numbering;
    mutable std::optional<PortNumbers> m_numbers;
    QSerialPort m_port;
    int m_number = 0;
    Failure m_failure = Failure::None;
};
