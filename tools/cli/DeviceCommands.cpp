#include "DeviceCommands.h"

#include "CliRegistry.h"
#include "DeviceSession.h"
#include "clock/QtClock.h"
#include "library/ModeFile.h"
#include "link/wifi/TcpTransport.h"
#include "model/Conversions.h"
#include "model/ParamModel.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kIdentifyTimeoutMs = 3000;
constexpr int kModeNameCount = 11;

// A device command line, checked before anything is sent.
struct DeviceRequest {
    QString name;
    int mode = -1;
    QString file;
    bool verify = true; // write-mode: read the mode back and compare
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
    if (!s.Link().SendCommand(Command::ReadModeNames, 0, 0)) return kExitFailure;
    const ConnectionManager &link = s.Link().Link();
    const int expected = kModeNameCount * Conversions::kModeNameBytes;
    if (link.Parser().LastPayloadLength() != expected) {
        s.Messages().Warning(QStringLiteral("模式名称的回复长度不符: %1 字节, 应为 %2 字节。")
                                 .arg(link.Parser().LastPayloadLength())
                                 .arg(expected));
        return kExitFailure;
    }
    const auto payload = std::span(link.ReceiveData()).first(size_t(expected));
    for (int m = 0; m < kModeNameCount; ++m)
        io.out << Conversions::NameFromBytes(payload, m * Conversions::kModeNameBytes) << '\n';
    return kExitOk;
}

int Run(const DeviceRequest &r, DeviceSession &s, CliStreams &io) {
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
    if (args.size() < 2 || !DeviceCommandArgsValid(args.mid(1))) return kExitUsage;
    const qsizetype colon = args[0].lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? args[0].mid(colon + 1).toUInt(&portOk) : 0;
    if (!portOk || port == 0 || port > 65535) return kExitUsage;
    const QString host = args[0].left(colon);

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
        // In the middle of an operation: say so now, not after the retries.
        session.Link().Link().PeerClosed();
        clock.Wake();
    });
    tcp.ConnectToHost(host, quint16(port));
    if (!clock.RunUntil([&] { return tcp.IsConnected() || failed; }, kConnectTimeoutMs) ||
        !tcp.IsConnected()) {
        session.Messages().Warning(QStringLiteral("无法连接到 %1。").arg(args[0]));
        return kExitFailure;
    }
    if (!session.Identify(kIdentifyTimeoutMs)) {
        session.Messages().Warning(
            QStringLiteral("%1 没有应答搜索帧，或应答中没有可识别的型号。").arg(args[0]));
        return kExitFailure;
    }
    return RunDeviceCommand(args.mid(1), session, io);
}

} // namespace

bool DeviceCommandArgsValid(const QStringList &args) {
    return Parse(args).has_value();
}

int RunDeviceCommand(const QStringList &args, DeviceSession &session, CliStreams &io) {
    const auto request = Parse(args);
    if (!request) return kExitUsage;
    return Run(*request, session, io);
}

void RegisterDeviceCommands(CliRegistry &registry) {
    registry.Add({QStringLiteral("--tcp"),
                  QStringLiteral("HOST:PORT identify | read-current -o FILE.sp | "
                                 "read-mode N -o FILE.sp | write-mode N FILE.sp [--no-verify] | "
                                 "save-to-mode N | names"),
                  QStringLiteral("经 TCP 与音箱通信: 识别型号字母, 读取当前参数或模式 N (0…10) "
                                 "存为配置文件, 把配置文件写入模式 N (写后读回核对, "
                                 "--no-verify 不核对), 把当前参数存为模式 N, 列出 11 个模式名称"),
                  OverTcp});
}
