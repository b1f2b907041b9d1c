/*
 * Builds and tests mode-file names: the dialog filter, and the save extension, appended only when
 * the last three characters are not the library extension in any case. It also decides whether a
 * mode name from the speaker can serve as a file base name, and builds the fallback caption from a
 * 0-based mode number.
 */
#include "library/ModeFileNames.h"

#include <QStringList>

namespace ModeFileNames {

QString DialogFilter() {
    return QStringLiteral("音响配置文件 (*%1)").arg(kDialogExtension);
}

bool HasModeExtension(const QString &name) {
    // Only the last three characters count: "abc.Sp" gives ".Sp", which matches, while "abc.spx"
    // gives "spx", which does not.
    return name.right(3).compare(kLibraryExtension, Qt::CaseInsensitive) == 0;
}

QString WithSaveExtension(const QString &path) {
    return HasModeExtension(path) ? path : path + kDialogExtension;
}

bool UsableBaseName(const QString &name) {
    if (name.trimmed().isEmpty()) return false;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
        if (QStringView(u"<>:\"/\\|?*").contains(c)) return false;
    }
    const QChar last = name.back();
    if (last == QLatin1Char('.') || last.isSpace()) return false;
    // Device names stay reserved with any extension ("CON.sp" too).
    static const QStringList kDevices = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
        QStringLiteral("NUL"),  QStringLiteral("COM1"), QStringLiteral("COM2"),
        QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5"),
        QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("LPT5"),
        QStringLiteral("LPT6"), QStringLiteral("LPT7"), QStringLiteral("LPT8"),
        QStringLiteral("LPT9")};
    // The stem is the text before the first dot, trimmed, so "con .sp" gives "con" and is refused
    // just like "CON".
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return !kDevices.contains(stem, Qt::CaseInsensitive);
}

QString BaseNameForMode(const QString &name, int row) {
    // Row 2 with an unusable name gives "模式3".
    return UsableBaseName(name) ? name : ModeCaption(row);
}

QString ModeCaption(int mode) {
    return QStringLiteral("模式%1").arg(mode + 1);
}

} // namespace ModeFileNames
