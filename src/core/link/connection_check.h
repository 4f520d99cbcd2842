#pragma once

#include "protocol_engine.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class SerialPort;
class Watchdog;

/// One line of a connection check: how bad it is, what was found, and what to do about it.
struct Finding
{
    enum class Severity { Ok, Warning, Problem };

    Severity severity = Severity::Ok;
    QString statement;
    /// One line; empty when there is nothing to do.
    QString advice;

    bool operator==(const Finding &) const = default;
};

/// "ok", "warning" or "problem", as the command line prints it.
QString severityName(Finding::Severity severity);
bool hasProblem(const QList<Finding> &findings);

/// What a connection check asks of the system, so that a test can fake every case. The files of
/// /sys, /proc, /dev, /etc and /var/lock are read below root(); everything a plain file cannot
/// tell (who we are, whether a device opens) is asked here.
class SystemProbe
{
public:
    /// What a path is, after symbolic links.
    enum class Kind { Missing, CharacterDevice, RegularFile, Directory, Other };
    struct Node
    {
        Kind kind = Kind::Missing;
        uint group = 0; ///< the owning group's id
    };
    /// How opening a device for reading and writing went.
    enum class Access { Opened, Denied, Busy, Absent, Failed };
    struct Opening
    {
        Access access = Access::Opened;
        QString reason; ///< the system's words for a failure
    };

    virtual ~SystemProbe() = default;

    /// The prefix of the system's file tree ("" for the running system).
    virtual QString root() const = 0;
    virtual uint userId() const = 0;
    /// The process's groups, the primary one and the supplementary ones.
    virtual QList<uint> groupIds() const = 0;
    virtual qint64 processId() const = 0;
    /// Opens the device `path` as the program does and closes it again at once.
    virtual Opening tryOpen(const QString &path) const = 0;
    /// What `path` (below root()) is. The default looks at the file.
    virtual Node node(const QString &path) const;
    /// The name of group `id`; the default reads etc/group below root(), the id itself when
    /// the group is unknown.
    virtual QString groupName(uint id) const;
};

/// The running system. `tryOpen` opens without waiting for the modem lines.
class LocalSystem : public SystemProbe
{
public:
    QString root() const override { return {}; }
    uint userId() const override;
    QList<uint> groupIds() const override;
    qint64 processId() const override;
    Opening tryOpen(const QString &path) const override;
    QString groupName(uint id) const override;
};

/// What sysfs says about the hardware behind a serial device.
struct Adapter
{
    bool usb = false;
    QString vendorId;  ///< "0403"
    QString productId; ///< "6001"
    QString manufacturer;
    QString product;
    QString driver; ///< "ftdi_sio", "cdc_acm", "serial8250"; empty when unknown
};

/// A process of the system.
struct Holder
{
    qint64 pid = 0;
    QString name; ///< from /proc/<pid>/comm; empty when it cannot be read
    /// It holds the master side of the pseudo-terminal asked about: the line's other end
    /// (a simulator, a terminal window), not a program competing for it.
    bool otherEnd = false;
};

/// The part of the connection check that asks the system, not the radio.
class SystemCheck
{
public:
    explicit SystemCheck(const SystemProbe &probe) : m_probe(probe) {}

    /// Findings on the serial device `device` ("/dev/ttyUSB0"): what it is, whether this user
    /// can open it and why not, which other programs hold it or lock it, its latency timer.
    /// `openHere` tells that this program holds the device open itself: it then counts as
    /// openable, and this program's own descriptors and lock file are no finding.
    QList<Finding> device(const QString &device, int languageMode, bool openHere = false) const;
    /// Findings on the whole system: whether ModemManager runs.
    QList<Finding> system(int languageMode) const;

    /// The device's system name after symbolic links ("/dev/serial/by-id/..." gives
    /// "/dev/ttyUSB0"); the name given when it does not exist.
    QString resolved(const QString &device) const;
    Adapter adapter(const QString &device) const;
    /// The other processes that hold the device open, by /proc/<pid>/fd, and those holding
    /// the master side of a pseudo-terminal.
    QList<Holder> holders(const QString &device) const;
    /// The processes of the system named `name`.
    QList<Holder> processes(const QString &name) const;

private:
    QString local(const QString &path) const { return m_probe.root() + path; }
    QString processName(qint64 pid) const;
    QString holderText(const QList<Holder> &holders) const;

    const SystemProbe &m_probe;
};

/// Asks a radio who it is without touching its memory: the handshake of a session (the connect
/// frame, its acknowledge, the continue byte, the 8-byte identification), then at once the end
/// byte instead of the acknowledge. Bytes arrive from the port; the watchdog's expiry is
/// delivered to onWatchdogExpired().
class RadioIdentification : public QObject, private ProtocolHost
{
    Q_OBJECT
public:
    enum class Outcome {
        None,             ///< not asked yet
        Running,          ///< waiting for the radio
        Identified,       ///< the radio named its model and band
        Silent,           ///< nothing came back
        AcknowledgedOnly, ///< the connect frame was acknowledged, then nothing
        Unrecognised,     ///< bytes came back that the protocol does not know
    };
    Q_ENUM(Outcome)

    RadioIdentification(SerialPort &port, Watchdog &watchdog, QObject *parent = nullptr);

    /// Sends the connect frame on the port, which must be open.
    void start();
    void onWatchdogExpired();
    bool isRunning() const { return m_outcome == Outcome::Running; }

    Outcome outcome() const { return m_outcome; }
    QString model() const { return m_model; } ///< "P3207" or "P2207"
    int bandCode() const { return m_bandCode; }
    /// What the radio sent (the first bytes of it).
    QByteArray received() const { return m_received; }
    /// The outcome as a finding in `languageMode`.
    Finding finding(int languageMode) const;

signals:
    /// The identification ended; the end byte has been sent.
    void finished();

private:
    MemoryImage encodeImage() override { return {}; }
    void decodeImage(const MemoryImage &) override {}
    int selectedBand() const override { return m_band; }
    bool calibrationUnlocked() const override { return false; }
    int &radioBand() override { return m_band; }
    void blockPhaseBegins() override {}
    void progressStep() override {}
    bool bandQuestion() override { return false; }
    void readComplete() override {}
    void writeComplete() override {}
    void watchdogExpired() override;
    void identified(const QString &model, int bandCode) override;

    ProtocolEngine m_engine;
    Outcome m_outcome = Outcome::None;
    QString m_model;
    int m_bandCode = -1;
    int m_band = -1;
    QByteArray m_received;
};

/// The connection check of a port, for the port window and the command line: the system's
/// findings on the port's device, then whether a radio answers on it.
class ConnectionCheck : public QObject
{
    Q_OBJECT
public:
    /// Without a `watchdog` the check keeps a 3000 ms timer of its own; an external one must
    /// deliver its expiry to onWatchdogExpired().
    explicit ConnectionCheck(SerialPort &port, Watchdog *watchdog = nullptr,
                             QObject *parent = nullptr);
    ~ConnectionCheck() override;

    /// The system to ask; the running system unless set.
    void setProbe(std::shared_ptr<const SystemProbe> probe);
    const SystemProbe &probe() const { return *m_probe; }

    /// Checks port `number` (1..20): the system's findings on its device and then, when the
    /// port is or can be opened, whether a radio answers. Number 0 checks the devices of every
    /// port and asks no radio. A device that is no path (the demo radio) is only asked.
    /// Returns false, changing nothing, while a check runs.
    bool run(int number, int languageMode);
    void onWatchdogExpired();
    bool isRunning() const { return m_running; }
    /// Whether the last check of a port heard a radio.
    bool radioAnswered() const;

    const QList<Finding> &findings() const { return m_findings; }
    const RadioIdentification &identification() const { return m_identification; }

signals:
    /// Findings were added.
    void changed();
    void finished();

private:
    void finish();

    SerialPort &m_port;
    std::unique_ptr<Watchdog> m_ownWatchdog;
    std::shared_ptr<const SystemProbe> m_probe;
    RadioIdentification m_identification;
    QList<Finding> m_findings;
    int m_languageMode = 0;
    bool m_running = false;
};
