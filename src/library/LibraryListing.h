#pragma once

#include <QString>
#include <QStringList>

// The mode files of the library folder as the program manager lists them:
// plain files directly in the folder whose names end in ".sp" in any case,
// sorted by name without regard to case, at most kMaxFiles of them (the size
// of the list's table). Base names are the file names without their last
// three characters.
//
// A name's case on disk may differ from the one the program builds
// (x.SP beside x.sp); PathOf finds the file that is there, so one mode name
// never becomes two files that differ only in the extension's case.
struct LibraryListing {
    static constexpr int kMaxFiles = 100;

    QStringList BaseNames; // LibraryFiles, in list order
    QStringList FileNames; // the same files' names on disk
    int Total = 0;         // mode files in the folder, shown or not
    QString Error;         // the folder could not be read; names it

    bool Truncated() const { return Total > BaseNames.size(); }

    static LibraryListing Read(const QString &folder);

    // The path of library file `base`: the existing file whose name is base
    // plus ".sp" in any case, else folder/base.sp.
    static QString PathOf(const QString &folder, const QString &base);
};
