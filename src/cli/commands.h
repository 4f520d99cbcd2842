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
