/*
 * Diagnoses the link to a radio in two stages. SystemCheck reads through a SystemProbe to classify
 * the device node, name the adapter behind it from sysfs, find processes holding it from /proc,
 * and inspect UUCP lock files, the FTDI latency timer and a running ModemManager. Each observation
 * becomes a Finding of severity Ok, Warning or Problem, with an optional advice text.
 * RadioIdentification then drives the ProtocolEngine in Identify direction and turns what came
 * back into one more Finding. ConnectionCheck::run chains the two stages, emitting changed as
 * findings grow and finished once at the end.
 */
#include "connection_check.h"

#include "port_numbers.h"
#include "serial_port.h"
#include "watchdog.h"

#include "image/memory_layout.h"
#include "lang/language.h"
#include "state/band_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The whole of a small system file, trimmed; empty when it cannot be read.
QString readText(const QString &path)
{
    // A missing or unreadable file gives an empty text, which callers take to mean "not present".
    // At most the first 4096 bytes are read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

// The entries of /proc that are processes.
QList<qint64> processIds(const QString &proc)
{
    QList<qint64> pids;
    for (const QString &entry : QDir(proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        // Only all-digit entries are processes; names such as "self" or "sys" fail toLongLong and
        // are skipped.
        const qint64 pid = entry.toLongLong(&number);
        if (number && pid > 0)
            pids.append(pid);
    }
    return pids;
}

QString hexBytes(const QByteArray &bytes)
{
    // Example: the bytes 06 and a1 come out as "06 A1", upper-case and separated by spaces.
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

Finding ok(const QString &statement)
{
    // An Ok finding carries no advice text.
    return {Finding::Severity::Ok, statement, QString()};
}

} // namespace

QString severityName(Finding::Severity severity)
{
    // Problem gets its name after the switch, so any value the switch does not return for also
    // reads "problem".
    switch (severity) {
    case Finding::Severity::Ok:
        return QStringLiteral("ok");
    case Finding::Severity::Warning:
        return QStringLiteral("warning");
    case Finding::Severity::Problem:
        break;
    }
    return QStringLiteral("problem");
}

bool hasProblem(const QList<Finding> &findings)
{
    // Warnings and Ok findings never count; run uses this to decide whether to send anything to
    // the radio.
    return std::any_of(findings.begin(), findings.end(), [](const Finding &finding) {
        return finding.severity == Finding::Severity::Problem;
    });
}

// ---- the system ----

SystemProbe::Node SystemProbe::node(const QString &path) const
{
    // When stat fails, the Node is returned as default-constructed.
    Node node;
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::stat(QFile::encodeName(root() + path).constData(), &status) != 0)
        return node;
    // The device's group is kept for the permission finding, which names it and tests this user's
    // membership.
    node.group = status.st_gid;
    if (S_ISCHR(status.st_mode))
        node.kind = Kind::CharacterDevice;
    else if (S_ISREG(status.st_mode))
        node.kind = Kind::RegularFile;
    else if (S_ISDIR(status.st_mode))
        node.kind = Kind::Directory;
    else
        node.kind = Kind::Other;
#else
    // Without stat, this branch never reports CharacterDevice and leaves the group unset.
    const QFileInfo info(root() + path);
    if (info.exists())
        node.kind = info.isDir()    ? Kind::Directory
                    : info.isFile() ? Kind::RegularFile
                                    : Kind::Other;
#endif
    return node;
}

// Takes the first line whose third field equals `id` and whose name is not empty. An unknown id
// comes back as its number, e.g. 20 gives "20".
QString SystemProbe::groupName(uint id) const
{
    // name:password:id:members
    const QStringList lines =
        readText(root() + QStringLiteral("/etc/group")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(':'));
        if (fields.size() >= 3 && fields[2].toUInt() == id && !fields[0].isEmpty())
            return fields[0];
    }
    return QString::number(id);
}

uint LocalSystem::userId() const
{
#ifdef Q_OS_UNIX
    return ::getuid();
#else
    return 0;
#endif
}

QList<uint> LocalSystem::groupIds() const
{
    QList<uint> ids;
#ifdef Q_OS_UNIX
    // The primary group comes first, then the supplementary ones. getgroups(0, nullptr) only asks
    // for the count. The count the second call returns bounds the loop, so a failure (-1) adds
    // nothing. A duplicate of the primary group does no harm to contains().
    ids.append(::getgid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        QList<gid_t> groups(count);
        const int got = ::getgroups(count, groups.data());
        for (int i = 0; i < got; ++i)
            ids.append(groups[i]);
    }
#endif
    return ids;
}

qint64 LocalSystem::processId() const
{
    return QCoreApplication::applicationPid();
}

SystemProbe::Opening LocalSystem::tryOpen(const QString &path) const
{
#ifdef Q_OS_UNIX
    // Without O_NONBLOCK a port could wait for its carrier line.
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The port is opened only to learn what the system says about it, and is closed at once.
    if (handle >= 0) {
        ::close(handle);
        return {Access::Opened, QString()};
    }
    const int error = errno;
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    // The errno is sorted into Access kinds that device() words differently; every kind except
    // Opened keeps the strerror text as its reason.
    switch (error) {
    case EACCES:
    case EPERM:
        return {Access::Denied, reason};
    case EBUSY:
        return {Access::Busy, reason};
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return {Access::Absent, reason};
    default:
        return {Access::Failed, reason};
    }
#else
    // Here only Opened and Failed are told apart.
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        return {Access::Opened, QString()};
    return {Access::Failed, file.errorString()};
#endif
}

QString LocalSystem::groupName(uint id) const
{
#ifdef Q_OS_UNIX
    // Through the system's name service, which knows more groups than /etc/group.
    if (const struct group *entry = ::getgrgid(id))
        return QString::fromLocal8Bit(entry->gr_name);
#endif
    // Falls back to reading /etc/group when the name service has no entry for the id.
    return SystemProbe::groupName(id);
}

// Follows symbolic links, e.g. from /dev/serial/by-id/… to /dev/ttyUSB0, and strips the canonical
// root again. Example: with root /tmp/r and a target of /tmp/r/dev/ttyUSB0, the result is
// /dev/ttyUSB0. An unresolvable link, or one leading outside the root, keeps the name as given.
QString SystemCheck::resolved(const QString &device) const
{
    const QString root = m_probe.root();
    const QString canonical = QFileInfo(local(device)).canonicalFilePath();
    const QString canonicalRoot = root.isEmpty() ? QString() : QFileInfo(root).canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(canonicalRoot))
        return device;
    return canonical.mid(canonicalRoot.size());
}

Adapter SystemCheck::adapter(const QString &device) const
{
    Adapter adapter;
    // The resolved file name, e.g. ttyUSB0, selects /sys/class/tty/ttyUSB0/device; a tty without
    // that link gives an empty Adapter.
    const QString name = QFileInfo(resolved(device)).fileName();
    const QString port =
        QFileInfo(local(QStringLiteral("/sys/class/tty/%1/device").arg(name))).canonicalFilePath();
    if (port.isEmpty())
        return adapter;
    // Since Linux 6.5 a built-in port sits below a "port" and a "ctrl" device of the
    // serial-base bus; the driver that names the hardware is above them.
    QDir node(port);
    // Climbs at most three levels and takes the first driver outside the serial-base bus. When no
    // driver link exists at a level, the empty canonical path ends the loop with an empty driver;
    // three serial-base levels also leave it empty.
    for (int level = 0; level < 3; ++level) {
        const QString driver =
            QFileInfo(node.filePath(QStringLiteral("driver"))).canonicalFilePath();
        if (!driver.contains(QLatin1String("/bus/serial-base/"))) {
            adapter.driver = QFileInfo(driver).fileName();
            break;
        }
        if (!node.cdUp())
            break;
    }
    // A USB serial port sits below its USB interface, which sits below the USB device that
    // carries the ids; an ACM port is the interface itself.
    QDir up(port);
    // cdUp runs before the first read, so the port's own folder is never read. The first ancestor
    // within three levels that has idVendor supplies all the USB fields.
    for (int level = 0; level < 3 && up.cdUp(); ++level) {
        const QString vendor = readText(up.filePath(QStringLiteral("idVendor")));
        if (vendor.isEmpty())
            continue;
        adapter.usb = true;
        adapter.vendorId = vendor;
        adapter.productId = readText(up.filePath(QStringLiteral("idProduct")));
        adapter.manufacturer = readText(up.filePath(QStringLiteral("manufacturer")));
        adapter.product = readText(up.filePath(QStringLiteral("product")));
        break;
    }
    return adapter;
}

QString SystemCheck::processName(qint64 pid) const
{
    // The kernel's short command name; empty when the process has ended or its /proc entry cannot
    // be read.
    return readText(local(QStringLiteral("/proc/%1/comm").arg(pid)));
}

QList<Holder> SystemCheck::holders(const QString &device) const
{
    const QString system = resolved(device);
    // The master side of a pseudo-terminal is /dev/ptmx, and its fdinfo names the terminal.
    const QString pty = QStringLiteral("/dev/pts/");
    // Example: for /dev/pts/3 the text is "tty-index:\t3", the line Linux writes into the fdinfo
    // of a ptmx descriptor opened for that terminal.
    const QString ptyIndex = system.startsWith(pty)
                                 ? QStringLiteral("tty-index:\t") + system.mid(pty.size())
                                 : QString();
    QList<Holder> holders;
    const QString proc = local(QStringLiteral("/proc"));
    for (const qint64 pid : processIds(proc)) {
        // This program's own descriptors are skipped, so a port open here never shows up as held
        // by someone else.
        if (pid == m_probe.processId())
            continue;
        // Other users' descriptors cannot be read without privileges: those stay unknown.
        const QString folder = QStringLiteral("%1/%2/").arg(proc).arg(pid);
        const QDir fds(folder + QStringLiteral("fd"));
        bool holds = false;
        bool master = false;
        for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fds.filePath(fd));
            // A descriptor may point at the resolved node or at the name as given; both count.
            if (target == system || target == device) {
                holds = true;
            } else if (!ptyIndex.isEmpty() && (target == QLatin1String("/dev/ptmx") ||
                                               target == QLatin1String("/dev/pts/ptmx"))) {
                const QStringList info =
                    readText(folder + QStringLiteral("fdinfo/") + fd).split(QLatin1Char('\n'));
                // A process may hold several ptmx descriptors; any one naming this index marks it
                // as the other end.
                master = master || info.contains(ptyIndex);
            }
        }
        // A process that both holds the device and owns its master side is listed once, with the
        // third field, read as otherEnd by device(), set.
        if (holds || master)
            holders.append({pid, processName(pid), master});
    }
    return holders;
}

QList<Holder> SystemCheck::processes(const QString &name) const
{
    QList<Holder> found;
    for (const qint64 pid : processIds(local(QStringLiteral("/proc")))) {
        // Compares whole comm names. The kernel cuts comm to 15 characters, and "ModemManager"
        // fits within that.
        if (processName(pid) == name)
            found.append({pid, name});
    }
    return found;
}

QString SystemCheck::holderText(const QList<Holder> &holders) const
{
    // Example: {1234, "minicom"} and {99, ""} give "minicom (pid 1234), pid 99".
    QStringList names;
    for (const Holder &holder : holders)
        names.append(holder.name.isEmpty()
                         ? QStringLiteral("pid %1").arg(holder.pid)
                         : QStringLiteral("%1 (pid %2)").arg(holder.name).arg(holder.pid));
    return names.join(QStringLiteral(", "));
}

QList<Finding> SystemCheck::device(const QString &device, int language, bool openHere) const
{
    // Findings come in a fixed order. A missing node, or one that is no serial device, returns a
    // single Problem at once. Otherwise the list covers what the adapter is, whether this user can
    // open the device, who else holds it, a UUCP lock, and the latency timer. openHere skips the
    // test open, since this program already has the port.
    QList<Finding> findings;
    const QString system = resolved(device);
    const QString name = QFileInfo(system).fileName();
    // The node is read under the name as given; stat follows links, so a link to a tty reads as
    // CharacterDevice.
    const SystemProbe::Node node = m_probe.node(device);
    const QString connectCable =
        localized(language,
                  QStringLiteral("请连接编程线并核对设备名称（USB 适配器一般是 /dev/ttyUSB0 或 "
                                 "/dev/ttyACM0）。"),
                  QStringLiteral("Connect the programming cable and check the device name (a "
                                 "USB adapter is usually /dev/ttyUSB0 or /dev/ttyACM0)."));
    switch (node.kind) {
    case SystemProbe::Kind::Missing:
        return {{Finding::Severity::Problem,
                 localized(language, QStringLiteral("%1：设备不存在"),
                           QStringLiteral("%1: no such device"))
                     .arg(device),
                 connectCable}};
    case SystemProbe::Kind::CharacterDevice:
        // Every terminal the kernel knows, serial ports included, is listed in /sys/class/tty;
        // pseudo-terminals are the exception.
        if (system.startsWith(QLatin1String("/dev/pts/")) ||
            QFileInfo::exists(local(QStringLiteral("/sys/class/tty/") + name)))
            break;
        return {{Finding::Severity::Problem,
                 localized(language, QStringLiteral("%1：不是串口设备（是其他字符设备）"),
                           QStringLiteral("%1: not a serial device (another kind of character "
                                          "device)"))
                     .arg(device),
                 localized(language, QStringLiteral("请指定编程线的设备，如 /dev/ttyUSB0。"),
                           QStringLiteral("Name the device of the programming cable, such as "
                                          "/dev/ttyUSB0."))}};
    case SystemProbe::Kind::RegularFile:
    case SystemProbe::Kind::Directory:
    case SystemProbe::Kind::Other:
        // Each non-device kind returns at once with its own wording in %2, so nothing below runs
        // for it.
        return {{Finding::Severity::Problem,
                 localized(language, QStringLiteral("%1：不是串口设备（%2）"),
                           QStringLiteral("%1: not a serial device (%2)"))
                     .arg(device, node.kind == SystemProbe::Kind::RegularFile
                                      ? localized(language, QStringLiteral("是普通文件"),
                                                  QStringLiteral("a regular file"))
                                  : node.kind == SystemProbe::Kind::Directory
                                      ? localized(language, QStringLiteral("是目录"),
                                                  QStringLiteral("a directory"))
                                      : localized(language, QStringLiteral("不是字符设备"),
                                                  QStringLiteral("not a character device"))),
                 localized(language, QStringLiteral("请指定编程线的设备，如 /dev/ttyUSB0。"),
                           QStringLiteral("Name the device of the programming cable, such as "
                                          "/dev/ttyUSB0."))}};
    }

    // What it is.
    const Adapter adapter = this->adapter(device);
    // Empty manufacturer and product texts are dropped. An adapter with neither and no driver
    // reads "/dev/ttyUSB0: USB serial adapter 1234:5678" with nothing in brackets.
    if (adapter.usb) {
        QStringList details;
        QStringList label = {adapter.manufacturer, adapter.product};
        label.removeAll(QString());
        if (!label.isEmpty())
            details.append(label.join(QLatin1Char(' ')));
        if (!adapter.driver.isEmpty())
            details.append(
                localized(language, QStringLiteral("驱动 %1"), QStringLiteral("driver %1"))
                    .arg(adapter.driver));
        QString statement = localized(language, QStringLiteral("%1：USB 串口适配器 %2:%3"),
                                      QStringLiteral("%1: USB serial adapter %2:%3"))
                                .arg(device, adapter.vendorId, adapter.productId);
        if (!details.isEmpty())
            statement += localized(language, QStringLiteral("（%1）"), QStringLiteral(" (%1)"))
                             .arg(details.join(
                                 localized(language, QStringLiteral("，"), QStringLiteral(", "))));
        findings.append(ok(statement));
    } else if (!adapter.driver.isEmpty()) {
        findings.append(
            {Finding::Severity::Ok,
             localized(language, QStringLiteral("%1：不是 USB 适配器的串口（驱动 %2）"),
                       QStringLiteral("%1: a serial port that is no USB adapter (driver %2)"))
                 .arg(device, adapter.driver),
             localized(language,
                       QStringLiteral("编程线通常是 USB 串口适配器（ttyUSB 或 ttyACM）。"),
                       QStringLiteral("The programming cable is usually a USB adapter "
                                      "(ttyUSB or ttyACM)."))});
    } else if (system.startsWith(QLatin1String("/dev/pts/"))) {
        findings.append(ok(localized(language, QStringLiteral("%1：伪终端，后面没有硬件"),
                                     QStringLiteral("%1: a pseudo-terminal, no hardware behind it"))
                               .arg(device)));
    }

    // Whether this user can open it.
    QList<Holder> holders;
    QList<Holder> otherEnds;
    // Processes on the master side of a pseudo-terminal are expected and reported as Ok; every
    // other holder is reported as a Problem further down.
    for (const Holder &holder : this->holders(device))
        (holder.otherEnd ? otherEnds : holders).append(holder);
    if (openHere) {
        findings.append(ok(localized(language, QStringLiteral("%1：本程序已打开此串口"),
                                     QStringLiteral("%1: open in this program"))
                               .arg(device)));
    } else {
        // Tests the device through local(), the same mapping used for every other path read here.
        const SystemProbe::Opening opening = m_probe.tryOpen(local(device));
        switch (opening.access) {
        case SystemProbe::Access::Opened:
            findings.append(ok(localized(language, QStringLiteral("%1：本用户可以打开"),
                                         QStringLiteral("%1: this user can open it"))
                                   .arg(device)));
            break;
        case SystemProbe::Access::Denied: {
            // The advice depends on whether the groups of this process already include the
            // device's group, since joining that group helps only when they do not.
            const QString group = m_probe.groupName(node.group);
            if (!m_probe.groupIds().contains(node.group)) {
                findings.append(
                    {Finding::Severity::Problem,
                     localized(language,
                               QStringLiteral("%1：没有权限打开；设备属于 %2 组，本用户不在该组"),
                               QStringLiteral("%1: permission denied; the device belongs to the "
                                              "group %2, which this user is not in"))
                         .arg(device, group),
                     localized(
                         language,
                         QStringLiteral("执行 sudo usermod -aG %1 $USER，然后注销并重新登录。"),
                         QStringLiteral("Run sudo usermod -aG %1 $USER, then log out and "
                                        "in again."))
                         .arg(group)});
            } else {
                findings.append(
                    {Finding::Severity::Problem,
                     localized(language, QStringLiteral("%1：没有权限打开，尽管本用户在 %2 组中"),
                               QStringLiteral("%1: permission denied, although this user is in "
                                              "the group %2"))
                         .arg(device, group),
                     localized(language,
                               QStringLiteral("请检查设备的权限（ls -l %1），它可能由 udev "
                                              "规则设定。"),
                               QStringLiteral("Check the device's permissions (ls -l %1); a "
                                              "udev rule may set them."))
                         .arg(system)});
            }
            break;
        }
        case SystemProbe::Access::Busy:
            // The program that holds it is named below when the system says which.
            if (holders.isEmpty())
                findings.append(
                    {Finding::Severity::Problem,
                     localized(language, QStringLiteral("%1：正被其他程序使用（系统未说明是哪个）"),
                               QStringLiteral("%1: in use by another program (the system does "
                                              "not say which)"))
                         .arg(device),
                     localized(language,
                               QStringLiteral("请关闭使用它的程序（如 minicom、screen 等终端程序）"
                                              "后再试。"),
                               QStringLiteral("Close the program that uses it (a terminal "
                                              "program such as minicom or screen) and try "
                                              "again."))});
            break;
        case SystemProbe::Access::Absent:
            // The reason carries the strerror text of ENOENT, ENODEV or ENXIO.
            findings.append(
                {Finding::Severity::Problem,
                 localized(language, QStringLiteral("%1：设备名存在，但后面没有设备（%2）"),
                           QStringLiteral("%1: the name exists but no device is "
                                          "behind it (%2)"))
                     .arg(device, opening.reason),
                 connectCable});
            break;
        case SystemProbe::Access::Failed:
            findings.append({Finding::Severity::Problem,
                             localized(language, QStringLiteral("%1：无法打开（%2）"),
                                       QStringLiteral("%1: cannot be opened (%2)"))
                                 .arg(device, opening.reason),
                             localized(language, QStringLiteral("请检查编程线的连接和设备名称。"),
                                       QStringLiteral("Check the cable's connection and the device "
                                                      "name."))});
            break;
        }
    }

    // Who else holds it: two programs on one port take each other's bytes.
    const QString closeIt = localized(language, QStringLiteral("请关闭该程序后再试。"),
                                      QStringLiteral("Close that program and try again."));
    if (!otherEnds.isEmpty())
        findings.append(ok(localized(language, QStringLiteral("%1：此伪终端的另一端是 %2"),
                                     QStringLiteral("%1: the other end of this pseudo-terminal "
                                                    "is %2"))
                               .arg(device, holderText(otherEnds))));
    if (!holders.isEmpty())
        findings.append({Finding::Severity::Problem,
                         localized(language, QStringLiteral("%1：正被 %2 打开"),
                                   QStringLiteral("%1: held open by %2"))
                             .arg(device, holderText(holders)),
                         closeIt});

    // A lock file in the old UUCP way: the owner's pid in text (older programs wrote it as a
    // binary int, which no current system does).
    const QString lock = QStringLiteral("/var/lock/LCK..%1").arg(name);
    QFile lockFile(local(lock));
    if (lockFile.exists()) {
        bool number = false;
        // Only the first line counts. An empty file or a non-number leaves `number` false, which
        // makes the lock count as not alive, and so stale.
        const qint64 pid =
            readText(local(lock)).section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong(&number);
        const QList<Holder> all = holders + otherEnds;
        // A pid already named among the holders or other ends is not reported a second time.
        const bool known = std::any_of(all.begin(), all.end(),
                                       [pid](const Holder &holder) { return holder.pid == pid; });
        const bool alive =
            number && pid > 0 && QFileInfo::exists(local(QStringLiteral("/proc/%1").arg(pid)));
        // A live lock owned by this program or by a listed holder adds nothing. A live lock owned
        // by any other pid is a Problem; a dead or unreadable one is a Warning.
        if (alive && pid != m_probe.processId() && !known) {
            findings.append({Finding::Severity::Problem,
                             localized(language, QStringLiteral("%1：被 %2 锁定（%3）"),
                                       QStringLiteral("%1: locked by %2 in %3"))
                                 .arg(device, holderText({{pid, processName(pid)}}), lock),
                             closeIt});
        } else if (!alive) {
            findings.append(
                {Finding::Severity::Warning,
                 localized(language, QStringLiteral("%1：锁文件 %2 已失效，其进程已不存在"),
                           QStringLiteral("%1: the lock file %2 is stale; its process no "
                                          "longer runs"))
                     .arg(device, lock),
                 localized(language, QStringLiteral("请删除它：sudo rm %1"),
                           QStringLiteral("Remove it: sudo rm %1"))
                     .arg(lock)});
        }
    }

    // An FTDI adapter holds a lone received byte back for its latency timer.
    const QString latencyPath =
        QStringLiteral("/sys/bus/usb-serial/devices/%1/latency_timer").arg(name);
    bool valid = false;
    // Only usb-serial devices have this attribute, so ACM and built-in ports leave `valid` false
    // and add nothing. Example: 16 gives the Warning; 1 or 0 gives the Ok finding.
    const int latency = readText(local(latencyPath)).toInt(&valid);
    if (valid && latency <= 1) {
        findings.append(ok(localized(language, QStringLiteral("%1：延迟计时器 %2 毫秒"),
                                     QStringLiteral("%1: latency timer %2 ms"))
                               .arg(device)
                               .arg(latency)));
    } else if (valid) {
        findings.append(
            {Finding::Severity::Warning,
             localized(language,
                       QStringLiteral("%1：延迟计时器 %2 毫秒，对讲机的每个应答都要在适配器中"
                                      "等待最多 %2 毫秒"),
                       QStringLiteral("%1: latency timer %2 ms: each acknowledge of the radio "
                                      "waits up to %2 ms in the adapter"))
                 .arg(device)
                 .arg(latency),
             localized(language,
                       QStringLiteral("本程序打开串口时会请求低延迟；若仍为 %1 毫秒，可执行：echo "
                                      "1 | sudo tee %2"),
                       QStringLiteral("The program asks the driver for low latency when it "
                                      "opens the port; if it stays at %1 ms: echo 1 | sudo tee "
                                      "%2"))
                 .arg(latency)
                 .arg(latencyPath)});
    }
    return findings;
}

QList<Finding> SystemCheck::system(int language) const
{
    // When several ModemManager processes run, only the first pid found is named.
    const QList<Holder> modemManager = processes(QStringLiteral("ModemManager"));
    if (modemManager.isEmpty())
        return {ok(localized(language, QStringLiteral("ModemManager 没有运行"),
                             QStringLiteral("ModemManager is not running")))};
    return {{Finding::Severity::Warning,
             localized(language, QStringLiteral("ModemManager 正在运行（进程 %1）"),
                       QStringLiteral("ModemManager is running (pid %1)"))
                 .arg(modemManager.first().pid),
             localized(language,
                       QStringLiteral("它可能会占用新插入的 USB 串口适配器：请用 udev 规则 "
                                      "ENV{ID_MM_DEVICE_IGNORE}=\"1\" 让它忽略编程线，或停止它"
                                      "（sudo systemctl stop ModemManager）。"),
                       QStringLiteral("It may grab a newly plugged USB serial adapter: make it "
                                      "leave the cable alone with a udev rule setting "
                                      "ENV{ID_MM_DEVICE_IGNORE}=\"1\", or stop it (sudo "
                                      "systemctl stop ModemManager)."))}};
}

// ---- the radio ----

RadioIdentification::RadioIdentification(SerialPort &port, Watchdog &watchdog, QObject *parent)
    : QObject(parent), m_engine(port, watchdog, *this)
{
    connect(&port, &SerialPort::bytesReceived, this, [this](const QByteArray &bytes) {
        // Bytes that arrive while no identification runs are dropped, so a late answer cannot
        // change a finished outcome.
        if (!isRunning())
            return;
        // Enough to show what came; a flood tells nothing more.
        m_received += bytes.left(32 - m_received.size());
        m_engine.onBytesReceived(bytes);
    });
    connect(&port, &SerialPort::breakReceived, this, [this] {
        if (isRunning())
            m_engine.onBreak();
    });
}

void RadioIdentification::start()
{
    // Clears what an earlier run found; -1 stands for "no band code" until identified() is called.
    m_outcome = Outcome::Running;
    m_model.clear();
    m_bandCode = -1;
    m_received.clear();
    m_engine.start(ProtocolEngine::Direction::Identify);
}

void RadioIdentification::onWatchdogExpired()
{
    // When no identification runs, the timeout is ignored and finished is not emitted.
    if (!isRunning())
        return;
    m_engine.onWatchdogExpired();
    // Told now that the end byte has gone.
    emit finished();
}

void RadioIdentification::watchdogExpired()
{
    // Classifies the outcome by the bytes kept. Nothing at all is Silent. Exactly one byte, with
    // the connect frame acknowledged, is AcknowledgedOnly. Everything else, e.g. an acknowledge
    // plus unknown bytes, or bytes without an acknowledge, is Unrecognised.
    if (m_received.isEmpty())
        m_outcome = Outcome::Silent;
    else if (m_engine.connectAcknowledged() && m_received.size() == 1)
        m_outcome = Outcome::AcknowledgedOnly;
    else
        m_outcome = Outcome::Unrecognised;
}

void RadioIdentification::identified(const QString &model, int bandCode)
{
    // The outcome is set before finished is emitted, so the handler's call to finding() already
    // sees Identified.
    m_outcome = Outcome::Identified;
    m_model = model;
    m_bandCode = bandCode;
    emit finished();
}

Finding RadioIdentification::finding(int language) const
{
    const QString checkRadio =
        localized(language, QStringLiteral("请检查对讲机型号：它可能是其他种类的对讲机。"),
                  QStringLiteral("Check the radio's model: it may be a radio of another kind."));
    switch (m_outcome) {
    case Outcome::Identified: {
        // An unknown code gives an empty band text, which selects the wording without a band. The
        // code is shown as two upper-case hex digits, e.g. 10 gives "0A".
        const QString band = bandText(bandFromCode(m_bandCode));
        const QString code =
            QStringLiteral("%1").arg(m_bandCode, 2, 16, QLatin1Char('0')).toUpper();
        return ok(
            band.isEmpty()
                ? localized(language, QStringLiteral("对讲机应答：型号 %1，未知频段（代码 %2）"),
                            QStringLiteral("A radio answers: model %1, unknown band (code "
                                           "%2)"))
                      .arg(m_model, code)
                : localized(language, QStringLiteral("对讲机应答：型号 %1，频段 %2（代码 %3）"),
                            QStringLiteral("A radio answers: model %1, band %2 (code %3)"))
                      .arg(m_model, band, code));
    }
    case Outcome::Silent:
        return {Finding::Severity::Problem,
                localized(language, QStringLiteral("对讲机没有应答联机命令"),
                          QStringLiteral("No answer to the connect frame")),
                localized(language,
                          QStringLiteral("请检查对讲机是否开机、编程线是否插好、所选串口是否是"
                                         "编程线的串口。"),
                          QStringLiteral("Check that the radio is on, the cable sits firmly in "
                                         "the radio and the computer, and this is the cable's "
                                         "port."))};
    case Outcome::AcknowledgedOnly:
        return {Finding::Severity::Problem,
                localized(language, QStringLiteral("对讲机应答了联机命令（06），但没有发送识别码"),
                          QStringLiteral("The radio acknowledged the connect frame (06) but "
                                         "sent no identification")),
                checkRadio};
    case Outcome::Unrecognised:
        // mid(1) drops the first byte, taken as the acknowledge, so only the identification bytes
        // are shown.
        if (m_engine.connectAcknowledged())
            return {Finding::Severity::Problem,
                    localized(language,
                              QStringLiteral("对讲机应答了联机命令，但识别码（%1）不是本机型"),
                              QStringLiteral("The radio acknowledged the connect frame, but its "
                                             "identification (%1) names no model of this "
                                             "program"))
                        .arg(hexBytes(m_received.mid(1))),
                    checkRadio};
        return {Finding::Severity::Problem,
                localized(language, QStringLiteral("收到无法识别的字节：%1"),
                          QStringLiteral("Bytes that make no sense came back: %1"))
                    .arg(hexBytes(m_received)),
                localized(language,
                          QStringLiteral("速率不对，或此串口上是其他设备：请核对编程线和串口。"),
                          QStringLiteral("A wrong speed or another device on this port: check "
                                         "the cable and the port."))};
    // None and Running fall through to the "not asked" Warning after the switch.
    case Outcome::None:
    case Outcome::Running:
        break;
    }
    return {Finding::Severity::Warning,
            localized(language, QStringLiteral("尚未询问对讲机"),
                      QStringLiteral("The radio has not been asked")),
            QString()};
}

// ---- the whole check ----

ConnectionCheck::ConnectionCheck(SerialPort &port, Watchdog *watchdog, QObject *parent)
    : QObject(parent), m_port(port),
      m_ownWatchdog(watchdog ? nullptr : std::make_unique<TimerWatchdog>()),
      m_probe(std::make_shared<LocalSystem>()),
      m_identification(port, watchdog ? *watchdog : *m_ownWatchdog)
{
    // When no watchdog is passed in, the check owns a TimerWatchdog and forwards its expiry here.
    // A caller passing its own watchdog must deliver the expiry through onWatchdogExpired.
    if (m_ownWatchdog)
        connect(static_cast<TimerWatchdog *>(m_ownWatchdog.get()), &TimerWatchdog::expired, this,
                &ConnectionCheck::onWatchdogExpired);
    connect(&m_identification, &RadioIdentification::finished, this, [this] {
        // The radio's finding is appended after the system findings that run() gathered, and only
        // then does the check end.
        m_findings.append(m_identification.finding(m_languageMode));
        emit changed();
        finish();
    });
}

ConnectionCheck::~ConnectionCheck() = default;

void ConnectionCheck::setProbe(std::shared_ptr<const SystemProbe> probe)
{
    // Takes effect at the next run, which builds its SystemCheck from m_probe when it starts.
    m_probe = std::move(probe);
}

bool ConnectionCheck::radioAnswered() const
{
    return m_identification.outcome() == RadioIdentification::Outcome::Identified;
}

void ConnectionCheck::onWatchdogExpired()
{
    m_identification.onWatchdogExpired();
}

void ConnectionCheck::finish()
{
    // m_running is cleared before finished is emitted, so a handler of finished can start another
    // run.
    m_running = false;
    emit finished();
}

bool ConnectionCheck::run(int number, int language)
{
    // Returns false only while a check is running. Every other path returns true and ends in
    // finished, either at once through done or once the identification finishes.
    if (m_running)
        return false;
    m_running = true;
    m_languageMode = language;
    m_findings.clear();
    const SystemCheck system(*m_probe);
    // Only names starting with '/' get the system checks; any other device name goes straight to
    // the port.
    const auto isPath = [](const QString &device) { return device.startsWith(QLatin1Char('/')); };
    // Ends the check with what was found, no radio asked.
    const auto done = [this] {
        emit changed();
        finish();
        return true;
    };

    if (number <= 0) {
        // Every port's device, and nothing asked of any radio.
        bool any = false;
        for (int port = 1; port <= PortNumbers::Count; ++port) {
            const QString device = m_port.deviceName(port);
            if (!isPath(device))
                continue;
            any = true;
            // Marks the port this program already has open, so device() does not test-open it a
            // second time.
            const bool here = m_port.isOpen() && m_port.number() == port;
            m_findings += system.device(device, language, here);
        }
        // When no port has a path, one Problem stands for all of them; the ModemManager finding
        // follows either way.
        if (!any)
            m_findings.append(
                {Finding::Severity::Problem,
                 localized(language, QStringLiteral("没有找到串口设备"),
                           QStringLiteral("No serial device found")),
                 localized(language,
                           QStringLiteral("请连接编程线；USB 适配器一般显示为 /dev/ttyUSB0 或 "
                                          "/dev/ttyACM0。"),
                           QStringLiteral("Connect the programming cable; a USB adapter shows "
                                          "up as /dev/ttyUSB0 or /dev/ttyACM0."))});
        m_findings += system.system(language);
        return done();
    }

    const QString device = m_port.deviceName(number);
    const bool here = m_port.isOpen() && m_port.number() == number;
    // An empty device name ends the check with one Problem and no system findings.
    if (device.isEmpty()) {
        m_findings.append(
            {Finding::Severity::Problem,
             localized(language, QStringLiteral("COM%1 没有串口设备"),
                       QStringLiteral("COM%1 has no serial device"))
                 .arg(number),
             localized(language, QStringLiteral("请连接编程线，或选择有设备的串口。"),
                       QStringLiteral("Connect the programming cable, or choose a port that "
                                      "has a device."))});
        return done();
    }
    if (isPath(device)) {
        const QList<Finding> found = system.device(device, language, here);
        // The system-wide findings follow the device's. hasProblem below looks only at the
        // device's own findings, and the ModemManager finding is at most a Warning anyway.
        m_findings += found + system.system(language);
        // Never send the connect frame into a file, a device that is no serial port, or one that
        // cannot be opened or that another program holds.
        if (m_probe->node(device).kind != SystemProbe::Kind::CharacterDevice || hasProblem(found))
            return done();
    }
    // A port already open on this number is used as it is. Otherwise whatever port is open is
    // closed before this one is opened.
    if (!here) {
        m_port.close();
        if (!m_port.open(number)) {
            // The system's findings say why, when they found it.
            if (!hasProblem(m_findings))
                m_findings.append(
                    {Finding::Severity::Problem,
                     localized(language, QStringLiteral("%1：无法打开，未询问对讲机"),
                               QStringLiteral("%1: cannot be opened; no radio was asked"))
                         .arg(device),
                     localized(language, QStringLiteral("请检查编程线的连接和设备名称。"),
                               QStringLiteral("Check the cable's connection and the device "
                                              "name."))});
            return done();
        }
    }
    // changed lets a view show the system findings while the radio is being asked; finished comes
    // later, from the identification's handler.
    emit changed();
    m_identification.start();
    return true;
}
