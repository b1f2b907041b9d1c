#pragma once

#include "library/BackupManifest.h"

#include <QString>

#include <functional>
#include <vector>

#include "model/ParamItem.h"

class DeviceLink;
class MessageService;
class ParamModel;

// Whole-speaker backup and restore over a link whose speaker has identified
// itself, for the command-line tool and the program manager alike.
//
// A backup folder holds the 11 stored modes as mode files named by number
// and name (BackupManifest::ModeFileName), the current settings
// ("current.sp"), and manifest.json. Every mode is read whole, the global
// kinds included, into ModeBuffer; ParamStore, the console's own settings,
// is never touched. The folder is built under a hidden temporary name beside
// the target and renamed into place only when complete, so a backup that
// fails part-way leaves nothing that looks like a backup. An existing target
// must be an empty folder.
//
// A restore checks the manifest and each file's checksum, writes each chosen
// mode (WriteModeFromBuffer) and reads it back to compare, reporting per
// mode. A bad file skips its mode; a failed exchange ends the restore (the
// link is down), the remaining modes reported as not done. RightsMode and
// AutoKeyLock belong to the speaker, not to a mode: they are neither
// written nor compared. Mode names cannot be written over the protocol; a
// name that differs from the backup is noted in the mode's line.
//
// Failed exchanges have been reported through the link's message service;
// the outcomes carry the texts for the caller's own report.
struct BackupSource {
    QString tool;    // program and version, for the manifest
    QString address; // where the speaker was reached, may be empty
    QString created; // ISO 8601 UTC time of the backup
};

struct BackupOutcome {
    bool ok = false;
    QString message; // what was done, or why nothing was kept
};

struct ModeRestoreReport {
    int mode = 0; // 0 ... 10
    bool ok = false;
    QString text; // one line: "模式3 名称: 已写入并核对" ...
};

struct RestoreOutcome {
    bool ok = false; // every chosen mode written and confirmed
    QString message; // why the restore did not start, or a summary
    std::vector<ModeRestoreReport> modes;
};

class SpeakerBackup {
public:
    static constexpr int kModeCount = 11;
    // Called after each step with the steps done and the steps in all.
    using Progress = std::function<void(int done, int total)>;

    // Everything handed in outlives this object.
    SpeakerBackup(DeviceLink &link, ParamModel &model, MessageService &messages);

    void SetProgress(Progress progress) { progress_ = std::move(progress); }

    // Asked once the speaker's current settings are in ModeBuffer, before
    // anything is written: false ends the backup with nothing left (the
    // check has said why), e.g. the administrator check of a read of them.
    using CurrentCheck = std::function<bool(const ParamTable &current)>;
    void SetCurrentCheck(CurrentCheck check) { currentCheck_ = std::move(check); }

    BackupOutcome Backup(const QString &dir, const BackupSource &source);

    // modes: 0 ... 10; empty restores every mode the manifest lists.
    RestoreOutcome Restore(const QString &dir, std::vector<int> modes);

    // The speaker's identification letter.
    QString Variant() const;

private:
    void Step(int done, int total);
    ModeRestoreReport RestoreMode(const QString &dir, const BackupManifest &manifest, int mode,
                                  bool &linkLost);

    DeviceLink &link_;
    ParamModel &model_;
    MessageService &messages_;
    Progress progress_;
    CurrentCheck currentCheck_;
};
