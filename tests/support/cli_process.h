#pragma once

// Running the real kp7z-cli and kp7z-radio-sim from tests; the test target defines their paths
// as KP7Z_CLI_PATH and KP7Z_RADIO_SIM.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// The simulator, running until the test ends; its first line names the pseudo-terminal, and a
/// line "end <ends> <blocks written>" follows every end byte it receives.
struct SimulatedRadio
{
    explicit SimulatedRadio(const QStringList &options)
    {
        process.start(QStringLiteral(KP7Z_RADIO_SIM), options);
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            device = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~SimulatedRadio()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
    }
    QProcess process;
    QString device;
};

/// How a run of kp7z-cli ended; status -1 when it did not end within 20 s.
struct CliRun
{
    int status = -1;
    QString output;
    QString errors;
};

/// Runs kp7z-cli with `arguments` in `environment`.
inline CliRun runCli(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(KP7Z_CLI_PATH), arguments);
    CliRun run;
    if (!cli.waitForFinished(20000)) {
        cli.kill();
        return run;
    }
    run.status = cli.exitCode();
    run.errors = QString::fromUtf8(cli.readAllStandardError());
    run.output = QString::fromUtf8(cli.readAllStandardOutput());
    return run;
}
