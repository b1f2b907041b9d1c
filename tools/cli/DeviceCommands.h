#pragma once

#include "CliCommand.h"

#include <optional>
#include <utility>
#include <vector>

class CliRegistry;
class DeviceSession;

// Device commands, each with "--tcp HOST:PORT": identify, names,
// read-current -o FILE.sp, read-mode N -o FILE.sp, write-mode N FILE.sp
// [--no-verify], save-to-mode N, backup DIR, restore DIR [--modes 1,3-5].
// identify, names, write-mode, backup and restore also take "--hosts FILE
// [--jobs N]" instead of --tcp: the command against every speaker of the
// file at once (HostsCommand.h). Mode numbers are 1 ... 11 as the speaker
// shows them. The console's rules hold: a speaker in administrator mode has
// its current settings read (read-current, save-to-mode, backup) only with
// the administrator password (--admin-password, or asked for on a
// terminal); a guest speaker refuses save-to-mode; read-mode, write-mode,
// save-to-mode, backup and restore are refused while the speaker is at mode
// 11 (the program manager's rule). Every failure is reported on the error
// stream in lines starting with "错误: ".
void RegisterDeviceCommands(CliRegistry &registry);

// A device command (its name, then its arguments; --tcp and --hosts are
// ignored) against a session whose speaker has identified itself (tests
// with an in-process speaker). address names the speaker in a backup's
// manifest.
int RunDeviceCommand(const QStringList &args, DeviceSession &session, CliStreams &io,
                     const QString &address = {});

// Connects to address ("HOST:PORT"), waits for the speaker to identify
// itself and runs the command (as for RunDeviceCommand). Everything it uses
// lives on the calling thread, so speakers can be served from several
// threads at once.
int RunOverTcp(const QString &address, const QStringList &command, CliStreams &io);

// "HOST:PORT" with a port 1 ... 65535; nullopt otherwise.
std::optional<std::pair<QString, quint16>> SplitHostPort(const QString &hostPort);

// "1,3-5": mode numbers as shown (1 ... 11), single or as ranges, returned
// as the speaker's 0 ... 10 in the order given; nullopt for anything else.
std::optional<std::vector<int>> ParseModeList(const QString &text);

// Checks the command line of a device command ({name, arguments...})
// without running it.
bool DeviceCommandArgsValid(const QStringList &args);
