/*
 * Turns a --port argument into a port numbering and number, and closes a port once its output has
 * been sent.
 */
#include "port_argument.h"

#include "qt_serial_port.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

PortNumbers portArgument(const QString &port, int *number)
{
    bool isNumber = false;
    *number = port.toInt(&isNumber);
    // A number in range keeps the system's numbering. Anything else, including "0" or an
    // out-of-range number, is taken as a device path placed on COM1.
    if (isNumber && *number >= 1 && *number <= PortNumbers::Count)
        return QtSerialPort::systemPortNumbers();
    *number = 1;
    return PortNumbers({}, {{1, QFileInfo(port).absoluteFilePath()}});
}

void drainAndClose(SerialPort &port)
{
    if (port.isOpen()) {
        QTimer drain;
        drain.setInterval(5);
        QEventLoop draining;
        int rounds = 0;
        QObject::connect(&drain, &QTimer::timeout, &draining, [&] {
            // The port is polled every 5 ms and waiting stops once nothing is pending or after 200
            // polls (about one second). The first poll comes only after the first 5 ms.
            if (port.pendingBytes() == 0 || ++rounds > 200)
                draining.quit();
        });
        drain.start();
        draining.exec();
    }
    port.close();
}
