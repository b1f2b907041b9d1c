/*
 * Lists the library folder's mode files and resolves a base name to the file on disk. Both use one
 * case-insensitive filter, so the listing and the lookup agree on which files count.
 */
#include "library/LibraryListing.h"

#include "library/ModeFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

QFileInfoList ModeFiles(const QDir &dir) {
    // Name filters without QDir::CaseSensitive match regardless of case.
    return dir.entryInfoList({QStringLiteral("*") + ModeFileNames::kLibraryExtension},
                             QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDir::Name | QDir::IgnoreCase);
}

} // namespace

LibraryListing LibraryListing::Read(const QString &folder) {
    LibraryListing listing;
    const QDir dir(folder);
    // An empty path would make QDir mean the current directory, so it is refused along with
    // missing and unreadable folders.
    if (folder.isEmpty() || !dir.exists() || !QFileInfo(folder).isReadable()) {
        listing.Error =
            QStringLiteral("无法读取模式库文件夹“%1”。").arg(QDir::toNativeSeparators(folder));
        return listing;
    }
    const QFileInfoList files = ModeFiles(dir);
    // Total counts every match before the cap, and Truncated compares against it.
    listing.Total = int(files.size());
    for (const QFileInfo &f : files) {
        if (listing.BaseNames.size() >= kMaxFiles) break;
        listing.FileNames << f.fileName();
        // chopped(3) drops the extension in whatever case it has on disk, so "Live.SP" gives
        // "Live".
        listing.BaseNames << f.fileName().chopped(3);
    }
    return listing;
}

QString LibraryListing::PathOf(const QString &folder, const QString &base) {
    const QDir dir(folder);
    const QString wanted = base + ModeFileNames::kLibraryExtension;
    const QString plain = dir.filePath(wanted);
    // The exact name is tried first, and the scan runs only when it is absent. For a file not yet
    // created, the plain path is returned.
    if (QFileInfo::exists(plain)) return plain;
    for (const QFileInfo &f : ModeFiles(dir))
        if (f.fileName().compare(wanted, Qt::CaseInsensitive) == 0) return f.filePath();
    return plain;
}
