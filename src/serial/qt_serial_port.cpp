#include "qt_serial_port.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace {

// USB adapters may hold received bytes back to fill a packet: an FTDI chip waits up to 16 ms
// before it passes on a lone byte, which the radio's one-byte acknowledges would pay on every
// block. Asking the driver for low latency shortens that to 1 ms. Drivers without the setting
// (and pseudo-terminals) refuse it, which changes nothing.
void requestLowLatency([[maybe_unused]] int handle)
{
#ifdef Q_OS_LINUX
    serial_struct settings{};
    if (handle >= 0 && ioctl(handle, TIOCGSERIAL, &settings) == 0 &&
        !(settings.flags & ASYNC_LOW_LATENCY)) {
        settings.flags |= ASYNC_LOW_LATENCY;
        ioctl(handle, TIOCSSERIAL, &settings);
    }
#endif
}

} // namespace

QtSerialPort::QtSerialPort(PortNumbers numbers, QObject *parent)
    : QtSerialPort([numbers] { return numbers; }, parent)
{}

QtSerialPort::QtSerialPort(std::function<PortNumbers()> numbering, QObject *parent)
    : SerialPort(parent), m_numbering(std::move(numbering))
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty())
            emit bytesReceived(bytes);
    });
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

PortNumbers QtSerialPort::systemPortNumbers(const QString &settingsPins)
{
    QList<SerialDevice> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const bool usb = info.hasVendorIdentifier() ||
                         info.portName().startsWith(QLatin1String("ttyUSB")) ||
                         info.portName().startsWith(QLatin1String("ttyACM"));
        devices.append({info.systemLocation(), info.description(), usb});
    }
    QMap<int, QString> pins = PortNumbers::parsePins(settingsPins);
    const QMap<int, QString> environment =
        PortNumbers::parsePins(qEnvironmentVariable("KP7Z_PORTS"));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        pins[it.key()] = it.value();
    return PortNumbers(devices, pins);
}

const PortNumbers &QtSerialPort::numbers() const
{
    if (!m_numbers)
        m_numbers = m_numbering();
    return *m_numbers;
}

bool QtSerialPort::open(int number)
{
    close();
    m_number = number;
    const QString device = numbers().device(number);
    if (device.isEmpty()) {
        m_failure = Failure::Absent;
        return false;
    }
    m_port.setPortName(device);
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        switch (m_port.error()) {
        case QSerialPort::DeviceNotFoundError:
            m_failure = Failure::Absent;
            break;
        case QSerialPort::PermissionError:
            // Qt reports a port locked by another program as a permission error too.
            m_failure = QFileInfo(device).isWritable() ? Failure::Busy : Failure::PermissionDenied;
            break;
        case QSerialPort::OpenError:
            m_failure = Failure::Busy;
            break;
        default:
            m_failure = Failure::Other;
            break;
        }
        return false;
    }
    requestLowLatency(int(m_port.handle()));
    m_failure = Failure::None;
    return true;
}

void QtSerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
}

void QtSerialPort::write(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return;
    m_port.write(bytes);
    // Hand the frame to the system now instead of on the next pass of the event loop; the radio
    // answers sooner. flush() does not wait for the bytes to leave.
    m_port.flush();
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    // A port that vanished (a USB cable pulled) reports a resource or read error; close it so
    // that nothing more is read or written. Modem-line failures are harmless and ignored.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError)
        close();
}
