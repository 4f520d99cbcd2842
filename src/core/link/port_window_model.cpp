/*
 * Holds the state behind the port window: which port numbers open, why the others fail, which port
 * is marked, and a connection check on the marked port. scan() probes every port by opening and
 * closing it through the shared SerialPort, then leaves the program's current port open. When the
 * current number is out of range or cannot be opened, it switches to the first port that can.
 * click() and checkConnection() refuse while the session callback reports a running radio session.
 * The text methods only read the results of the last scan and check.
 */
#include "port_window_model.h"

#include "lang/language.h"
#include "lang/user_interaction.h"
#include "state/program_state.h"

#include <algorithm>
#include <utility>

PortWindowModel::PortWindowModel(ProgramState &state, SerialPort &port, UserInteraction &ui,
                                 std::function<bool()> sessionRunning, QObject *parent)
    : QObject(parent), m_state(state), m_port(port), m_ui(ui),
      m_sessionRunning(std::move(sessionRunning)), m_check(port)
{}

void PortWindowModel::scan()
{
    // free counts the ports that open, and first keeps the lowest of them, set when the count
    // reaches 1.
    int free = 0;
    int first = 0;
    for (int number = 1; number <= Ports; ++number) {
        // Each probe closes the previous one, including the port the program had open before the
        // scan, so that number is probed like the rest.
        m_port.close();
        const bool open = m_port.open(number);
        m_enabled[size_t(number - 1)] = open;
        m_failures[size_t(number - 1)] = open ? SerialPort::Failure::None : m_port.lastFailure();
        if (open && ++free == 1)
            first = number;
    }
    m_port.close();
    const int current = m_state.CurrentPort;
    // The current port is kept only when it is in 1..Ports and opened during the probe. When no
    // port opens at all, CurrentPort and m_marked stay as they were and no port is left open.
    if (current <= 0 || current > Ports || !m_enabled[size_t(current - 1)]) {
        if (free >= 1) {
            // Marked as well: the window shows which port the program talks through.
            m_state.CurrentPort = first;
            m_marked = first - 1;
            openCurrent();
        }
    } else {
        m_marked = current - 1;
        openCurrent();
    }
    emit changed();
}

void PortWindowModel::openCurrent()
{
    m_port.close();
    // m_enabled and m_failures are not updated here; they keep the result of the last scan.
    m_port.open(m_state.CurrentPort);
}

bool PortWindowModel::click(int index)
{
    // index is 0-based, and the port number is index + 1.
    if (index < 0 || index >= Ports)
        return false;
    // openCurrent() would close and reopen the shared port, so nothing changes while a session
    // runs.
    if (m_sessionRunning()) {
        m_ui.ShowMessage(localized(m_state.LanguageMode,
                                   QStringLiteral("正在通信，现在不能更换串口。"),
                                   QStringLiteral("A radio session is running; the port cannot be "
                                                  "changed now.")),
                         MessageStyle::OkOnly | MessageStyle::IconInformation, QString());
        emit changed(); // the view puts its marks back
        return false;
    }
    m_marked = index;
    m_state.CurrentPort = index + 1;
    openCurrent();
    emit changed();
    return true;
}

QString PortWindowModel::tooltip(int index, int languageMode) const
{
    // The failure text comes from the last scan(), not from a new attempt to open.
    const QString device = m_port.deviceName(index + 1);
    if (device.isEmpty())
        return localized(languageMode, QStringLiteral("没有串口设备"),
                         QStringLiteral("No serial device"));
    switch (m_failures[size_t(index)]) {
    case SerialPort::Failure::None:
        return device;
    case SerialPort::Failure::Absent:
        return device + localized(languageMode, QStringLiteral("：设备不存在"),
                                  QStringLiteral(": the device is absent"));
    case SerialPort::Failure::Busy:
        return device + localized(languageMode, QStringLiteral("：正被其他程序使用"),
                                  QStringLiteral(": in use by another program"));
    case SerialPort::Failure::PermissionDenied:
        return device + localized(languageMode,
                                  QStringLiteral("：没有权限（请把用户加入 dialout 组）"),
                                  QStringLiteral(": permission denied (add the user to the "
                                                 "dialout group)"));
    // Other leaves the switch and gets the generic text below.
    case SerialPort::Failure::Other:
        break;
    }
    return device + localized(languageMode, QStringLiteral("：无法打开"),
                              QStringLiteral(": cannot be opened"));
}

QString PortWindowModel::deviceLabel(int index) const
{
    const QString device = m_port.deviceName(index + 1);
    // lastIndexOf gives -1 when there is no '/', so the whole name is kept: "/dev/ttyUSB0" gives
    // "ttyUSB0", and "COM3" stays "COM3".
    const QString name = device.mid(device.lastIndexOf(QLatin1Char('/')) + 1);
    // Where ports are called COMn already (Windows), the button says it all.
    return name == QStringLiteral("COM%1").arg(index + 1) ? QString() : name;
}

QString PortWindowModel::problem(int languageMode) const
{
    bool devices = false;
    bool denied = false;
    bool busy = false;
    for (int index = 0; index < Ports; ++index) {
        // A single port that opens means there is no problem to report.
        if (m_enabled[size_t(index)])
            return {};
        // A number with no device does not count as a found device.
        if (m_port.deviceName(index + 1).isEmpty())
            continue;
        devices = true;
        denied = denied || m_failures[size_t(index)] == SerialPort::Failure::PermissionDenied;
        busy = busy || m_failures[size_t(index)] == SerialPort::Failure::Busy;
    }
    // Precedence: a denied device outranks a busy one, which outranks finding none. Devices that
    // failed only for other reasons get the last text.
    if (denied)
        return localized(languageMode,
                         QStringLiteral("没有权限打开串口。请把用户加入 dialout 组（sudo usermod "
                                        "-aG dialout $USER），重新登录后再启动本软件。"),
                         QStringLiteral("No permission to open the serial ports. Add the user to "
                                        "the dialout group (sudo usermod -aG dialout $USER), log "
                                        "in again and restart the program."));
    if (busy)
        return localized(languageMode,
                         QStringLiteral("串口正被其他程序使用。请关闭该程序后再启动本软件。"),
                         QStringLiteral("The serial ports are in use by another program. Close "
                                        "it and restart this program."));
    if (!devices)
        return localized(languageMode,
                         QStringLiteral("没有找到串口设备。请连接编程线后再启动本软件。"),
                         QStringLiteral("No serial device found. Connect the programming cable "
                                        "and restart the program."));
    return localized(languageMode, QStringLiteral("无法打开任何串口。"),
                     QStringLiteral("No serial port can be opened."));
}

bool PortWindowModel::checkConnection()
{
    if (m_sessionRunning()) {
        m_ui.ShowMessage(localized(m_state.LanguageMode,
                                   QStringLiteral("正在通信，现在不能检查连接。"),
                                   QStringLiteral("A radio session is running; the connection "
                                                  "cannot be checked now.")),
                         MessageStyle::OkOnly | MessageStyle::IconInformation, QString());
        return false;
    }
    if (m_check.isRunning())
        return false;
    // m_marked is 0-based. If it is -1 the number becomes 0, which run() takes as a check of every
    // port's devices without asking a radio.
    m_checked = m_marked + 1;
    return m_check.run(m_checked, m_state.LanguageMode);
}

QString PortWindowModel::checkSubject(int languageMode) const
{
    if (m_checked <= 0)
        return localized(languageMode, QStringLiteral("所有串口"), QStringLiteral("All ports"));
    const QString device = m_port.deviceName(m_checked);
    // A device named COMn for its own number needs no parenthesis: port 3 reads "COM3" on Windows,
    // and "COM3 (/dev/ttyUSB0)" elsewhere.
    if (device.isEmpty() || device == QStringLiteral("COM%1").arg(m_checked))
        return QStringLiteral("COM%1").arg(m_checked);
    return localized(languageMode, QStringLiteral("COM%1（%2）"), QStringLiteral("COM%1 (%2)"))
        .arg(m_checked)
        .arg(device);
}

QString PortWindowModel::checkStatus(int languageMode) const
{
    if (m_check.isRunning())
        return localized(languageMode, QStringLiteral("正在询问对讲机……"),
                         QStringLiteral("Asking the radio……"));
    const QList<Finding> &findings = m_check.findings();
    // Only Problem findings count, so a check with warnings alone still reports no problem found.
    const auto problems = std::count_if(findings.begin(), findings.end(), [](const Finding &f) {
        return f.severity == Finding::Severity::Problem;
    });
    if (problems == 0)
        return localized(languageMode, QStringLiteral("没有发现问题。"),
                         QStringLiteral("No problem found."));
    // The Chinese text has no plural form, so only the English one chooses between one problem and
    // more.
    return localized(languageMode, QStringLiteral("发现 %1 个问题。"),
                     problems == 1 ? QStringLiteral("%1 problem found.")
                                   : QStringLiteral("%1 problems found."))
        .arg(problems);
}

// The caption of the port window's cmdCheck button, in the given language.
QList<Caption> PortWindowModel::captions(int languageMode)
{
    return {
        {Caption::Text, QStringLiteral("cmdCheck"), 0,
         localized(languageMode, QStringLiteral("检查连接"), QStringLiteral("Check connection"))}};
}

// The captions of the check dialog: its window title and its cmdCheckAgain and cmdClose buttons.
QList<Caption> PortWindowModel::checkCaptions(int languageMode)
{
    return {
        {Caption::WindowTitle, QString(), 0,
         localized(languageMode, QStringLiteral("检查连接"), QStringLiteral("Connection check"))},
        {Caption::Text, QStringLiteral("cmdCheckAgain"), 0,
         localized(languageMode, QStringLiteral("再检查一次"), QStringLiteral("Check again"))},
        {Caption::Text, QStringLiteral("cmdClose"), 0,
         localized(languageMode, QStringLiteral("关闭"), QStringLiteral("Close"))}};
}
