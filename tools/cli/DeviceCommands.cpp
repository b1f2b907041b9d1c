/*
 * Implements the device commands of the command-line tool, driven by the kCommands table, which is
 * used both to register each command and to check its arguments. A registered handler parses its
 * arguments into a DeviceCall. With --hosts it rebuilds each speaker's own command line with
 * SpeakerArgs and hands it to RunOnHosts with RunOverTcp. Otherwise it connects over TCP, waits
 * for the speaker to identify itself and dispatches in Run. Most device operations first apply the
 * mode-11 rule of ProgramManagerAllowed, then work through the session's link and model and report
 * one result line. The session's Host hooks adminCheck and blockDone are set only around the work
 * that needs them.
 */
#include "DeviceCommands.h"

#include "CliOptions.h"
#include "CliRegistry.h"
#include "DeviceSession.h"
#include "HostsCommand.h"
#include "clock/QtClock.h"
#include "library/AdminCheck.h"
#include "library/ModeFile.h"
#include "library/PasswordExchange.h"
#include "library/SpeakerBackup.h"
#include "link/DeviceModeNames.h"
#include "link/wifi/TcpTransport.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

#include <QDateTime>

#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// Also shown in the timeout message as whole seconds: 3000 / 1000 gives "3 秒".
constexpr int kConnectTimeoutMs = 3000;
constexpr int kIdentifyTimeoutMs = 3000;
constexpr int kModeCount = 11;                               // shown 1 ... 11
// Compared with the raw byte of the current-mode reply, which counts from 0, so 10 is the mode the
// speaker shows as 11.
constexpr int kModeEleven = 10;                              // counted from 0
// SaveToMode reads this address in slot 0 of the store; a value of 0 there means guest and refuses
// the save.
constexpr int kRightsModeAddr = AdminCheck::kRightsModeAddr; // 1 administrator, 0 guest
// Checked locally before any password is sent: exactly six characters, each a digit.
constexpr int kAdminDigits = 6;

const QString kGuestRefusal = QStringLiteral("来宾用户没有保存权限!");
const QString kModeElevenRefusal = QStringLiteral("当前模式号为11，无法进入程序管理设置！");

// Every error line carries the same prefix and its own newline, so callers stream it straight to
// err.
QString Error(const QString &text) {
    return QStringLiteral("错误: ") + text + QLatin1Char('\n');
}

// A checked device command line.
struct DeviceCall {
    QString name;
    // -1 means the command takes no mode, and SpeakerArgs then leaves the mode out.
    int mode = -1; // 0 ... 10
    QString file;  // write-mode's input; the folder of backup and restore
    QString output;
    QString adminPassword;
    bool verify = true;     // write-mode: read the mode back and compare
    QString modesText;      // restore: --modes as given
    std::vector<int> modes; // restore: 0 ... 10, empty for all
    QString tcp;            // HOST:PORT
    QString hosts;          // a hosts file instead of --tcp
    // Replaced only by a valid --jobs, which ParseTarget accepts only together with --hosts.
    int jobs = kDefaultJobs;
};

struct DeviceCommandDef {
    const char *name;
    // Count of positional arguments: write-mode has 2 (mode, then file), read-mode 1 (mode only),
    // backup and restore 1 (the folder).
    int positional; // the mode number (first, where modeFirst), a file or folder
    bool modeFirst; // the first positional argument is a mode number
    bool wantsOutput;
    bool many;                  // may run against the speakers of a hosts file
    const char *positionalName; // for the message when it is missing
    const char *usage;
    const char *summary;
    const char *example;
};

// Each row is registered in this order; FindDef looks names up here, and the many flag decides
// which commands accept --hosts.
const DeviceCommandDef kCommands[] = {
    {"identify", 0, false, false, true, nullptr, "--tcp 主机:端口 | --hosts 文件 [--jobs N]",
     "识别音箱, 输出型号字母 (X、J 或 A)", "identify --tcp 192.168.4.1:3333"},
    {"names", 0, false, false, true, nullptr, "--tcp 主机:端口 | --hosts 文件 [--jobs N]",
     "列出 11 个模式: 模式号<TAB>名称", "names --tcp 192.168.4.1:3333"},
    {"read-current", 0, false, true, false, nullptr,
     "--tcp 主机:端口 [--admin-password 密码] -o FILE.sp", "读取音箱的当前参数, 存为配置文件",
     "read-current --tcp 192.168.4.1:3333 -o 现场.sp"},
    {"read-mode", 1, true, true, false, "模式号 N", "N --tcp 主机:端口 -o FILE.sp",
     "读取音箱的模式 N (1 … 11), 存为配置文件", "read-mode 3 --tcp 192.168.4.1:3333 -o 模式3.sp"},
    {"write-mode", 2, true, false, true, "模式号 N 和配置文件 FILE.sp",
     "N FILE.sp (--tcp 主机:端口 | --hosts 文件 [--jobs N]) [--no-verify]",
     "把配置文件写入音箱的模式 N (1 … 11), 再读回核对 (--no-verify 不核对)",
     "write-mode 3 模式3.sp --tcp 192.168.4.1:3333"},
    {"save-to-mode", 1, true, false, false, "模式号 N", "N --tcp 主机:端口 [--admin-password 密码]",
     "把音箱正在使用的参数存为模式 N (1 … 11); 来宾模式下不允许",
     "save-to-mode 3 --tcp 192.168.4.1:3333 --admin-password 123456"},
    {"backup", 1, false, false, true, "备份文件夹 DIR",
     "DIR (--tcp 主机:端口 | --hosts 文件 [--jobs N]) [--admin-password 密码]",
     "把 11 个模式和当前参数整机备份到新的或空的文件夹 DIR (--hosts: 每台音箱备份到 "
     "DIR/<地址>_<端口>)",
     "backup 大厅备份 --hosts 音箱列表.txt --jobs 4"},
    {"restore", 1, false, false, true, "备份文件夹 DIR",
     "DIR (--tcp 主机:端口 | --hosts 文件 [--jobs N]) [--modes 1,3-5]",
     "从备份文件夹 DIR 恢复全部或所选模式 (1 … 11), 逐个读回核对",
     "restore 大厅备份/192.168.4.1_3333 --modes 1,3-5 --tcp 192.168.4.1:3333"},
};

const DeviceCommandDef *FindDef(const QString &name) {
    for (const DeviceCommandDef &d : kCommands)
        if (name == QLatin1String(d.name)) return &d;
    return nullptr;
}

// Only restore's list adds --modes; the other commands get these four text options.
constexpr TextOption kDeviceTexts[] = {{"--tcp"}, {"--admin-password"}, {"--hosts"}, {"--jobs"}};
constexpr TextOption kRestoreTexts[] = {
    {"--tcp"}, {"--admin-password"}, {"--hosts"}, {"--jobs"}, {"--modes"}};
// Passed to ParseCliArgs only for write-mode.
constexpr const char *kWriteModeFlags[] = {"--no-verify"};

// Joins the names of the rows with many set, for the message that refuses --hosts.
QString ManyCommandNames() {
    QStringList names;
    for (const DeviceCommandDef &d : kCommands)
        if (d.many) names << QString::fromLatin1(d.name);
    return names.join(QStringLiteral(", "));
}

// Takes the number as shown and returns it counted from 0: "3" gives 2, while "0", "12" or "x"
// give nullopt.
std::optional<int> ModeNumber(const QString &text) {
    bool ok = false;
    const int shown = text.toInt(&ok);
    if (!ok || shown < 1 || shown > kModeCount) return std::nullopt;
    return shown - 1;
}

// Where the command goes: --tcp, or --hosts (with --jobs) for the commands
// that run against many speakers. False with the reason on err.
bool ParseTarget(const DeviceCommandDef &def, const CliArgs &a, DeviceCall &call,
                 QTextStream &err) {
    call.tcp = a.Text("--tcp");
    call.hosts = a.Text("--hosts");
    const QString jobs = a.Text("--jobs");
    // --hosts on a command without many is refused first, with the list of commands that accept
    // it.
    if (!call.hosts.isEmpty() && !def.many) {
        err << Error(
            QStringLiteral("%1 不能用于 --hosts (可用于: %2)").arg(call.name, ManyCommandNames()));
        return false;
    }
    if (!call.tcp.isEmpty() && !call.hosts.isEmpty()) {
        err << Error(QStringLiteral("--tcp 与 --hosts 只能用其一"));
        return false;
    }
    // Range example: with --hosts, "--jobs 0" or "--jobs abc" fail; without --hosts any --jobs
    // fails.
    if (!jobs.isEmpty()) {
        if (call.hosts.isEmpty()) {
            err << Error(QStringLiteral("--jobs 只用于 --hosts"));
            return false;
        }
        bool ok = false;
        call.jobs = jobs.toInt(&ok);
        if (!ok || call.jobs < 1 || call.jobs > kMaxJobs) {
            err << Error(QStringLiteral("选项 --jobs 须为 1 … %1 的整数").arg(kMaxJobs));
            return false;
        }
    }
    // Neither --tcp nor --hosts passes here; OverTcp reports the missing target.
    return true;
}

// Checks the arguments after the command name. Fills call; false with the
// reason on err.
bool ParseCall(const DeviceCommandDef &def, const QStringList &args, DeviceCall &call,
               QTextStream &err) {
    call.name = QString::fromLatin1(def.name);
    const bool writeMode = call.name == QLatin1String("write-mode");
    const bool restore = call.name == QLatin1String("restore");
    // ParseCliArgs checks the positional count and options; the files list it fills is indexed
    // below by position.
    const std::optional<CliArgs> a =
        ParseCliArgs(args,
                     {.files = def.positional,
                      .positionalName = def.positionalName,
                      .wantsOutput = def.wantsOutput,
                      .flags = writeMode ? std::span<const char *const>(kWriteModeFlags)
                                         : std::span<const char *const>{},
                      .texts = restore ? std::span<const TextOption>(kRestoreTexts)
                                       : std::span<const TextOption>(kDeviceTexts)},
                     err);
    if (!a) return false;
    if (def.modeFirst) {
        const auto mode = ModeNumber(a->files[0]);
        if (!mode) {
            err << Error(QStringLiteral("模式号须为 1 … %1: %2").arg(kModeCount).arg(a->files[0]));
            return false;
        }
        call.mode = *mode;
    }
    // The file is the last positional only when one follows the mode: write-mode takes files[1],
    // backup and restore take files[0], read-mode and save-to-mode take none.
    if (def.positional > (def.modeFirst ? 1 : 0)) call.file = a->files.last();
    if (restore && !a->Text("--modes").isEmpty()) {
        // The text is kept as given so SpeakerArgs can pass it on unchanged to each speaker's
        // command line.
        call.modesText = a->Text("--modes");
        const auto modes = ParseModeList(call.modesText);
        if (!modes) {
            err << Error(QStringLiteral("--modes 须为 1 … %1 的模式号或范围, 例如 1,3-5: %2")
                             .arg(kModeCount)
                             .arg(call.modesText));
            return false;
        }
        call.modes = *modes;
    }
    call.output = a->output;
    call.adminPassword = a->Text("--admin-password");
    // Commands without --no-verify never have the flag, so verify stays true for them.
    call.verify = !a->Has("--no-verify");
    // The target is checked last, after the positional arguments and --modes.
    return ParseTarget(def, *a, call, err);
}

// The command as one speaker of a hosts file runs it: name, arguments and
// options, without the target.
QStringList SpeakerArgs(const DeviceCall &call) {
    // The mode goes back to the shown number (2 becomes "3"); the target options are left out
    // because RunOverTcp supplies each address.
    QStringList args{call.name};
    if (call.mode >= 0) args << QString::number(call.mode + 1);
    if (!call.file.isEmpty()) args << call.file;
    if (!call.modesText.isEmpty()) args << QStringLiteral("--modes") << call.modesText;
    if (!call.verify) args << QStringLiteral("--no-verify");
    if (!call.adminPassword.isEmpty())
        args << QStringLiteral("--admin-password") << call.adminPassword;
    return args;
}

// Parses a device command line ({name, arguments...}); nullopt with the
// reason on err.
std::optional<DeviceCall> ParseCommand(const QStringList &args, QTextStream &err) {
    // Unknown or empty command lines fail here with the name given, or an empty one.
    const DeviceCommandDef *def = args.isEmpty() ? nullptr : FindDef(args[0]);
    if (!def) {
        err << Error(QStringLiteral("不是音箱命令: %1").arg(args.value(0)));
        return std::nullopt;
    }
    DeviceCall call;
    if (!ParseCall(*def, SplitOptionValues(args.mid(1)), call, err)) return std::nullopt;
    return call;
}

// A mode file's bytes to a file, or to standard output for "-".
bool WriteTable(const ParamTable &table, const QString &path, CliStreams &io) {
    // For "-" the encoded bytes go raw to standard output; Done then moves its message to stderr
    // so stdout holds only the file.
    if (path == QLatin1String("-")) {
        WriteRawOut(io, EncodeModeFile(table));
        return true;
    }
    const ModeFileResult r = WriteModeFile(path, table);
    if (!r.ok()) io.err << Error(r.message);
    return r.ok();
}

// The one-line result of a long operation; on stderr when stdout carries data.
void Done(const DeviceCall &call, const QString &text, CliStreams &io) {
    (call.output == QLatin1String("-") ? io.err : io.out) << text << '\n';
}

// Gives nullopt when stderr or stdin is not a terminal, or on end of input, so a script never
// waits for a password; trimming drops the newline.
std::optional<QString> PromptPassword(CliStreams &io) {
    if (!io.errIsTerminal || !isatty(STDIN_FILENO)) return std::nullopt;
    io.err << QStringLiteral("管理员密码: ") << Qt::flush;
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin)) return std::nullopt;
    return QString::fromLocal8Bit(line).trimmed();
}

// A message service that shows nothing: the administrator check's refusal
// text is the console's; the tool says what went wrong in its own words.
class QuietMessages : public MessageService {
public:
    // Every question is answered No and every choice as closed, so no dialog can proceed on its
    // own.
    MessageAnswer Show(const QString &, MessageIcon, MessageButtons) override {
        return MessageAnswer::No;
    }
    int Choose(const QString &, MessageIcon, const QStringList &) override { return kClosed; }
};

// The console's administrator check after a read into the store: in
// administrator mode the built-in candidate first, then the password given
// (--admin-password, else asked for on a terminal).
AdminCheckResult RunAdminCheck(DeviceSession &s, const DeviceCall &call, CliStreams &io) {
    PasswordExchange exchange(s.Link());
    QuietMessages quiet;
    const auto confirm = [&]() -> bool {
        QString password = call.adminPassword;
        // The prompt is used only when --admin-password was not given.
        if (password.isEmpty()) password = PromptPassword(io).value_or(QString());
        if (password.isEmpty()) {
            io.err << Error(
                QStringLiteral("音箱处于管理员模式, 需要管理员密码 (--admin-password)"));
            return false;
        }
        if (password.size() != kAdminDigits ||
            !std::all_of(password.begin(), password.end(), [](QChar c) { return c.isDigit(); })) {
            io.err << Error(QStringLiteral("管理员密码须为 %1 位数字").arg(kAdminDigits));
            return false;
        }
        // Only an Accepted reply lets the check pass; a refusal gets its own message.
        switch (exchange.Verify(PasswordKind::Admin, password)) {
        case PasswordReply::Accepted:
            return true;
        case PasswordReply::Refused:
            io.err << Error(QStringLiteral("管理员密码不正确"));
            return false;
        case PasswordReply::NoReply:
            return false; // the link has reported it
        }
        return false;
    };
    // AdminCheck calls confirm when the speaker needs a password and returns its result through
    // Run.
    return AdminCheck(s.Model(), exchange, quiet, confirm, [] {}).Run();
}

// The program manager's rule: nothing of it while the speaker is at mode 11.
bool ProgramManagerAllowed(DeviceSession &s, CliStreams &io) {
    // Asks the speaker for its current mode; the second byte of the reply is that mode counted
    // from 0.
    if (!s.Link().SendCommand(Command::ReadCurrentMode, 0, 0)) return false;
    const ConnectionManager &link = s.Link().Link();
    // A reply shorter than two bytes would leave the second byte unread, so it is refused.
    if (link.Parser().LastPayloadLength() < 2) {
        io.err << Error(QStringLiteral("音箱对当前模式号的回复太短"));
        return false;
    }
    if (link.ReceiveData()[1] == kModeEleven) {
        io.err << Error(kModeElevenRefusal);
        return false;
    }
    return true;
}

bool ReadCurrentIntoStore(DeviceSession &s, const DeviceCall &call, CliStreams &io) {
    // The hook holds references to call and io, so it is installed only for this one load and
    // cleared right after, whatever the load returns.
    s.Host().adminCheck = [&] { return RunAdminCheck(s, call, io); };
    const bool ok = s.Link().Transfer().LoadModeFromDevice(0, true, Command::ReadCurrentBlock);
    s.Host().adminCheck = nullptr;
    return ok;
}

int ReadCurrent(const DeviceCall &call, DeviceSession &s, CliStreams &io) {
    // A failed load or a refused administrator check stops before any file is written.
    if (!ReadCurrentIntoStore(s, call, io)) return kExitFailure;
    // The whole store, default copy included, as the console's "保存文件" saves it.
    if (!WriteTable(s.Model().ParamStore(), call.output, io)) return kExitFailure;
    Done(call,
         QStringLiteral("已读取当前参数 (模式 %1) 到 %2")
             .arg(s.Link().Transfer().CurrentMode + 1)
             .arg(call.output),
         io);
    return kExitOk;
}

int ReadMode(const DeviceCall &call, DeviceSession &s, CliStreams &io) {
    if (!ProgramManagerAllowed(s, io)) return kExitFailure;
    // The mode is read into the model's buffer, which WriteTable then saves.
    if (!s.Link().Transfer().ReadModeToBuffer(call.mode)) return kExitFailure;
    if (!WriteTable(s.Model().ModeBuffer(), call.output, io)) return kExitFailure;
    Done(call, QStringLiteral("已读取模式 %1 到 %2").arg(call.mode + 1).arg(call.output), io);
    return kExitOk;
}

// The first address and slot where two tables differ, or nothing.
std::optional<std::pair<int, int>> FirstDifference(const ParamTable &a, const ParamTable &b) {
    // Addresses are scanned outside and slots inside, so the result is the lowest differing
    // address, then its lowest slot.
    for (int addr = 0; addr < kAddrCount; ++addr)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (a[slot][addr] != b[slot][addr]) return std::pair(addr, slot);
    return std::nullopt;
}

// A speaker that acknowledges blocks without keeping them (faulty or
// hostile) is only found by reading the mode back.
bool VerifyWrite(const DeviceCall &call, DeviceSession &s, const ParamTable &written,
                 CliStreams &io) {
    // What a read of the mode gives when the speaker kept every block: the
    // shared parameters come back from the singing copy.
    auto expected = std::make_unique<ParamTable>(written);
    // The expected table gets the shared parameters copied as a read of the mode would return
    // them, so those never count as a mismatch.
    ParamModel::MirrorShared(*expected, kGlobalAddr);
    // The read-back overwrites the mode buffer that the write was sent from.
    if (!s.Link().Transfer().ReadModeToBuffer(call.mode)) return false;
    const auto diff = FirstDifference(*expected, s.Model().ModeBuffer());
    if (!diff) return true;
    // Address and slot are printed as counted in the table, from 0.
    io.err << Error(
        QStringLiteral("写入后读回的模式 %1 与文件不符：地址 %2 第 %3 份参数不同，写入未成功。")
            .arg(call.mode + 1)
            .arg(diff->first)
            .arg(diff->second));
    return false;
}

int WriteMode(const DeviceCall &call, DeviceSession &s, CliStreams &io) {
    // The file is checked before anything is sent.
    auto file = std::make_unique<ParamTable>();
    // A file that fails to read stops the command before anything is sent to the speaker.
    if (const ModeFileResult r = ReadModeFile(call.file, *file); !r.ok()) {
        io.err << Error(r.message);
        return kExitFailure;
    }
    if (!ProgramManagerAllowed(s, io)) return kExitFailure;
    // The file goes into the buffer table, from which WriteModeFromBuffer sends it to the chosen
    // mode.
    s.Model().LoadTable(ParamTableId::Buffer, *file);
    if (!s.Link().Transfer().WriteModeFromBuffer(call.mode)) return kExitFailure;
    // Without --no-verify a write only succeeds once the read-back matches.
    if (call.verify && !VerifyWrite(call, s, *file, io)) return kExitFailure;
    Done(call, QStringLiteral("已把 %1 写入模式 %2").arg(call.file).arg(call.mode + 1), io);
    return kExitOk;
}

int SaveToMode(const DeviceCall &call, DeviceSession &s, CliStreams &io) {
    // The mode-11 rule comes first, then a read of the current settings, which may itself need the
    // administrator password.
    if (!ProgramManagerAllowed(s, io)) return kExitFailure;
    // The rights mode is a parameter of the current settings.
    if (!ReadCurrentIntoStore(s, call, io)) return kExitFailure;
    if (s.Model().ParamStore()[0][kRightsModeAddr].Value == 0) {
        io.err << Error(kGuestRefusal);
        return kExitFailure;
    }
    // The speaker stores what it is using now as the chosen mode; the tool sends no parameters of
    // its own.
    if (!s.Link().SendCommand(Command::SaveToMode, call.mode, 0)) return kExitFailure;
    Done(call, QStringLiteral("已把当前参数存为模式 %1").arg(call.mode + 1), io);
    return kExitOk;
}

int Names(DeviceSession &s, CliStreams &io) {
    const auto names = ReadDeviceModeNames(s.Link(), s.Messages());
    if (!names) return kExitFailure;
    // Names are stored from 0 and printed from 1, one "number<TAB>name" line per mode.
    for (int m = 0; m < kModeCount; ++m) io.out << (m + 1) << '\t' << (*names)[size_t(m)] << '\n';
    return kExitOk;
}

// Progress of a backup or restore on a terminal: steps, not blocks, as each
// mode is one transfer of its own.
void ShowSteps(SpeakerBackup &backup, CliStreams &io) {
    // Only a terminal shows progress; the carriage return rewrites one line and the last step ends
    // it.
    if (!io.errIsTerminal) return;
    backup.SetProgress([&io](int done, int total) {
        io.err << QStringLiteral("\r%1/%2 步").arg(done).arg(total) << (done == total ? "\n" : "")
               << Qt::flush;
    });
}

int Backup(const DeviceCall &call, DeviceSession &s, const QString &address, CliStreams &io) {
    if (!ProgramManagerAllowed(s, io)) return kExitFailure;
    SpeakerBackup backup(s.Link(), s.Model(), s.Messages());
    ShowSteps(backup, io);
    // The backup holds the current settings: the administrator check of a
    // read of them holds, on the rights mode they carry.
    backup.SetCurrentCheck([&](const ParamTable &current) {
        // Copies only the rights-mode item of the backed-up current settings into slot 0 of the
        // store, where the administrator check reads it.
        s.Model().ReplaceItems(ParamTableId::Store, 0, kRightsModeAddr,
                               std::span(&current[0][kRightsModeAddr], 1));
        return RunAdminCheck(s, call, io) == AdminCheckResult::Passed;
    });
    // The manifest records the tool and version, the speaker's address and the UTC time in ISO
    // form.
    const BackupOutcome outcome = backup.Backup(
        call.file, {QStringLiteral("tavimora-cli %1").arg(QStringLiteral(TAVIMORA_VERSION)),
                    address, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    if (!outcome.ok) {
        io.err << Error(outcome.message);
        return kExitFailure;
    }
    io.out << outcome.message << '\n';
    return kExitOk;
}

int Restore(const DeviceCall &call, DeviceSession &s, CliStreams &io) {
    if (!ProgramManagerAllowed(s, io)) return kExitFailure;
    SpeakerBackup backup(s.Link(), s.Model(), s.Messages());
    ShowSteps(backup, io);
    const RestoreOutcome outcome = backup.Restore(call.file, call.modes);
    // Each mode's report goes to stdout; failed ones are repeated on stderr with the error prefix.
    for (const ModeRestoreReport &m : outcome.modes) {
        io.out << m.text << '\n';
        if (!m.ok) io.err << Error(m.text);
    }
    if (!outcome.ok) {
        io.err << Error(outcome.message);
        return kExitFailure;
    }
    io.out << outcome.message << '\n';
    return kExitOk;
}

int Run(const DeviceCall &call, DeviceSession &s, const QString &address, CliStreams &io) {
    // Block progress is shown only on a terminal, for the single-transfer commands.
    if (io.errIsTerminal) {
        s.Host().blockDone = [&io](int done, int total) {
            io.err << QStringLiteral("\r%1/%2 块").arg(done).arg(total)
                   << (done == total ? "\n" : "") << Qt::flush;
        };
    }
    if (call.name == QLatin1String("identify")) {
        // The variant picks a letter by its remainder of 3: 0 gives X, 1 J, 2 A, and 4 gives J
        // again.
        io.out << QLatin1Char("XJA"[s.Link().Link().DeviceVariant() % 3]) << '\n';
        return kExitOk;
    }
    if (call.name == QLatin1String("read-current")) return ReadCurrent(call, s, io);
    if (call.name == QLatin1String("read-mode")) return ReadMode(call, s, io);
    if (call.name == QLatin1String("write-mode")) return WriteMode(call, s, io);
    if (call.name == QLatin1String("save-to-mode")) return SaveToMode(call, s, io);
    if (call.name == QLatin1String("backup")) {
        // Cleared so the block counter does not interleave with the backup's step counter.
        s.Host().blockDone = nullptr; // the backup counts its steps
        return Backup(call, s, address, io);
    }
    if (call.name == QLatin1String("restore")) {
        s.Host().blockDone = nullptr;
        return Restore(call, s, io);
    }
    // ParseCommand and OverTcp accept only names of the table, so the one left here is names.
    return Names(s, io);
}

// Connects to tcp ("HOST:PORT"), waits for the speaker to identify itself
// and runs the call.
int Connected(const DeviceCall &call, const QString &tcp, CliStreams &io) {
    // The address is checked before any socket is opened; a malformed one is a usage error.
    const auto hostPort = SplitHostPort(tcp);
    if (!hostPort) {
        io.err << Error(QStringLiteral("--tcp 须为 主机:端口 (端口 1 … 65535), 例如 "
                                       "192.168.4.1:3333: %1")
                            .arg(tcp));
        return kExitUsage;
    }
    const auto &[host, port] = *hostPort;

    QtClock clock;
    TcpTransport transport;
    DeviceSession session(clock, transport, io.err);
    // Gone before the session: the socket may still report its close while
    // it is destroyed.
    QObject scope;
    // Set by a disconnect during the wait, which reports the connection as refused rather than
    // timed out.
    bool refused = false;
    // Waking the clock makes RunUntil test its condition again at once.
    QObject::connect(&transport, &TcpTransport::Connected, &scope, [&] { clock.Wake(); });
    QObject::connect(&transport, &TcpTransport::Disconnected, &scope, [&] {
        refused = true;
        // In the middle of an operation: say so now, not after the retries.
        session.Link().Link().PeerClosed();
        clock.Wake();
    });
    transport.ConnectToHost(host, port);
    // Ends on connect, on disconnect, or after kConnectTimeoutMs.
    clock.RunUntil([&] { return transport.IsConnected() || refused; }, kConnectTimeoutMs);
    if (!transport.IsConnected()) {
        io.err << Error(
            refused ? QStringLiteral("无法连接到 %1: 连接被拒绝 (该地址上没有音箱在监听此端口)")
                          .arg(tcp)
                    : QStringLiteral("无法连接到 %1: %2 秒内没有应答")
                          .arg(tcp)
                          .arg(kConnectTimeoutMs / 1000));
        return kExitFailure;
    }
    // Without a valid identify reply no command runs, since Run relies on the identified variant.
    if (!session.Identify(kIdentifyTimeoutMs)) {
        io.err << Error(
            QStringLiteral("%1 上的设备在 %2 秒内没有应答搜索帧, 或应答中没有可识别的型号")
                .arg(tcp)
                .arg(kIdentifyTimeoutMs / 1000));
        return kExitFailure;
    }
    // The tcp text also names the speaker in a backup's manifest.
    return Run(call, session, tcp, io);
}

int OverTcp(const DeviceCommandDef &def, const QStringList &args, CliStreams &io) {
    DeviceCall call;
    if (!ParseCall(def, args, call, io.err)) return kExitUsage;
    // With --hosts the hosts file is read and each speaker runs its rebuilt command line, up to
    // call.jobs at a time.
    if (!call.hosts.isEmpty()) {
        const std::optional<QStringList> hosts = ReadHostsFile(call.hosts, io.err);
        if (!hosts) return kExitFailure;
        return RunOnHosts(*hosts, call.jobs, SpeakerArgs(call), RunOverTcp, io);
    }
    // Reached when neither target was given; the message names --hosts only for commands that
    // accept it.
    if (call.tcp.isEmpty()) {
        io.err << Error(
            def.many ? QStringLiteral("%1 需要 --tcp 主机:端口 或 --hosts 文件").arg(call.name)
                     : QStringLiteral("%1 需要 --tcp 主机:端口").arg(call.name));
        return kExitUsage;
    }
    return Connected(call, call.tcp, io);
}

} // namespace

std::optional<std::pair<QString, quint16>> SplitHostPort(const QString &hostPort) {
    // The last colon splits, so the host part may itself contain colons; colon > 0 refuses an
    // empty host such as ":3333".
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? hostPort.mid(colon + 1).toUInt(&portOk) : 0;
    if (!portOk || port == 0 || port > 65535) return std::nullopt;
    return std::pair{hostPort.left(colon), quint16(port)};
}

std::optional<std::vector<int>> ParseModeList(const QString &text) {
    std::vector<int> modes;
    // Example: "1,3-5" gives {0, 2, 3, 4}; "5-3", "3-", "0" or "12" give nullopt, and duplicates
    // such as "1,1" are kept twice.
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        // More than one dash in a part, as in "1-2-3", is refused.
        if (ends.size() > 2) return std::nullopt;
        bool ok1 = false, ok2 = false;
        const int first = ends[0].toInt(&ok1);
        const int last = ends.size() == 2 ? ends[1].toInt(&ok2) : first;
        if (!ok1 || (ends.size() == 2 && !ok2) || first < 1 || last > kModeCount || first > last)
            return std::nullopt;
        for (int m = first; m <= last; ++m) modes.push_back(m - 1);
    }
    return modes;
}

int RunOverTcp(const QString &address, const QStringList &command, CliStreams &io) {
    // A bad command line is a usage error before any connection is made.
    const std::optional<DeviceCall> call = ParseCommand(command, io.err);
    if (!call) return kExitUsage;
    return Connected(*call, address, io);
}

bool DeviceCommandArgsValid(const QStringList &args) {
    QString ignored;
    // Messages go to a local string that is dropped; only the verdict is returned.
    QTextStream err(&ignored);
    return ParseCommand(args, err).has_value();
}

int RunDeviceCommand(const QStringList &args, DeviceSession &session, CliStreams &io,
                     const QString &address) {
    // Skips connecting and identifying: the given session is used as is, and --tcp or --hosts in
    // args are parsed but unused.
    const std::optional<DeviceCall> call = ParseCommand(args, io.err);
    if (!call) return kExitUsage;
    return Run(*call, session, address, io);
}

void RegisterDeviceCommands(CliRegistry &registry) {
    // Each handler keeps a reference to its row of the static table, which stays valid for the
    // whole run.
    for (const DeviceCommandDef &def : kCommands)
        registry.Add(
            {QString::fromLatin1(def.name), QString::fromUtf8(def.usage),
             QString::fromUtf8(def.summary),
             [&def](const QStringList &args, CliStreams &io) { return OverTcp(def, args, io); },
             QString::fromUtf8(def.example)});
}
