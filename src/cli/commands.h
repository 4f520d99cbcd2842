#pragma once

#include <QStringList>

// The commands of kp7z-cli. Each takes the arguments that follow its name and returns the exit
// status of the program.

/// dump FILE.DAT: the configuration as JSON on stdout.
int dumpCommand(const QStringList &arguments);
/// build CONFIG.json -o FILE.DAT
int buildCommand(const QStringList &arguments);
/// export-csv FILE.DAT [-o FILE.csv]
int exportCsvCommand(const QStringList &arguments);
/// import-csv FILE.csv [--base FILE.DAT] -o FILE.DAT
int importCsvCommand(const QStringList &arguments);
/// read --port DEVICE -o FILE.DAT: reads a radio into a channel data file.
int readRadioCommand(const QStringList &arguments);
/// write --port DEVICE FILE.DAT [--unlock-calibration] [--yes]: writes a file into a radio.
int writeRadioCommand(const QStringList &arguments);
/// diff A.DAT B.DAT: what the second file's image holds other than the first's, one line each;
/// 0 when they are equal, 1 when they differ. diff --port DEVICE [FILE.DAT] compares a radio.
int diffCommand(const QStringList &arguments);
/// ports: the serial ports and whether they can be opened.
int portsCommand(const QStringList &arguments);
/// diff --port DEVICE [FILE.DAT]: how a radio's memory differs from the file (or the start-up
/// state), changing nothing in the radio.
int diffRadioCommand(const QStringList &arguments);
/// doctor [--port DEVICE]: why a cable may not answer, one finding a line with its severity
/// first; with a port, whether a radio answers there. 0 when nothing is a problem, 1 when
/// something is.
int doctorCommand(const QStringList &arguments);
