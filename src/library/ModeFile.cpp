/*
 * Converts a parameter table to and from the fixed-size mode-file image, and reads and writes that
 * image on disk. Each record is a little-endian layout of one ParamItem placed at
 * ModeFileRecordOffset(addr, slot). Decoding checks each record's layout, then each address's
 * values, against RecordRules, and stops at the first fault, naming its address, slot and file
 * offset. Writing goes through QSaveFile, and reading checks existence, type and size before
 * opening. Every failure comes back as a ModeFileResult with a code and a message.
 */
#include "library/ModeFile.h"

#include "model/ParamModel.h"
#include "model/RecordRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <memory>

namespace {

template <typename T> void Put(std::span<uint8_t, kModeFileRecordSize> out, int offset, T v) {
    // qToLittleEndian stores the value byte by byte, so offsets need no alignment and the bytes
    // are the same on any host.
    qToLittleEndian<T>(v, out.data() + offset);
}

template <typename T> T Get(std::span<const uint8_t, kModeFileRecordSize> in, int offset) {
    return qFromLittleEndian<T>(in.data() + offset);
}

QString Shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

ModeFileResult Fail(ModeFileError error, const QString &message) {
    return {error, message};
}

ModeFileResult WrongSize(const QString &path, qint64 size) {
    return Fail(ModeFileError::WrongSize,
                QStringLiteral("文件“%1”不是有效的配置文件：大小为 %2 字节，应为 %3 字节。")
                    .arg(Shown(path))
                    .arg(size)
                    .arg(kModeFileSize));
}

ModeFileResult BadRecord(const QString &path, int addr, int slot, const RecordRules::Fault &fault) {
    return Fail(ModeFileError::BadRecord,
                QStringLiteral("文件“%1”不是有效的配置文件：地址 %2 第 %3 份参数的记录"
                               "（文件位置 %4）中%5。")
                    .arg(Shown(path))
                    .arg(addr)
                    .arg(slot)
                    .arg(ModeFileRecordOffset(addr, slot))
                    .arg(RecordRules::FaultText(fault)));
}

ModeFileResult WriteFailed(const QString &path, const QString &reason) {
    return Fail(ModeFileError::WriteFailed,
                QStringLiteral("无法写入文件“%1”：%2").arg(Shown(path), reason));
}

} // namespace

void EncodeModeFileRecord(const ParamItem &item, std::span<uint8_t, kModeFileRecordSize> out) {
    // Fields are packed without padding: the kind at byte 0, the value at 1 to 4, QType at 5, four
    // 32-bit fields from 6 to 21 and three 16-bit flags from 22 to 27.
    Put<uint8_t>(out, 0, item.ItemKind);
    Put<int32_t>(out, 1, item.Value);
    Put<uint8_t>(out, 5, item.QType);
    Put<int32_t>(out, 6, item.Freq);
    Put<int32_t>(out, 10, item.Gain);
    Put<int32_t>(out, 14, item.Q);
    Put<int32_t>(out, 18, item.SQ);
    Put<int16_t>(out, 22, item.InUse);
    Put<int16_t>(out, 24, item.PerBassMode);
    Put<int16_t>(out, 26, item.EQdisabled);
}

ParamItem DecodeModeFileRecord(std::span<const uint8_t, kModeFileRecordSize> in) {
    ParamItem item;
    // Reads back exactly the offsets the encoder writes, so any item whose fields fit their widths
    // decodes to itself.
    item.ItemKind = Get<uint8_t>(in, 0);
    item.Value = Get<int32_t>(in, 1);
    item.QType = Get<uint8_t>(in, 5);
    item.Freq = Get<int32_t>(in, 6);
    item.Gain = Get<int32_t>(in, 10);
    item.Q = Get<int32_t>(in, 14);
    item.SQ = Get<int32_t>(in, 18);
    item.InUse = Get<int16_t>(in, 22);
    item.PerBassMode = Get<int16_t>(in, 24);
    item.EQdisabled = Get<int16_t>(in, 26);
    return item;
}

QByteArray EncodeModeFile(const ParamTable &table) {
    // The image starts zero-filled, so any byte that no record covers is zero.
    QByteArray image(kModeFileSize, '\0');
    auto *bytes = reinterpret_cast<uint8_t *>(image.data());
    // The loop runs address by address, while the table is indexed slot first; only
    // ModeFileRecordOffset decides where each record lands.
    for (int a = 0; a < kAddrCount; ++a)
        for (int s = 0; s < kSlotCount; ++s)
            EncodeModeFileRecord(table[s][a],
                                 std::span<uint8_t, kModeFileRecordSize>(
                                     bytes + ModeFileRecordOffset(a, s), kModeFileRecordSize));
    return image;
}

ModeFileResult DecodeModeFile(const QByteArray &image, const QString &path, ParamTable &table) {
    if (image.size() != kModeFileSize) return WrongSize(path, image.size());

    // Parse into a scratch table so that a bad record leaves the target untouched.
    auto parsed = std::make_unique<ParamTable>();
    const auto *bytes = reinterpret_cast<const uint8_t *>(image.constData());
    for (int a = 0; a < kAddrCount; ++a) {
        for (int s = 0; s < kSlotCount; ++s) {
            const ParamItem item =
                DecodeModeFileRecord(std::span<const uint8_t, kModeFileRecordSize>(
                    bytes + ModeFileRecordOffset(a, s), kModeFileRecordSize));
            // Layout is checked on each record as it is decoded, and a fault returns at once with
            // nothing written to the target.
            if (const auto fault = RecordRules::LayoutFault(item))
                return BadRecord(path, a, s, *fault);
            (*parsed)[s][a] = item;
        }
        // Values are judged as the codec will send them: as a band when slot 0
        // says so, in every slot.
        const bool band = (*parsed)[0][a].ItemKind == 1;
        for (int s = 0; s < kSlotCount; ++s)
            if (const auto fault = RecordRules::ValueFault((*parsed)[s][a], band))
                return BadRecord(path, a, s, *fault);
    }
    // Copying only after every record has passed makes the decode all-or-nothing.
    table = *parsed;
    return {};
}

ModeFileResult WriteModeFile(const QString &path, const ParamTable &table) {
    // Checked first, so a folder path gets its own error code and message.
    if (QFileInfo(path).isDir())
        return Fail(ModeFileError::IsDirectory,
                    QStringLiteral("无法写入“%1”：这是一个文件夹，不是文件。").arg(Shown(path)));

    const QByteArray image = EncodeModeFile(table);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailed(path, file.errorString());
    if (file.write(image) != image.size()) {
        // The reason is taken before cancelWriting, which discards the partial save and leaves the
        // existing file as it was.
        const QString reason = file.errorString();
        file.cancelWriting();
        return WriteFailed(path, reason);
    }
    // The target is replaced only at commit; before that the old file stays in place.
    if (!file.commit()) return WriteFailed(path, file.errorString());
    return {};
}

ModeFileResult ReadModeFile(const QString &path, ParamTable &table) {
    const QFileInfo info(path);
    if (!info.exists())
        return Fail(ModeFileError::NotFound,
                    QStringLiteral("无法读取文件“%1”：文件不存在。").arg(Shown(path)));
    if (info.isDir())
        return Fail(
            ModeFileError::IsDirectory,
            QStringLiteral("无法读取“%1”：这是一个文件夹，不是配置文件。").arg(Shown(path)));
    // Checked before opening, so that neither a huge file nor a pipe is read.
    if (info.size() != kModeFileSize) return WrongSize(path, info.size());

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(ModeFileError::OpenFailed,
                    QStringLiteral("无法打开文件“%1”：%2").arg(Shown(path), file.errorString()));
    // One byte more than needed shows a file that grew since the size check.
    const QByteArray image = file.read(kModeFileSize + 1);
    // A file that shrank or grew since the size check still reaches DecodeModeFile, which rejects
    // any size but the exact one as WrongSize.
    if (file.error() != QFileDevice::NoError)
        return Fail(ModeFileError::ReadFailed,
                    QStringLiteral("读取文件“%1”时出错：%2").arg(Shown(path), file.errorString()));
    return DecodeModeFile(image, path, table);
}

ModeFileResult ReadModeFile(const QString &path, ParamModel &model, ParamTableId table) {
    // A scratch image on the heap: the table is too large for the stack.
    auto image = std::make_unique<ParamTable>(model.Table(table));
    ModeFileResult r = ReadModeFile(path, *image);
    if (r.ok()) model.LoadTable(table, *image);
    return r;
}
