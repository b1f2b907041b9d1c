/*
 * Tests the backup manifest's JSON form. A sample with eleven modes, each file listed with its
 * digest, must read back and re-encode to the same JSON. Copies with one rule broken must be
 * refused with a reason that starts with the fixed prefix. Mode file names are built so that any
 * file system accepts them. Mode numbers are 0-based in the struct but written 1-based in the
 * file.
 */
#include "library/BackupManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Eleven modes, 0 to 10, each with a generated name, a file name from ModeFileName and a digest of
// that file name's bytes, plus a digest for current.sp, so every listed file has a checksum.
BackupManifest Sample() {
    BackupManifest m;
    m.created = "2026-12-12T23:30:00Z";
    m.tool = "tavimora-cli 0.1";
    m.address = "127.0.0.2:333";
    m.variant = "X";
    m.currentMode = 3;
    m.current = "current.sp";
    for (int mode = 0; mode < 11; ++mode) {
        const QString name = QStringLiteral("模式%1").arg(mode + 1);
        const QString file = BackupManifest::ModeFileName(mode, name);
        m.modes.push_back({mode, name, file});
        m.sha256[file] = BackupManifest::Digest(file.toUtf8());
    }
    m.sha256["current.sp"] = BackupManifest::Digest("now");
    return m;
}

TEST(BackupManifestTest, RoundTripsThroughJson) {
    const BackupManifest m = Sample();
    QString why;
    const auto back = BackupManifest::FromJson(m.ToJson(), &why);
    ASSERT_TRUE(back) << why.toStdString();
    // Comparing the re-encoded JSON checks every field at once, not just the ones named below.
    EXPECT_EQ(back->ToJson(), m.ToJson());
    EXPECT_EQ(back->currentMode, 3);
    ASSERT_NE(back->Mode(10), nullptr);
    EXPECT_EQ(back->Mode(10)->file, QStringLiteral("11 模式11.sp"));
    // Users read mode numbers 1 ... 11 in the file.
    const QJsonObject root = QJsonDocument::fromJson(m.ToJson()).object();
    // currentMode 3 in memory appears as 4 in the written file.
    EXPECT_EQ(root["speaker"].toObject()["currentMode"].toInt(), 4);
}

TEST(BackupManifestTest, RefusesWhatIsNotAManifestOfThisFormat) {
    using Edit = std::function<void(QJsonObject &)>;
    // Edits the first entry of the modes array. QJson values are copies, so the changed object and
    // array must be stored back into root for the edit to count.
    auto modes = [](QJsonObject &root, const std::function<void(QJsonObject &)> &edit) {
        QJsonArray list = root["modes"].toArray();
        QJsonObject first = list[0].toObject();
        edit(first);
        list[0] = first;
        root["modes"] = list;
    };
    // Each case breaks one rule in a fresh copy of the sample: mode 12 lies beyond the eleven
    // modes, mode 2 on the first entry repeats the third entry's mode, and other.sp has no entry
    // in sha256.
    const std::pair<const char *, Edit> cases[] = {
        {"another format", [](QJsonObject &r) { r["format"] = "x"; }},
        {"a later version", [](QJsonObject &r) { r["formatVersion"] = 2; }},
        {"no variant", [](QJsonObject &r) { r.remove("speaker"); }},
        {"mode 12", [&](QJsonObject &r) { modes(r, [](QJsonObject &m) { m["mode"] = 12; }); }},
        {"mode twice", [&](QJsonObject &r) { modes(r, [](QJsonObject &m) { m["mode"] = 2; }); }},
        {"file outside the folder",
         [&](QJsonObject &r) { modes(r, [](QJsonObject &m) { m["file"] = "../x.sp"; }); }},
        {"file without checksum",
         [&](QJsonObject &r) { modes(r, [](QJsonObject &m) { m["file"] = "other.sp"; }); }},
        {"bad digest",
         [](QJsonObject &r) {
             QJsonObject sums = r["sha256"].toObject();
             sums["current.sp"] = "abc";
             r["sha256"] = sums;
         }},
    };
    for (const auto &[what, edit] : cases) {
        QJsonObject root = QJsonDocument::fromJson(Sample().ToJson()).object();
        edit(root);
        QString why;
        EXPECT_FALSE(BackupManifest::FromJson(QJsonDocument(root).toJson(), &why)) << what;
        EXPECT_TRUE(why.startsWith(QStringLiteral("备份清单无效"))) << what;
    }
    QString why;
    // Text that is not JSON, and JSON whose root is an array rather than an object, are refused as
    // well.
    EXPECT_FALSE(BackupManifest::FromJson("not json", &why));
    EXPECT_FALSE(BackupManifest::FromJson("[]", &why));
}

TEST(BackupManifestTest, ModeFileNamesAreSafeOnEveryFileSystem) {
    EXPECT_EQ(BackupManifest::ModeFileName(0, QStringLiteral("客厅")), QStringLiteral("01 客厅.sp"));
    EXPECT_EQ(BackupManifest::ModeFileName(10, {}), QStringLiteral("11.sp"));
    EXPECT_EQ(BackupManifest::ModeFileName(2, QStringLiteral("a/b:c*?\"<>|\\")),
              QStringLiteral("03 a_b_c_______.sp"));
    // A name of blanks only is dropped, leaving just the number, as with the empty name above.
    EXPECT_EQ(BackupManifest::ModeFileName(4, QStringLiteral("  ")), QStringLiteral("05.sp"));
}

} // namespace
