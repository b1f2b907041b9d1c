#pragma once

#include <QString>

// The mode library folder, "Zantra", where the program manager keeps one mode
// file per mode. It lives beside the executable (the program's folder, not
// the current directory); when that folder cannot be written, as for a
// system-wide installation, it lives under the user's data folder instead.
// Prepare creates it when missing and proves it writable with a scratch file
// that is removed again. Nothing else in it is touched.
class ModeLibraryFolder {
public:
    static inline const QString kName = QStringLiteral("Zantra");

    // programDir: the executable's folder; userDataDir: the per-user data
    // folder of the program (created as needed).
    static ModeLibraryFolder Prepare(const QString &programDir, const QString &userDataDir);

    // Absolute path without a trailing separator; empty when neither place
    // could be created or written.
    const QString &Path() const { return path_; }
    bool Usable() const { return !path_.isEmpty(); }
    bool InUserData() const { return inUserData_; }

    // One line for the user: which folder is used and why, or what failed.
    QString Describe() const;

private:
    static bool MakeWritable(const QString &folder);

    QString path_;
    bool inUserData_ = false;
    QString tried_; // where it was tried, for the failure text
};
