/*
 * Backs up and restores a whole speaker through a DeviceLink. Backup checks the target folder and
 * builds a temporary folder beside it. It then reads the mode names, the current mode with its
 * settings, and each stored mode into ModeBuffer, writes each table as a mode file with its digest
 * in the manifest, and renames the folder into place. Restore checks the manifest and the
 * speaker's variant. For each chosen mode it then verifies the file's digest, loads the file into
 * ModeBuffer, writes it, and reads it back to compare.
 */
#include "library/SpeakerBackup.h"

#include "library/ModeFile.h"
#include "link/DeviceLink.h"
#include "link/DeviceModeNames.h"
#include "model/ParamDiff.h"
#include "model/ParamModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// Parameters that belong to the speaker rather than to a mode: block reads
// report the speaker's values, block writes leave them alone.
constexpr int kDeviceOwnedAddrs[] = {2574, 2592}; // AutoKeyLock, RightsMode

// Mode numbers are shown from 1: mode 2 with the name "A" gives "模式3 A", and without a name just
// "模式3".
QString ModeLabel(int mode, const QString &name) {
    QString label = QStringLiteral("模式%1").arg(mode + 1);
    if (!name.isEmpty()) label += QLatin1Char(' ') + name;
    return label;
}

// Returns nullopt both when the file cannot be opened and when reading it fails, so a read error
// counts like a missing file.
std::optional<QByteArray> ReadAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// The target must be new or an empty folder; its parent is created.
bool TargetUsable(const QString &dir, QString &why) {
    const QFileInfo info(dir);
    // An existing file is refused, and so is a folder holding anything, hidden or system entries
    // included. An empty folder is allowed; it is removed just before the final rename.
    if (info.exists() &&
        (!info.isDir() || !QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot))) {
        why = QStringLiteral("备份文件夹已存在且不是空的: %1").arg(dir);
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        why = QStringLiteral("无法建立文件夹: %1").arg(info.absolutePath());
        return false;
    }
    return true;
}

} // namespace

SpeakerBackup::SpeakerBackup(DeviceLink &link, ParamModel &model, MessageService &messages)
    : link_(link), model_(model), messages_(messages) {}

QString SpeakerBackup::Variant() const {
    // DeviceVariant modulo 3 indexes the three letters, so a variant of 4 gives the second letter,
    // 'J'.
    return QString(QLatin1Char("XJA"[link_.Link().DeviceVariant() % 3]));
}

void SpeakerBackup::Step(int done, int total) {
    if (progress_) progress_(done, total);
}

BackupOutcome SpeakerBackup::Backup(const QString &dirIn, const BackupSource &source) {
    const QString dir = QDir::cleanPath(QFileInfo(dirIn).absoluteFilePath());
    BackupOutcome out;
    if (!TargetUsable(dir, out.message)) return out;
    const QFileInfo target(dir);
    // Beside the target, so that the final rename stays on one file system.
    QTemporaryDir work(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                       QStringLiteral(".partial-XXXXXX"));
    if (!work.isValid()) {
        out.message = QStringLiteral("无法在 %1 中建立备份文件夹。").arg(target.absolutePath());
        return out;
    }
    // The steps are the name read, the current settings and one step per stored mode: 11 + 2 = 13.
    const int total = kModeCount + 2;
    int done = 0;
    Step(done, total);
    const auto lost = [&](const QString &what) {
        out.message = QStringLiteral("%1时中断, 没有留下备份。").arg(what);
        return out;
    };

    const std::optional<ModeNameList> names = ReadDeviceModeNames(link_, messages_);
    if (!names) return lost(QStringLiteral("读取模式名称"));
    Step(++done, total);

    BackupManifest manifest;
    manifest.created = source.created;
    manifest.tool = source.tool;
    manifest.address = source.address;
    manifest.variant = Variant();
    manifest.current = QString::fromLatin1(BackupManifest::kCurrentFile);

    const auto save = [&](const QString &file) {
        const QString path = work.filePath(file);
        // The speaker has no default copy; the file gets the console's, as
        // a file saved from the console's store has it.
        auto image = std::make_unique<ParamTable>(model_.ModeBuffer());
        (*image)[2] = model_.ParamStore()[2];
        const ModeFileResult r = WriteModeFile(path, *image);
        if (!r.ok()) {
            out.message = r.message;
            return false;
        }
        // Reading the file back and checking its size against kModeFileSize makes the digest
        // describe exactly the bytes on disk.
        const std::optional<QByteArray> bytes = ReadAll(path);
        if (!bytes || bytes->size() != kModeFileSize) {
            out.message = QStringLiteral("无法读回刚写入的文件: %1").arg(path);
            return false;
        }
        manifest.sha256[file] = BackupManifest::Digest(*bytes);
        return true;
    };

    // The current mode number is read from byte 1 of the reply, so a payload shorter than 2 bytes
    // is treated as a lost exchange.
    if (!link_.SendCommand(Command::ReadCurrentMode, 0, 0) ||
        link_.Link().Parser().LastPayloadLength() < 2)
        return lost(QStringLiteral("读取当前模式号"));
    manifest.currentMode = link_.Link().ReceiveData()[1];
    // Valid mode numbers run from 0 to 10. The message shows the bad number 1-based, so a reported
    // 11 appears as 12.
    if (manifest.currentMode >= kModeCount) {
        out.message = QStringLiteral("音箱报告的当前模式号 %1 无效, 没有留下备份。")
                          .arg(manifest.currentMode + 1);
        return out;
    }
    if (!link_.Transfer().ReadWholeModeToBuffer(manifest.currentMode, Command::ReadCurrentBlock))
        return lost(QStringLiteral("读取当前参数"));
    // The check sees the current settings before any file is written. On false it has already
    // given its own reason, so this text only says that nothing was kept.
    if (currentCheck_ && !currentCheck_(model_.ModeBuffer())) {
        out.message = QStringLiteral("没有留下备份。");
        return out;
    }
    if (!save(manifest.current)) return out;
    Step(++done, total);

    for (int m = 0; m < kModeCount; ++m) {
        if (!link_.Transfer().ReadWholeModeToBuffer(m, Command::ReadStoredBlock))
            return lost(QStringLiteral("读取模式%1").arg(m + 1));
        const QString file = BackupManifest::ModeFileName(m, (*names)[size_t(m)]);
        if (!save(file)) return out;
        manifest.modes.push_back({m, (*names)[size_t(m)], file});
        Step(++done, total);
    }

    // QSaveFile writes to a temporary file and replaces the manifest only on commit, so a failed
    // write leaves no half-written manifest.
    QSaveFile json(work.filePath(QString::fromLatin1(BackupManifest::kFileName)));
    if (!json.open(QIODevice::WriteOnly) || json.write(manifest.ToJson()) < 0 || !json.commit()) {
        out.message = QStringLiteral("无法写入备份清单: %1").arg(json.fileName());
        return out;
    }
    // The one step that makes the backup visible under its name.
    if (target.exists()) QDir().rmdir(dir);
    // Auto-removal is off during the rename so that the destructor cannot delete the finished
    // backup. If the rename fails, auto-removal is turned back on and the partial folder is
    // deleted.
    work.setAutoRemove(false);
    if (!QDir().rename(work.path(), dir)) {
        work.setAutoRemove(true);
        out.message = QStringLiteral("无法把备份文件夹改名为 %1").arg(dir);
        return out;
    }
    out.ok = true;
    out.message = QStringLiteral("已备份 %1 个模式和当前参数到 %2").arg(kModeCount).arg(dir);
    return out;
}

ModeRestoreReport SpeakerBackup::RestoreMode(const QString &dir, const BackupManifest &manifest,
                                             int mode, bool &linkLost) {
    ModeRestoreReport report{mode, false, {}};
    const BackupModeEntry *entry = manifest.Mode(mode);
    if (!entry) {
        report.text = ModeLabel(mode, {}) + QStringLiteral(": 备份中没有此模式");
        return report;
    }
    const QString label = ModeLabel(mode, entry->name);
    const QString path = QDir(dir).filePath(entry->file);
    const std::optional<QByteArray> bytes = ReadAll(path);
    // A missing file and a digest mismatch give the same line and skip only this mode. linkLost
    // stays false, so the restore goes on with the next mode.
    if (!bytes || BackupManifest::Digest(*bytes) != manifest.sha256.at(entry->file)) {
        report.text = label + QStringLiteral(": 文件缺失或校验和不符, 未写入");
        return report;
    }
    auto wanted = std::make_unique<ParamTable>();
    if (const ModeFileResult r = DecodeModeFile(*bytes, path, *wanted); !r.ok()) {
        report.text = label + QStringLiteral(": ") + r.message;
        return report;
    }
    model_.LoadTable(ParamTableId::Buffer, *wanted);
    // A failed write or read-back sets linkLost, which makes Restore report every remaining mode
    // as not done.
    if (!link_.Transfer().WriteModeFromBuffer(mode)) {
        linkLost = true;
        report.text = label + QStringLiteral(": 写入失败");
        return report;
    }
    if (!link_.Transfer().ReadWholeModeToBuffer(mode, Command::ReadStoredBlock)) {
        linkLost = true;
        report.text = label + QStringLiteral(": 已写入, 回读失败");
        return report;
    }
    const ParamTable &back = model_.ModeBuffer();
    // The two speaker-owned parameters are copied from the read-back into the wanted table, so
    // they never count as differences.
    for (int addr : kDeviceOwnedAddrs) (*wanted)[0][addr] = back[0][addr];
    const auto differences = ParamDiff::Between(*wanted, back);
    // The line gives ParamDiff::Count and only the first differing parameter of the first
    // difference.
    if (!differences.empty()) {
        report.text = label + QStringLiteral(": 回读核对不符 (%1 处), 第一处: %2")
                                  .arg(ParamDiff::Count(differences))
                                  .arg(ParamDiff::Line(differences[0].params[0]));
        return report;
    }
    report.ok = true;
    report.text = label + QStringLiteral(": 已写入并核对");
    return report;
}

RestoreOutcome SpeakerBackup::Restore(const QString &dir, std::vector<int> modes) {
    RestoreOutcome out;
    const std::optional<QByteArray> json =
        ReadAll(QDir(dir).filePath(QString::fromLatin1(BackupManifest::kFileName)));
    if (!json) {
        out.message = QStringLiteral("%1 不是完整的备份: 没有备份清单 %2")
                          .arg(dir, QString::fromLatin1(BackupManifest::kFileName));
        return out;
    }
    QString why;
    const std::optional<BackupManifest> manifest = BackupManifest::FromJson(*json, &why);
    if (!manifest) {
        out.message = why;
        return out;
    }
    if (manifest->variant != Variant()) {
        out.message = QStringLiteral("备份来自 %1 型音箱, 此音箱为 %2 型, 不恢复。")
                          .arg(manifest->variant, Variant());
        return out;
    }
    // An empty list takes every mode the manifest lists. Sorting and removing duplicates mean that
    // {3, 1, 3} restores modes 1 and 3, once each and in order.
    if (modes.empty())
        for (const BackupModeEntry &e : manifest->modes) modes.push_back(e.mode);
    std::sort(modes.begin(), modes.end());
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());

    // There are two steps per mode plus the final name read. Three modes give a total of 7, and
    // the mode at index i reports 2(i + 1).
    const int total = int(modes.size()) * 2 + 1;
    bool linkLost = false;
    for (size_t i = 0; i < modes.size(); ++i) {
        // After a lost link the remaining modes are still listed, each marked as failed with the
        // not-done line, so the summary counts them.
        if (linkLost) {
            out.modes.push_back(
                {modes[i], false,
                 ModeLabel(modes[i], {}) + QStringLiteral(": 未执行 (连接已中断)")});
            continue;
        }
        out.modes.push_back(RestoreMode(dir, *manifest, modes[i], linkLost));
        Step(int(i + 1) * 2, total);
    }
    if (!linkLost) {
        // Names travel only from the speaker; say where they differ.
        if (const auto names = ReadDeviceModeNames(link_, messages_)) {
            for (ModeRestoreReport &r : out.modes) {
                const BackupModeEntry *e = manifest->Mode(r.mode);
                if (e && r.ok && (*names)[size_t(r.mode)] != e->name)
                    r.text +=
                        QStringLiteral(" (音箱上的名称为 %1, 备份中为 %2; 名称无法经通信写入)")
                            .arg((*names)[size_t(r.mode)], e->name);
            }
        }
        // Progress reaches the total only when the link survived; after a loss it stops at the
        // last attempted mode's step.
        Step(total, total);
    }
    const auto good = std::count_if(out.modes.begin(), out.modes.end(),
                                    [](const ModeRestoreReport &r) { return r.ok; });
    // ok needs at least one report, and every report must be confirmed. With no modes chosen and
    // an empty manifest, the outcome fails with "已恢复 0 / 0 个模式".
    out.ok = good == qsizetype(out.modes.size()) && !out.modes.empty();
    out.message = QStringLiteral("已恢复 %1 / %2 个模式").arg(good).arg(out.modes.size());
    return out;
}
