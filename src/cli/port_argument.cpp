#include "port_argument.h"

#include "qt_serial_port.h"

#include <QFileInfo>

PortNumbers portArgument(const QString &port, int *number)
{
    bool isNumber = false;
    *number = port.toInt(&isNumber);
    if (isNumber && *number >= 1 && *number <= PortNumbers::Count)
        return QtSerialPort::systemPortNumbers();
    *number = 1;
    return PortNumbers({}, {{1, QFileInfo(port).absoluteFilePath()}});
}
