#pragma once

#include "library/ModeFileResult.h"
#include "model/ParamChange.h"
#include "model/ParamItem.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

// A mode file is a raw image of one parameter table: 9 000 packed 28-byte
// little-endian records, address-major (Addr 0 ... 2999, then slot 0, 1, 2),
// with no header. Field offsets: ItemKind 0, Value 1, QType 5, Freq 6, Gain 10,
// Q 14, SQ 18, InUse 22, PerBassMode 24, EQdisabled 26.

constexpr int kModeFileRecordSize = 28;
constexpr int kModeFileRecordCount = kAddrCount * kSlotCount;
constexpr qint64 kModeFileSize = qint64{kModeFileRecordCount} * kModeFileRecordSize; // 252 000

constexpr qint64 ModeFileRecordOffset(int addr, int slot) {
    return (qint64{addr} * kSlotCount + slot) * kModeFileRecordSize;
}

void EncodeModeFileRecord(const ParamItem &item, std::span<uint8_t, kModeFileRecordSize> out);
ParamItem DecodeModeFileRecord(std::span<const uint8_t, kModeFileRecordSize> in);

// The whole file image of a table.
QByteArray EncodeModeFile(const ParamTable &table);

// Fills table from a file image. A wrong size or a record that breaks the
// record rules (model/RecordRules.h: layout flags, and band or plain values
// judged by the address's slot-0 ItemKind, in every slot) is refused with a
// message naming the address, slot, field and value, and table is left
// unchanged; path only names the source in the message.
ModeFileResult DecodeModeFile(const QByteArray &image, const QString &path, ParamTable &table);

// Writes the table to path through a temporary file in the same folder that
// replaces the target only when complete, so a failed save leaves any old
// file as it was.
ModeFileResult WriteModeFile(const QString &path, const ParamTable &table);

// Loads the file at path into table. Anything but a readable, valid file of
// exactly 252 000 bytes is refused with table unchanged.
ModeFileResult ReadModeFile(const QString &path, ParamTable &table);

class ParamModel;

// Loads the file at path into one table of the model (the program manager's
// ModeBuffer, the CLI's store) as one bulk change; a refused file leaves the
// table unchanged and tells no listener.
ModeFileResult ReadModeFile(const QString &path, ParamModel &model, ParamTableId table);
