/*
 * Chooses the library folder: the one beside the program when it can be created and written, else
 * the one under the user data folder. Every place tried is recorded so that Describe can name them
 * all on failure.
 */
#include "library/ModeLibraryFolder.h"

#include <QDir>
#include <QTemporaryFile>

bool ModeLibraryFolder::MakeWritable(const QString &folder) {
    if (!QDir().mkpath(folder)) return false;
    // Permission bits say little (ACLs, read-only mounts): write for real.
    QTemporaryFile probe(folder + QStringLiteral("/.write-test-XXXXXX"));
    // Opening the probe is the proof of writability; the temporary file is removed when the probe
    // goes out of scope.
    return probe.open();
}

ModeLibraryFolder ModeLibraryFolder::Prepare(const QString &programDir,
                                             const QString &userDataDir) {
    ModeLibraryFolder f;
    const QString beside = QDir::cleanPath(QDir(programDir).absoluteFilePath(kName));
    const QString fallback = QDir::cleanPath(QDir(userDataDir).absoluteFilePath(kName));
    if (MakeWritable(beside)) {
        f.path_ = beside;
    } else if (!userDataDir.isEmpty() && MakeWritable(fallback)) {
        f.path_ = fallback;
        f.inUserData_ = true;
    }
    f.tried_ = beside;
    if (!userDataDir.isEmpty()) f.tried_ += QStringLiteral("，") + fallback;
    return f;
}

QString ModeLibraryFolder::Describe() const {
    if (!Usable())
        return QStringLiteral("无法创建模式库文件夹：%1").arg(QDir::toNativeSeparators(tried_));
    const QString where = QDir::toNativeSeparators(path_);
    if (inUserData_)
        return QStringLiteral("模式库文件夹：%1（程序所在文件夹不可写，改用用户数据文件夹）")
            .arg(where);
    return QStringLiteral("模式库文件夹：%1").arg(where);
}
