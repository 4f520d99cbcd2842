/*
 * Runs the connection check, on the port given with --port or else over the system's port
 * numbering, and prints each finding. Each finding becomes one line of severity, statement and
 * optional advice. The exit status is Problem when a finding is a problem, or when a port was
 * named but no radio answered on it.
 */
#include "command_line.h"
#include "commands.h"
#include "port_argument.h"

#include "qt_serial_port.h"

#include "lang/language.h"
#include "link/connection_check.h"

#include <QEventLoop>
#include <QFileInfo>

namespace {

namespace DoctorStatus {
/// A problem was found, or no radio answered on the port given.
inline constexpr int Problem = 1;
} // namespace DoctorStatus

QByteArray findingLine(const Finding &finding)
{
    QString line = severityName(finding.severity) + QStringLiteral(": ") + finding.statement;
    if (!finding.advice.isEmpty())
        line += QStringLiteral(" -- ") + finding.advice;
    return line.toUtf8() + '\n';
}

} // namespace

int doctorCommand(const QStringList &arguments)
{
    const QString portName = QStringLiteral("port");
    CommandLine line({.options = {{.name = portName, .valueName = QStringLiteral("DEVICE")}},
                      .emptyIsMissing = true});
    if (const std::optional<int> status = line.start(arguments))
        return *status;
    if (line.isSet(portName) && line.value(portName).isEmpty())
        return usageError(QStringLiteral("--port needs a device"));

    const bool given = line.isSet(portName);
    int number = 0;
    // Without --port, number stays 0 and the port holds the system's numbering. With it,
    // portArgument sets number to the port to check.
    QtSerialPort port(given ? portArgument(line.value(portName), &number)
                            : QtSerialPort::systemPortNumbers());
    ConnectionCheck check(port);
    QEventLoop loop;
    QObject::connect(&check, &ConnectionCheck::finished, &loop, &QEventLoop::quit);
    check.run(number, Language::English);
    // The check may finish inside run(), before the loop starts, and then finished() has already
    // been emitted. Entering the loop in that case would wait for a quit that never comes.
    if (check.isRunning())
        loop.exec();

    // The end byte has been handed over; let it leave before the port closes.
    drainAndClose(port);

    QByteArray text;
    for (const Finding &finding : check.findings())
        text += findingLine(finding);
    if (!writeStandardOutput(text))
        return standardOutputFailure();
    // The findings are printed before the status is decided, so the text explains a Problem
    // status.
    if (hasProblem(check.findings()) || (given && !check.radioAnswered()))
        return DoctorStatus::Problem;
    return ExitStatus::Success;
}
