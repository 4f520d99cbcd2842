/*
 * Stands in for the machine a serial-port check inspects. Real files and symbolic links under a
 * temporary folder play sysfs, /proc, /dev, /var/lock and /etc, while the user, groups, process
 * id, device nodes and the outcome of opening a port are plain fields a test sets. Every write,
 * link and process helper prefixes its path with root(), so paths are given as the system would
 * name them. add() builds named scenarios from those helpers, each call adding to what earlier
 * calls laid down, and an unknown name fails the test. tryOpen() records each path it is asked for
 * so a test can check which ports were tried.
 */
#pragma once

#include "link/connection_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

// A system built in a temporary folder: sysfs, /proc, /dev and /var/lock as files and links,
// and whatever files cannot show (character devices, who we are, how an open goes) scripted.
class FakeSystem : public SystemProbe
{
public:
    QTemporaryDir folder;
    uint uid = 1000;
    QList<uint> groups = {1000};
    qint64 pid = 100;
    // Scripted device nodes by path; node() answers from these before falling back to the base
    // class, since a plain file cannot be a character device.
    QMap<QString, Node> devices;
    // What every tryOpen() returns; the "denied" and "busy" ingredients replace it, the last one
    // added winning.
    Opening opening;
    // Mutable so that the const tryOpen() can append to it.
    mutable QStringList opened;

    QString root() const override { return folder.path(); }
    uint userId() const override { return uid; }
    QList<uint> groupIds() const override { return groups; }
    qint64 processId() const override { return pid; }
    Opening tryOpen(const QString &path) const override
    {
        // Cuts off as many leading characters as root() has, so a path under the folder is
        // recorded as the system sees it, e.g. "/dev/ttyUSB0".
        opened.append(path.mid(root().size()));
        return opening;
    }
    Node node(const QString &path) const override
    {
        return devices.contains(path) ? devices.value(path) : SystemProbe::node(path);
    }

    void write(const QString &path, const QByteArray &text) const
    {
        const QString local = root() + path;
        // Parent folders are made first, as QFile does not create them.
        QDir().mkpath(QFileInfo(local).path());
        QFile file(local);
        // On failure QVERIFY records it and returns from this helper only; the calling test goes
        // on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A link at `path` to `target`, which is inside the system when it starts with "/sys".
    void link(const QString &path, const QString &target) const
    {
        const QString local = root() + path;
        QDir().mkpath(QFileInfo(local).path());
        // Targets under /sys are moved into the folder; any other target, such as the /dev path of
        // an open file, is kept verbatim as the link's text.
        const QString to = target.startsWith(QLatin1String("/sys")) ? root() + target : target;
        // A target inside the folder is created as a folder so the link does not dangle and files
        // can later be written beneath it.
        if (to.startsWith(root()))
            QDir().mkpath(to);
        // QFile::link fails when the link already exists, so adding an ingredient that makes the
        // same link twice fails the test.
        QVERIFY(QFile::link(to, local));
    }
    void process(qint64 id, const QByteArray &name, const QStringList &files = {}) const
    {
        // comm holds the process name followed by a newline.
        write(QStringLiteral("/proc/%1/comm").arg(id), name + '\n');
        QDir().mkpath(root() + QStringLiteral("/proc/%1/fd").arg(id));
        // Descriptors are numbered from 3, after the standard three: files {"/dev/null",
        // "/dev/ttyUSB0"} give fd/3 and fd/4.
        for (int fd = 0; fd < files.size(); ++fd)
            link(QStringLiteral("/proc/%1/fd/%2").arg(id).arg(fd + 3), files[fd]);
    }

    // Ingredients of a system, by name.
    void add(const QString &ingredient)
    {
        // One USB device folder serves both "ftdi" and "acm", so the two write the same idVendor
        // and idProduct files and the later call's values stand.
        const QString usb = QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2");
        if (ingredient == QLatin1String("ftdi")) {
            write(usb + QStringLiteral("/idVendor"), "0403\n");
            write(usb + QStringLiteral("/idProduct"), "6001\n");
            write(usb + QStringLiteral("/manufacturer"), "FTDI\n");
            write(usb + QStringLiteral("/product"), "FT232R USB UART\n");
            // The tty folder sits under the interface folder, which sits under the device folder
            // holding the vendor and product files.
            const QString port = usb + QStringLiteral("/1-2:1.0/ttyUSB0");
            link(port + QStringLiteral("/driver"),
                 QStringLiteral("/sys/bus/usb-serial/drivers/ftdi_sio"));
            link(QStringLiteral("/sys/class/tty/ttyUSB0/device"), port);
            devices[QStringLiteral("/dev/ttyUSB0")] = {Kind::CharacterDevice, 20};
            // The group file gives id 20 a name; "in dialout" adds that same id to the user's
            // groups.
            write(QStringLiteral("/etc/group"), "root:x:0:\ndialout:x:20:\nplugdev:x:46:\n");
        } else if (ingredient == QLatin1String("acm")) {
            // An ACM port is its USB interface; this one tells no names.
            write(usb + QStringLiteral("/idVendor"), "1a86\n");
            write(usb + QStringLiteral("/idProduct"), "7523\n");
            const QString interface = usb + QStringLiteral("/1-2:1.0");
            link(interface + QStringLiteral("/driver"),
                 QStringLiteral("/sys/bus/usb/drivers/cdc_acm"));
            link(QStringLiteral("/sys/class/tty/ttyACM0/device"), interface);
            devices[QStringLiteral("/dev/ttyACM0")] = {Kind::CharacterDevice, 20};
        } else if (ingredient.startsWith(QLatin1String("latency "))) {
            // The text after "latency " (eight characters) becomes the timer value: "latency 16"
            // writes "16\n".
            write(QStringLiteral("/sys/bus/usb-serial/devices/ttyUSB0/latency_timer"),
                  ingredient.mid(8).toLatin1() + '\n');
        } else if (ingredient == QLatin1String("in dialout")) {
            groups.append(20);
        } else if (ingredient == QLatin1String("denied")) {
            // Every later tryOpen() reports this outcome.
            opening = {Access::Denied, QStringLiteral("Permission denied")};
        } else if (ingredient == QLatin1String("busy")) {
            opening = {Access::Busy, QStringLiteral("Device or resource busy")};
        } else if (ingredient == QLatin1String("minicom")) {
            // Another process holding /dev/ttyUSB0 as fd 4, after /dev/null at fd 3.
            process(4242, "minicom", {QStringLiteral("/dev/null"), QStringLiteral("/dev/ttyUSB0")});
        } else if (ingredient == QLatin1String("this program holds it")) {
            // The same id as pid, so the port appears held by this process itself.
            process(pid, "kp7z", {QStringLiteral("/dev/ttyUSB0")});
        } else if (ingredient == QLatin1String("lock of cu")) {
            process(4243, "cu");
            // The lock names process 4243, padded to ten characters, and that process exists here.
            write(QStringLiteral("/var/lock/LCK..ttyUSB0"), "      4243\n");
        } else if (ingredient == QLatin1String("stale lock")) {
            // A lock naming a pid with no /proc entry unless a test creates one.
            write(QStringLiteral("/var/lock/LCK..ttyUSB0"), "      9999\n");
        } else if (ingredient == QLatin1String("own lock")) {
            process(pid, "kp7z");
            // A lock with this program's own pid, unpadded, and its name on a second line.
            write(QStringLiteral("/var/lock/LCK..ttyUSB0"), QByteArray::number(pid) + "\nkp7z\n");
        } else if (ingredient == QLatin1String("ModemManager")) {
            process(812, "ModemManager");
        } else if (ingredient == QLatin1String("regular file")) {
            // A plain file at the device path; with no scripted node, node() leaves it to the base
            // class.
            write(QStringLiteral("/dev/ttyUSB0"), "not a device");
        } else if (ingredient == QLatin1String("character device, no terminal")) {
            // As /dev/null is: a device node the kernel does not list among its terminals.
            devices[QStringLiteral("/dev/ttyUSB0")] = {Kind::CharacterDevice, 0};
        } else if (ingredient == QLatin1String("simulator on pts/5")) {
            // The simulator holds the master and the slave of a pseudo-terminal; the fdinfo of its
            // fd 3, the /dev/ptmx one, carries tty-index 5, matching pts/5.
            devices[QStringLiteral("/dev/pts/5")] = {Kind::CharacterDevice, 5};
            process(555, "kp7z-radio-sim",
                    {QStringLiteral("/dev/ptmx"), QStringLiteral("/dev/pts/5")});
            write(QStringLiteral("/proc/555/fdinfo/3"),
                  "pos:\t0\nflags:\t02104002\ntty-index:\t5\n");
        } else {
            // QFAIL returns from add() only, marking the calling test failed.
            QFAIL(qPrintable(QStringLiteral("no ingredient %1").arg(ingredient)));
        }
    }
};
