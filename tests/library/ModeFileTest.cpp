/*
 * Tests the mode file: a fixed-size image of packed little-endian records, one per address and
 * slot, written from and read into a ParamTable. A round trip must keep every field. Files of the
 * wrong size, folders and missing paths are refused by kind. Records that break RecordRules are
 * refused with a message naming the path, address, slot, field and value, and every refusal leaves
 * the target table as it was. A save replaces any old file, and a save that fails leaves the old
 * file and no other file behind.
 */
#include "library/ModeFile.h"
#include "FileSizeCap.h"
#include "ModelSetup.h"
#include "model/ParamModel.h"
#include "model/RecordRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>

namespace {

// A default-constructed table; refused reads into one must leave it equal to another new one.
std::unique_ptr<ParamTable> NewTable() {
    return std::make_unique<ParamTable>();
}

// Every field of every record set, within what a mode file may hold: any
// layout, and values that both a band and a plain item may carry, since
// slot 0 decides which one an address is.
std::unique_ptr<ParamTable> RandomTable(unsigned seed) {
    auto t = NewTable();
    std::mt19937 rng(seed);
    auto in = [&rng](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    for (auto &slot : *t)
        for (ParamItem &i : slot) {
            // ItemKind takes 0 to 3 here, since a later test shows that 4 is refused.
            i.ItemKind = static_cast<uint8_t>(rng() % 4);
            i.Value = in(0, RecordRules::kMaxValue);
            i.QType = static_cast<uint8_t>(in(0, RecordRules::kMaxQType));
            i.Freq = in(0, RecordRules::kMaxFreqIndex);
            i.Gain = in(RecordRules::kMinBandGain, RecordRules::kMaxBandGain);
            i.Q = in(0, RecordRules::kMaxQIndex);
            i.SQ = in(0, RecordRules::kMaxQIndex);
            // Each flag takes only -1 or 0, since values such as 1 or 2 are refused below.
            i.InUse = rng() % 2 ? -1 : 0;
            i.PerBassMode = rng() % 2 ? -1 : 0;
            i.EQdisabled = rng() % 2 ? -1 : 0;
        }
    return t;
}

// Sets one field as a file could hold it (narrowed to the field's width)
// and returns the value the record then holds.
int64_t Poke(ParamItem &i, ParamField field, int64_t v) {
    switch (field) {
    case ParamField::ItemKind:
        return i.ItemKind = static_cast<uint8_t>(v);
    case ParamField::Value:
        return i.Value = static_cast<int32_t>(v);
    case ParamField::QType:
        return i.QType = static_cast<uint8_t>(v);
    case ParamField::Freq:
        return i.Freq = static_cast<int32_t>(v);
    case ParamField::Gain:
        return i.Gain = static_cast<int32_t>(v);
    case ParamField::Q:
        return i.Q = static_cast<int32_t>(v);
    case ParamField::SQ:
        return i.SQ = static_cast<int32_t>(v);
    case ParamField::InUse:
        return i.InUse = static_cast<int16_t>(v);
    case ParamField::PerBassMode:
        return i.PerBassMode = static_cast<int16_t>(v);
    case ParamField::EQdisabled:
        return i.EQdisabled = static_cast<int16_t>(v);
    }
    // Reached only for a value outside the enum's named fields.
    return 0;
}

// Copies the defaults out of a throwaway model, so each caller gets its own table to change.
std::unique_ptr<ParamTable> Defaults() {
    ParamModel model;
    model.BuildDefaults();
    auto t = NewTable();
    *t = model.ParamStore();
    return t;
}

// Returns an empty array when the file cannot be opened, so a missing file never equals an encoded
// image.
QByteArray FileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Checking the written count catches a short write that would leave the test file too small.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class ModeFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString PathOf(const QString &name) const { return dir.filePath(name); }
};

TEST(ModeFileRecord, PackedLittleEndianLayout) {
    ParamItem item;
    item.ItemKind = 1;
    item.Value = 0x01020304;
    item.QType = 2;
    item.Freq = 205;
    item.Gain = -5;
    item.Q = 16;
    item.SQ = 10;
    item.InUse = -1;
    item.PerBassMode = 0;
    item.EQdisabled = -1;
    std::array<uint8_t, kModeFileRecordSize> rec{};
    EncodeModeFileRecord(item, rec);
    // The layout traced: ItemKind in 1 byte, Value in 4 bytes low first (04 03 02 01), QType in 1,
    // Freq 205 as CD 00 00 00, Gain -5 as FB FF FF FF, Q 16 and SQ 10 in 4 bytes each, and the
    // three flags in 2 bytes each with -1 as FF FF. That makes 28 bytes with no padding.
    const std::array<uint8_t, kModeFileRecordSize> expected = {
        0x01, 0x04, 0x03, 0x02, 0x01, 0x02, 0xCD, 0x00, 0x00, 0x00, 0xFB, 0xFF, 0xFF, 0xFF,
        0x10, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF};
    EXPECT_EQ(rec, expected);
    EXPECT_EQ(DecodeModeFileRecord(rec), item);
}

TEST(ModeFileRecord, AddressMajorOrder) {
    EXPECT_EQ(kModeFileSize, 252000);
    // Offset = (addr × 3 + slot) × 28: address 5 slot 1 is 16 × 28 = 448, address 0 slot 2 is 56,
    // address 1 slot 0 is 84, and the last record starts 28 bytes before the end.
    EXPECT_EQ(ModeFileRecordOffset(5, 1), 448);
    EXPECT_EQ(ModeFileRecordOffset(0, 2), 56);
    EXPECT_EQ(ModeFileRecordOffset(1, 0), 84);
    EXPECT_EQ(ModeFileRecordOffset(2999, 2), kModeFileSize - kModeFileRecordSize);

    auto t = NewTable();
    (*t)[1][5].Value = 0x11223344;
    (*t)[2][2999].EQdisabled = -1;
    const QByteArray image = EncodeModeFile(*t);
    ASSERT_EQ(image.size(), kModeFileSize);
    // The Value of address 5 slot 1 starts at 449, one byte in, after ItemKind. EQdisabled fills
    // the last two bytes of the last record.
    EXPECT_EQ(image.mid(449, 4), QByteArray("\x44\x33\x22\x11", 4));
    EXPECT_EQ(image.right(2), QByteArray("\xFF\xFF", 2));
    // Only those six bytes are non-zero, so every field left at its default encodes as zero bytes.
    EXPECT_EQ(image.count('\0'), kModeFileSize - 6);
}

TEST_F(ModeFileTest, RoundTripKeepsEveryField) {
    const auto saved = RandomTable(7);
    const QString path = PathOf("round.sp");
    ASSERT_TRUE(WriteModeFile(path, *saved).ok());
    EXPECT_EQ(QFileInfo(path).size(), kModeFileSize);

    auto loaded = NewTable();
    const ModeFileResult r = ReadModeFile(path, *loaded);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // A successful read carries no message at all.
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_TRUE(*loaded == *saved);
}

TEST_F(ModeFileTest, SaveReplacesAnOldFileOfAnySize) {
    const QString path = PathOf("old.sp");
    // An older, larger file of 300000 bytes must end up as exactly the new image, with none of its
    // tail left.
    PutFile(path, QByteArray(300000, 'x'));
    const auto t = RandomTable(3);
    ASSERT_TRUE(WriteModeFile(path, *t).ok());
    EXPECT_EQ(FileBytes(path), EncodeModeFile(*t));
}

TEST_F(ModeFileTest, BadFilesAreRefusedAndTheTableKept) {
    const QString shortFile = PathOf("short.sp");
    const QString longFile = PathOf("long.sp");
    const QString emptyFile = PathOf("empty.sp");
    const QString folder = PathOf("folder.sp");
    // A file one byte short, one byte long or empty all count as the wrong size.
    PutFile(shortFile, QByteArray(kModeFileSize - 1, '\0'));
    PutFile(longFile, QByteArray(kModeFileSize + 1, '\0'));
    PutFile(emptyFile, QByteArray());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.sp"));

    struct Case {
        QString path;
        ModeFileError error;
    };
    const Case cases[] = {
        {shortFile, ModeFileError::WrongSize},           {longFile, ModeFileError::WrongSize},
        {emptyFile, ModeFileError::WrongSize},           {folder, ModeFileError::IsDirectory},
        {PathOf("missing.sp"), ModeFileError::NotFound},
    };
    const auto original = RandomTable(11);
    // The target holds random data, so a reader that cleared it or wrote part of it would be
    // caught.
    auto table = NewTable();
    *table = *original;
    for (const Case &c : cases) {
        const ModeFileResult r = ReadModeFile(c.path, *table);
        EXPECT_EQ(r.error, c.error) << c.path.toStdString();
        EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(c.path)))
            << r.message.toStdString();
        EXPECT_TRUE(*table == *original) << c.path.toStdString();
    }
}

TEST_F(ModeFileTest, RecordsNoStoreCanHoldAreRefused) {
    const auto original = RandomTable(5);
    struct Case {
        int offsetInRecord;
        char byte;
    };
    // ItemKind 4, InUse 1, PerBassMode 0x7F00, EQdisabled 2
    for (const Case &c : {Case{0, 4}, Case{22, 1}, Case{25, 0x7F}, Case{26, 2}}) {
        QByteArray image = EncodeModeFile(*RandomTable(9));
        // Each byte lands in the record of address 1234 slot 2: offset 0 is ItemKind, 22 the low
        // byte of InUse, 25 the high byte of PerBassMode and 26 the low byte of EQdisabled.
        image[ModeFileRecordOffset(1234, 2) + c.offsetInRecord] = c.byte;
        auto table = NewTable();
        *table = *original;
        const ModeFileResult r = DecodeModeFile(image, "x.sp", *table);
        EXPECT_EQ(r.error, ModeFileError::BadRecord) << c.offsetInRecord;
        // The message must name the address of the broken record.
        EXPECT_TRUE(r.message.contains("1234"));
        EXPECT_TRUE(*table == *original);
    }
}

// Records that break the rule, each put into a defaults image at one
// address and slot: every field of a band and a plain value, at and beyond
// each limit, including the 32-bit extremes. Addr 257 is a band of
// microphones 1 and 2 (slot 0 says so for all three slots), Addr 17 a plain
// music value, Addr 2560 a global one.
TEST_F(ModeFileTest, RecordsBreakingTheRuleAreRefusedNamingAddressSlotFieldAndValue) {
    struct Case {
        int addr, slot;
        ParamField field;
        int64_t value;
    };
    const Case cases[] = {
        {257, 0, ParamField::QType, 3},      {257, 1, ParamField::QType, 255},
        {257, 0, ParamField::Freq, -1},      {257, 2, ParamField::Freq, 363},
        {257, 0, ParamField::Freq, INT_MAX}, {257, 0, ParamField::Gain, -1},
        {257, 1, ParamField::Gain, 411},     {257, 0, ParamField::Gain, 2000},
        {257, 0, ParamField::Gain, INT_MIN}, {257, 2, ParamField::Gain, INT_MAX},
        {257, 0, ParamField::Q, -1},         {257, 1, ParamField::Q, 101},
        {257, 0, ParamField::Q, INT_MIN},    {257, 0, ParamField::SQ, -1},
        {257, 0, ParamField::SQ, 101},       {257, 0, ParamField::SQ, 150},
        {257, 1, ParamField::SQ, 254},       {257, 0, ParamField::SQ, INT_MAX},
        {17, 0, ParamField::Value, -1},      {17, 1, ParamField::Value, 62500},
        {17, 2, ParamField::Value, INT_MIN}, {2560, 0, ParamField::Value, INT_MAX},
        {2560, 1, ParamField::Value, 62500}, {257, 0, ParamField::ItemKind, 4},
        {257, 1, ParamField::InUse, 1},      {17, 0, ParamField::PerBassMode, 0x7F00},
        {257, 2, ParamField::EQdisabled, 2},
    };
    const auto defaults = Defaults();
    const QString path = QStringLiteral("bad.sp");
    for (const Case &c : cases) {
        auto bad = NewTable();
        *bad = *defaults;
        // held is the value after narrowing, so the expected text matches what the record really
        // holds; 0x7F00, for example, fits the 16-bit PerBassMode as 32512.
        const int64_t held = Poke((*bad)[c.slot][c.addr], c.field, c.value);
        auto table = NewTable();
        // Decoding into a new empty table, which a refusal must leave equal to another new one.
        const ModeFileResult r = DecodeModeFile(EncodeModeFile(*bad), path, *table);
        const QString what = QStringLiteral("%1/%2 %3=%4")
                                 .arg(c.addr)
                                 .arg(c.slot)
                                 .arg(RecordRules::FieldName(c.field))
                                 .arg(held);
        EXPECT_EQ(r.error, ModeFileError::BadRecord) << what.toStdString();
        // The message must contain the path, the address and slot phrase, and the field phrase
        // with its value, each formatted as here.
        for (const QString &part :
             {path, QStringLiteral("地址 %1 第 %2 份").arg(c.addr).arg(c.slot),
              QStringLiteral("字段 %1 的值 %2 ").arg(RecordRules::FieldName(c.field)).arg(held)})
            EXPECT_TRUE(r.message.contains(part)) << r.message.toStdString();
        EXPECT_TRUE(*table == *NewTable()) << what.toStdString();
    }
}

// The defaults and every limit of the rule load unchanged.
TEST_F(ModeFileTest, DefaultsAndValuesAtTheLimitsAreAccepted) {
    auto edge = Defaults();
    ParamTable &t = *edge;
    using model_setup::SetBand;
    // Band fields at both ends of the rule; 362 is accepted where 363 above is refused.
    SetBand(t[0][257], 2, 362, RecordRules::kMaxBandGain, 100, 100, true);
    SetBand(t[0][258], 1, 0, RecordRules::kMinBandGain, 0, 0, false);
    SetBand(t[1][1032], 2, 362, RecordRules::kMaxBandGain, 100, 0, true);
    t[0][17].Value = RecordRules::kMaxValue;
    t[1][1024].Value = 0;
    t[0][2560].Value = RecordRules::kMaxValue;
    t[0][18].Gain = INT_MIN; // band fields of a plain item are never used
    const auto defaults = Defaults();
    // Both the plain defaults and the table at the limits must load and compare equal to their
    // source.
    for (const ParamTable *source : {defaults.get(), edge.get()}) {
        auto loaded = NewTable();
        const ModeFileResult r = DecodeModeFile(EncodeModeFile(*source), "ok.sp", *loaded);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_TRUE(*loaded == *source);
    }
}

TEST_F(ModeFileTest, SaveToAFolderOrMissingFolderFails) {
    const auto t = RandomTable(1);
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.sp"));
    // Saving onto a folder fails as IsDirectory and leaves the folder in place.
    EXPECT_EQ(WriteModeFile(PathOf("taken.sp"), *t).error, ModeFileError::IsDirectory);
    EXPECT_TRUE(QFileInfo(PathOf("taken.sp")).isDir());

    // A path inside a folder that does not exist cannot be written, and the message names the
    // path.
    const ModeFileResult r = WriteModeFile(PathOf("nowhere/x.sp"), *t);
    EXPECT_EQ(r.error, ModeFileError::WriteFailed);
    EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(PathOf("nowhere/x.sp"))));
}

TEST_F(ModeFileTest, FailedSaveKeepsTheOldFile) {
    const QString path = PathOf("keep.sp");
    const auto before = RandomTable(21);
    ASSERT_TRUE(WriteModeFile(path, *before).ok());
    const QByteArray oldBytes = FileBytes(path);

    ModeFileResult r;
    {
        // The cap holds only inside this block, so the old file is read back below without it.
        FileSizeCap cap(4096);
        r = WriteModeFile(path, *RandomTable(22));
    }
    EXPECT_EQ(r.error, ModeFileError::WriteFailed);
    EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(FileBytes(path), oldBytes);
    // No leftover file beside keep.sp: whatever the failed write created is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.sp"});
}

} // namespace
