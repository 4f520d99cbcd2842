#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

/// A serial port as the radio link needs it: a byte pipe opened by port number (1..20), fixed
/// at 9600 baud, 8 data bits, no parity, 1 stop bit. Received bytes and breaks arrive as signals
/// on the thread that owns the port. Failures to open are not errors the caller handles: it
/// looks at isOpen() afterwards.
class SerialPort : public QObject
{
    Q_OBJECT
public:
    /// Why the last open failed.
    enum class Failure { None, Absent, Busy, PermissionDenied, Other };

    using QObject::QObject;

    /// Closes any open port and opens port `number`. Returns whether it is open now.
    virtual bool open(int number) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// The number of the port last opened or tried (0 for none).
    virtual int number() const = 0;
    /// Sends bytes in order.
    virtual void write(const QByteArray &bytes) = 0;
    virtual Failure lastFailure() const { return Failure::None; }
    /// Bytes written but not yet handed to the system.
    virtual qint64 pendingBytes() const { return 0; }
    /// The device behind port `number`, for showing to the user (empty when none).
    virtual QString deviceName(int number) const { return QStringLiteral("COM%1").arg(number); }

signals:
    void bytesReceived(const QByteArray &bytes);
    void breakReceived();
};
