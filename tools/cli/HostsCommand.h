#pragma once

#include "CliCommand.h"

#include <functional>
#include <optional>

// One device command against many speakers at once: "COMMAND ... --hosts
// FILE [--jobs N]" (identify, names, backup DIR, restore DIR [--modes ...],
// write-mode N FILE; DeviceCommands.h parses the command line). Each speaker
// gets its own session on a thread of its own, at most N (default 8) at a
// time, so one speaker's failure or silence never stops or touches
// another's. One line per speaker as it finishes ("HOST:PORT  成功  ..." /
// "HOST:PORT  失败  ..."), then a summary; the exit code is 0 only when every
// speaker succeeded. backup DIR puts each speaker's backup into
// DIR/<host>_<port>.
constexpr int kDefaultJobs = 8;
constexpr int kMaxJobs = 256;

// One speaker's run of a command: address "HOST:PORT", the command with its
// arguments for this speaker, streams of its own. Runs on a worker thread
// and must create everything it uses there.
using SpeakerJob =
    std::function<int(const QString &address, const QStringList &command, CliStreams &io)>;

// The addresses of a hosts file: one HOST:PORT per line, '#' starts a
// comment, blank lines are skipped. nullopt with the reason on err for a
// file that cannot be read, a line that is not HOST:PORT (with its number),
// an address given twice, or no address at all.
std::optional<QStringList> ReadHostsFile(const QString &path, QTextStream &err);

// Runs command on every address through job, at most `jobs` at a time,
// printing each speaker's line on io.out as it finishes and the summary at
// the end. The calling thread keeps its events running meanwhile. Returns
// kExitOk when every job returned kExitOk, else kExitFailure.
int RunOnHosts(const QStringList &addresses, int jobs, const QStringList &command,
               const SpeakerJob &job, CliStreams &io);
