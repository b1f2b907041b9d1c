#pragma once

#include "CliCommand.h"

class CliRegistry;
class DeviceSession;

// Device commands over TCP: "--tcp HOST:PORT identify | read-current -o FILE.sp |
// read-mode N -o FILE.sp | write-mode N FILE.sp | save-to-mode N | names".
void RegisterDeviceCommands(CliRegistry &registry);

// The part after "--tcp HOST:PORT", against a session whose speaker has
// identified itself (for tests with an in-process speaker).
int RunDeviceCommand(const QStringList &args, DeviceSession &session, CliStreams &io);

// Checks the command line of a device command without running it.
bool DeviceCommandArgsValid(const QStringList &args);
