#pragma once

#include "CliCommand.h"

class CliRegistry;
class DeviceSession;

#include <optional>
#include <utility>
#include <vector>

// Device commands over TCP: "--tcp HOST:PORT identify | read-current -o FILE.sp |
// read-mode N -o FILE.sp | write-mode N FILE.sp | save-to-mode N | names |
// backup DIR | restore DIR [--modes LIST]".
void RegisterDeviceCommands(CliRegistry &registry);

// The part after "--tcp HOST:PORT", against a session whose speaker has
// identified itself (for tests with an in-process speaker). address names
// the speaker in a backup's manifest.
int RunDeviceCommand(const QStringList &args, DeviceSession &session, CliStreams &io,
                     const QString &address = {});

// Connects to address ("HOST:PORT"), waits for the speaker to identify
// itself and runs the command. Everything it uses lives on the calling
// thread, so speakers can be served from several threads at once.
int RunOverTcp(const QString &address, const QStringList &command, CliStreams &io);

// "HOST:PORT" with a port 1 ... 65535; nullopt otherwise.
std::optional<std::pair<QString, quint16>> SplitHostPort(const QString &hostPort);

// "1,3-5": mode numbers as shown (1 ... 11), single or as ranges, returned
// as the speaker's 0 ... 10 in the order given; nullopt for anything else.
std::optional<std::vector<int>> ParseModeList(const QString &text);

// Checks the command line of a device command without running it.
bool DeviceCommandArgsValid(const QStringList &args);
