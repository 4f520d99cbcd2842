#pragma once

#include <QList>
#include <QMap>
#include <QString>

/// A serial device of the system.
struct SerialDevice
{
    QString path;        ///< "/dev/ttyUSB0"
    QString description; ///< what the system says it is, possibly empty
    bool usb = false;    ///< a USB adapter (the usual programming cable)
};

/// The one place where port numbers 1..20 (COM1..COM20) meet device names. On Windows COMn is
/// "COMn". Elsewhere the numbers follow a stable order of the system's serial devices, USB
/// adapters first, in natural order of their paths ("ttyS2" before "ttyS10"), and a user may pin
/// any number to any device path (a simulator's pseudo-terminal, say).
class PortNumbers
{
public:
    static constexpr int Count = 20;

    PortNumbers() = default;
    PortNumbers(const QList<SerialDevice> &devices, const QMap<int, QString> &pins);

    /// The device of port `number`, or an empty text when it has none.
    QString device(int number) const;
    /// What the system says of the device of port `number`.
    QString description(int number) const;

    /// Pins written as "3=/dev/pts/5;4=/dev/ttyUSB1" (";" or "," between them). Numbers outside
    /// 1..20 and malformed parts are ignored.
    static QMap<int, QString> parsePins(const QString &text);

private:
    QMap<int, SerialDevice> m_ports;
};
