/*
 * Maps port numbers 1..Count to serial device paths, and reads user pins from text. On Windows
 * each number n is simply COMn, and the device list only supplies descriptions. Elsewhere pinned
 * numbers are placed first; the remaining devices then take the lowest free numbers, USB adapters
 * before the others and each group in natural path order, until Count is reached. device() and
 * description() look a number up and give empty text for a number with no device.
 */
#include "port_numbers.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Natural order: runs of digits compare as numbers, so "ttyS2" comes before "ttyS10".
bool naturalLess(const QString &a, const QString &b)
{
    // Two cursors are needed because a digit run may have a different length in each string ("S2"
    // against "S10").
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i, endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            // Numbers written differently, such as "02" and "2", compare equal here, and the
            // comparison moves on past both runs.
            const qulonglong numberA = a.mid(i, endA - i).toULongLong();
            const qulonglong numberB = b.mid(j, endB - j).toULongLong();
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // Every compared part was equal, so the string with less left over is the smaller: "ttyS"
    // comes before "ttyS0".
    return a.size() - i < b.size() - j;
}

} // namespace

PortNumbers::PortNumbers(const QList<SerialDevice> &devices, const QMap<int, QString> &pins)
{
#ifdef Q_OS_WIN
    Q_UNUSED(pins);
    for (int number = 1; number <= Count; ++number)
        m_ports[number] = {QStringLiteral("COM%1").arg(number), QString(), false};
    for (const SerialDevice &device : devices) {
        for (auto it = m_ports.begin(); it != m_ports.end(); ++it) {
            if (it->path == device.path)
                it->description = device.description;
        }
    }
#else
    // stable_sort keeps the given order among devices that compare equal; a USB device alone sorts
    // before a non-USB one, whatever the paths.
    QList<SerialDevice> ordered = devices;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SerialDevice &a, const SerialDevice &b) {
                         if (a.usb != b.usb)
                             return a.usb;
                         return naturalLess(a.path, b.path);
                     });
    // Pins go in first so that the fill loop below skips their numbers. A pinned path the system
    // does not list still gets its port, with no description and usb false.
    for (auto it = pins.begin(); it != pins.end(); ++it) {
        SerialDevice device{it.value(), QString(), false};
        for (const SerialDevice &known : devices) {
            if (known.path == it.value())
                device = known;
        }
        m_ports[it.key()] = device;
    }
    // Example: with port 1 pinned and devices ttyS0 and ttyUSB0, ttyUSB0 becomes 2 and ttyS0
    // becomes 3. Devices left over once all Count numbers are taken get no port.
    int number = 1;
    for (const SerialDevice &device : ordered) {
        // A device that is pinned does not get a second number.
        if (pins.values().contains(device.path))
            continue;
        while (number <= Count && m_ports.contains(number))
            ++number;
        if (number > Count)
            break;
        m_ports[number++] = device;
    }
#endif
}

QString PortNumbers::device(int number) const
{
    return m_ports.value(number).path;
}

QString PortNumbers::description(int number) const
{
    return m_ports.value(number).description;
}

QMap<int, QString> PortNumbers::parsePins(const QString &text)
{
    QMap<int, QString> pins;
    for (const QString &part :
         text.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // A part with no "=", or one that starts with "=", is dropped. A later pin for the same
        // number replaces an earlier one, so "3=/dev/pts/5;25=/dev/x" gives only 3.
        if (equals <= 0)
            continue;
        bool ok = false;
        const int number = part.left(equals).trimmed().toInt(&ok);
        const QString path = part.mid(equals + 1).trimmed();
        if (ok && number >= 1 && number <= Count && !path.isEmpty())
            pins[number] = path;
    }
    return pins;
}
