#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// manifest.json of a whole-speaker backup folder: what the folder holds and
// how to check it. A folder without a readable manifest is not a backup (the
// manifest is written last, so an interrupted backup never has one). It
// never holds a password.
//
//   {"format": "tavimora-backup", "formatVersion": 1,
//    "created": "2026-12-12T23:30:00Z", "tool": "tavimora-cli 0.1",
//    "speaker": {"address": "127.0.0.2:3333", "variant": "X", "currentMode": 3},
//    "modes": [{"mode": 1, "name": "模式1", "file": "01 模式1.sp"}, ...],
//    "current": "current.sp",
//    "sha256": {"01 模式1.sp": "<64 hex digits>", ...}}
//
// Mode numbers in the file are as users see them, 1 ... 11; in this struct
// they are the speaker's, 0 ... 10.
struct BackupModeEntry {
    int mode = 0; // 0 ... 10
    QString name; // as the speaker reported it
    QString file; // file name inside the folder
};

struct BackupManifest {
    static constexpr int kFormatVersion = 1;
    static constexpr const char *kFileName = "manifest.json";
    static constexpr const char *kCurrentFile = "current.sp";

    QString created; // ISO 8601, UTC
    QString tool;    // program and version that wrote it
    QString address; // where the speaker was reached; may be empty
    QString variant; // the speaker's identification letter
    int currentMode = 0;
    std::vector<BackupModeEntry> modes; // in mode order
    QString current;                    // file of the current settings
    std::map<QString, QString> sha256;  // file name -> lower-case hex digest

    QByteArray ToJson() const;

    // nullopt with the reason in *error when the text is not a manifest of
    // this format: not JSON, another format or version, a field missing or
    // of the wrong type, a mode outside 1 ... 11 or twice, a file name that
    // is not a plain name inside the folder, a file without checksum.
    static std::optional<BackupManifest> FromJson(const QByteArray &json, QString *error);

    const BackupModeEntry *Mode(int mode) const;

    // Lower-case hex SHA-256 of bytes.
    static QString Digest(const QByteArray &bytes);

    // A mode file's name in the folder: the number as shown (two digits),
    // a blank and the name with characters no file system takes replaced
    // by '_' ("01 模式1.sp", "02.sp" for an empty name).
    static QString ModeFileName(int mode, const QString &name);
};
