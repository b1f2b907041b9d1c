#include "DeviceCommands.h"

#include "CliRegistry.h"
#include "DeviceSession.h"
#include "clock/QtClock.h"
#include "library/ModeFile.h"
#include "library/SpeakerBackup.h"
#include "link/DeviceModeNames.h"
#include "link/wifi/TcpTransport.h"
#include "model/ParamModel.h"

#include <QDateTime>

#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kIdentifyTimeoutMs = 3000;

// A device command line, checked before anything is sent.
struct DeviceRequest {
    QString name;
    int mode = -1;
    QString file;           // a mode file, or the folder of backup and restore
    bool verify = true;     // write-mode: read the mode back and compare
    std::vector<int> modes; // restore: 0 ... 10, empty for all
};

std::optional<int> ModeArg(const QString &text) {
    bool ok = false;
    const int mode = text.toInt(&ok);
    if (!ok || mode < 0 || mode >= ModeTransfer::kModeCount) return std::nullopt;
    return mode;
}

std::optional<DeviceRequest> Parse(const QStringList &args) {
    if (args.isEmpty()) return std::nullopt;
    DeviceRequest r;
    r.name = args[0];
    const QStringList rest = args.mid(1);
    auto outputFile = [](const QStringList &a, qsizetype at) -> std::optional<QString> {
        if (a.size() != at + 2 || a[at] != QLatin1String("-o") || a[at + 1].isEmpty())
            return std::nullopt;
        return a[at + 1];
    };
    if (r.name == QLatin1String("identify") || r.name == QLatin1String("names"))
        return rest.isEmpty() ? std::optional(r) : std::nullopt;
    if (r.name == QLatin1String("read-current")) {
        const auto file = outputFile(rest, 0);
        if (!file) return std::nullopt;
        r.file = *file;
        return r;
    }
    if (r.name == QLatin1String("backup") && rest.size() == 1 && !rest[0].isEmpty()) {
        r.file = rest[0];
        return r;
    }
    if (r.name == QLatin1String("restore") && !rest.isEmpty() && !rest[0].isEmpty()) {
        r.file = rest[0];
        if (rest.size() == 1) return r;
        if (rest.size() != 3 || rest[1] != QLatin1String("--modes")) return std::nullopt;
        const auto modes = ParseModeList(rest[2]);
        if (!modes) return std::nullopt;
        r.modes = *modes;
        return r;
    }
    if (rest.isEmpty()) return std::nullopt;
    const auto mode = ModeArg(rest[0]);
    if (!mode) return std::nullopt;
    r.mode = *mode;
    if (r.name == QLatin1String("save-to-mode"))
        return rest.size() == 1 ? std::optional(r) : std::nullopt;
    if (r.name == QLatin1String("read-mode")) {
        const auto file = outputFile(rest, 1);
        if (!file) return std::nullopt;
        r.file = *file;
        return r;
    }
    if (r.name == QLatin1String("write-mode") && rest.size() >= 2 && rest.size() <= 3 &&
        !rest[1].isEmpty()) {
        if (rest.size() == 3 && rest[2] != QLatin1String("--no-verify")) return std::nullopt;
        r.file = rest[1];
        r.verify = rest.size() == 2;
        return r;
    }
    return std::nullopt;
}

int Saved(const ModeFileResult &result, CliStreams &io) {
    if (result.ok()) return kExitOk;
    io.err << result.message << '\n';
    return kExitFailure;
}

int ReadCurrent(const DeviceRequest &r, DeviceSession &s, CliStreams &io) {
    if (!s.Link().Transfer().LoadModeFromDevice(0, true, Command::ReadCurrentBlock))
        return kExitFailure;
    // The whole store, default copy included, as the console's "保存文件" saves it.
    return Saved(WriteModeFile(r.file, s.Model().ParamStore()), io);
}

int ReadMode(const DeviceRequest &r, DeviceSession &s, CliStreams &io) {
    if (!s.Link().Transfer().ReadModeToBuffer(r.mode)) return kExitFailure;
    return Saved(WriteModeFile(r.file, s.Model().ModeBuffer()), io);
}

// The first address and slot where two tables differ, or nothing.
std::optional<std::pair<int, int>> FirstDifference(const ParamTable &a, const ParamTable &b) {
    for (int addr = 0; addr < kAddrCount; ++addr)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (a[slot][addr] != b[slot][addr]) return std::pair(addr, slot);
    return std::nullopt;
}

// A speaker that acknowledges blocks without keeping them (faulty or
// hostile) is only found by reading the mode back.
int VerifyWrite(const DeviceRequest &r, DeviceSession &s, const ParamTable &written) {
    // What a read of the mode gives when the speaker kept every block: the
    // shared parameters come back from the singing copy.
    auto expected = std::make_unique<ParamTable>(written);
    ParamModel::MirrorShared(*expected, kGlobalAddr);
    if (!s.Link().Transfer().ReadModeToBuffer(r.mode)) return kExitFailure;
    const auto diff = FirstDifference(*expected, s.Model().ModeBuffer());
    if (!diff) return kExitOk;
    s.Messages().Warning(
        QStringLiteral("写入后读回的模式 %1 与文件不符：地址 %2 第 %3 份参数不同，写入未成功。")
            .arg(r.mode)
            .arg(diff->first)
            .arg(diff->second));
    return kExitFailure;
}

int WriteMode(const DeviceRequest &r, DeviceSession &s, CliStreams &io) {
    auto file = std::make_unique<ParamTable>();
    if (const int code = Saved(ReadModeFile(r.file, *file), io); code != kExitOk) return code;
    s.Model().LoadTable(ParamTableId::Buffer, *file);
    if (!s.Link().Transfer().WriteModeFromBuffer(r.mode)) return kExitFailure;
    return r.verify ? VerifyWrite(r, s, *file) : kExitOk;
}

int Names(DeviceSession &s, CliStreams &io) {
    const auto names = ReadDeviceModeNames(s.Link(), s.Messages());
    if (!names) return kExitFailure;
    for (const QString &name : *names) io.out << name << '\n';
    return kExitOk;
}

int Backup(const DeviceRequest &r, DeviceSession &s, const QString &address, CliStreams &io) {
    SpeakerBackup backup(s.Link(), s.Model(), s.Messages());
    const BackupOutcome outcome = backup.Backup(
        r.file, {QStringLiteral("tavimora-cli %1").arg(QStringLiteral(TAVIMORA_VERSION)), address,
                 QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    (outcome.ok ? io.out : io.err) << outcome.message << '\n';
    return outcome.ok ? kExitOk : kExitFailure;
}

int Restore(const DeviceRequest &r, DeviceSession &s, CliStreams &io) {
    SpeakerBackup backup(s.Link(), s.Model(), s.Messages());
    const RestoreOutcome outcome = backup.Restore(r.file, r.modes);
    for (const ModeRestoreReport &m : outcome.modes) {
        io.out << m.text << '\n';
        if (!m.ok) io.err << m.text << '\n';
    }
    (outcome.ok ? io.out : io.err) << outcome.message << '\n';
    return outcome.ok ? kExitOk : kExitFailure;
}

int Run(const DeviceRequest &r, DeviceSession &s, const QString &address, CliStreams &io) {
    if (r.name == QLatin1String("backup")) return Backup(r, s, address, io);
    if (r.name == QLatin1String("restore")) return Restore(r, s, io);
    if (r.name == QLatin1String("identify")) {
        io.out << QLatin1Char("XJA"[s.Link().Link().DeviceVariant() % 3]) << '\n';
        return kExitOk;
    }
    if (r.name == QLatin1String("read-current")) return ReadCurrent(r, s, io);
    if (r.name == QLatin1String("read-mode")) return ReadMode(r, s, io);
    if (r.name == QLatin1String("write-mode")) return WriteMode(r, s, io);
    if (r.name == QLatin1String("save-to-mode"))
        return s.Link().SendCommand(Command::SaveToMode, r.mode, 0) ? kExitOk : kExitFailure;
    return Names(s, io);
}

int OverTcp(const QStringList &args, CliStreams &io) {
    if (args.size() < 2 || !DeviceCommandArgsValid(args.mid(1)) || !SplitHostPort(args[0]))
        return kExitUsage;
    return RunOverTcp(args[0], args.mid(1), io);
}

} // namespace

std::optional<std::pair<QString, quint16>> SplitHostPort(const QString &hostPort) {
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? hostPort.mid(colon + 1).toUInt(&portOk) : 0;
    if (!portOk || port == 0 || port > 65535) return std::nullopt;
    return std::pair{hostPort.left(colon), quint16(port)};
}

std::optional<std::vector<int>> ParseModeList(const QString &text) {
    std::vector<int> modes;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        if (ends.size() > 2) return std::nullopt;
        bool ok1 = false, ok2 = false;
        const int first = ends[0].toInt(&ok1);
        const int last = ends.size() == 2 ? ends[1].toInt(&ok2) : first;
        if (!ok1 || (ends.size() == 2 && !ok2) || first < 1 || last > ModeTransfer::kModeCount ||
            first > last)
            return std::nullopt;
        for (int m = first; m <= last; ++m) modes.push_back(m - 1);
    }
    return modes;
}

int RunOverTcp(const QString &address, const QStringList &command, CliStreams &io) {
    const auto hostPort = SplitHostPort(address);
    if (!hostPort || !DeviceCommandArgsValid(command)) return kExitUsage;
    const auto &[host, port] = *hostPort;

    QtClock clock;
    TcpTransport tcp;
    DeviceSession session(clock, tcp, io.err);
    // Gone before the session: the socket may still report its close while
    // it is destroyed.
    QObject scope;
    bool failed = false;
    QObject::connect(&tcp, &TcpTransport::Connected, &scope, [&] { clock.Wake(); });
    QObject::connect(&tcp, &TcpTransport::Disconnected, &scope, [&] {
        failed = true;
        clock.Wake();
    });
    tcp.ConnectToHost(host, port);
    if (!clock.RunUntil([&] { return tcp.IsConnected() || failed; }, kConnectTimeoutMs) ||
        !tcp.IsConnected()) {
        session.Messages().Warning(QStringLiteral("无法连接到 %1。").arg(address));
        return kExitFailure;
    }
    if (!session.Identify(kIdentifyTimeoutMs)) {
        session.Messages().Warning(
            QStringLiteral("%1 没有应答搜索帧，或应答中没有可识别的型号。").arg(address));
        return kExitFailure;
    }
    return RunDeviceCommand(command, session, io, address);
}

bool DeviceCommandArgsValid(const QStringList &args) {
    return Parse(args).has_value();
}

int RunDeviceCommand(const QStringList &args, DeviceSession &session, CliStreams &io,
                     const QString &address) {
    const auto request = Parse(args);
    if (!request) return kExitUsage;
    return Run(*request, session, address, io);
}

void RegisterDeviceCommands(CliRegistry &registry) {
    registry.Add({QStringLiteral("--tcp"),
                  QStringLiteral("HOST:PORT identify | read-current -o FILE.sp | "
                                 "read-mode N -o FILE.sp | write-mode N FILE.sp [--no-verify] | "
                                 "save-to-mode N | names | backup DIR | "
                                 "restore DIR [--modes 1,3-5]"),
                  QStringLiteral("经 TCP 与音箱通信: 识别型号字母, 读取当前参数或模式 N (0…10) "
                                 "存为配置文件, 把配置文件写入模式 N (写后读回核对, "
                                 "--no-verify 不核对), 把当前参数存为模式 N, 列出 11 个模式名称, "
                                 "把 11 个模式和当前参数整机备份到文件夹 DIR, 从备份恢复全部或"
                                 "所选模式 (--modes 按界面编号 1…11) 并逐个回读核对"),
                  OverTcp});
}
