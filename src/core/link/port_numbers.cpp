#include "port_numbers.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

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
    QList<SerialDevice> ordered = devices;
    QCollator collator;
    collator.setNumericMode(true);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&collator](const SerialDevice &a, const SerialDevice &b) {
                         if (a.usb != b.usb)
                             return a.usb;
                         return collator.compare(a.path, b.path) < 0;
                     });
    for (auto it = pins.begin(); it != pins.end(); ++it) {
        SerialDevice device{it.value(), QString(), false};
        for (const SerialDevice &known : devices) {
            if (known.path == it.value())
                device = known;
        }
        m_ports[it.key()] = device;
    }
    int number = 1;
    for (const SerialDevice &device : ordered) {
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
