#pragma once

#include "link/port_numbers.h"

class SerialPort;

#include <QString>

/// The port of `--port DEVICE` as the commands that talk to a radio take it: a number 1..20 in
/// the system's numbering, or a device path, put on COM1. A relative path is made absolute, so
/// that it is never taken for a name the system gives (the demo radio's, or COMn). `*number` is
/// the port number to open.
PortNumbers portArgument(const QString &port, int *number);

/// Closes `port` once what was written to it (the end byte of a session) has left, waiting at
/// most a second.
void drainAndClose(SerialPort &port);
