#pragma once

#include <QString>

// Names of mode files. Paths the program builds inside the library folder end
// in ".sp"; the file dialogs show "*.SP" and a chosen save path lacking the
// extension receives ".SP". The extension is compared without regard to case,
// as on the file systems the library was first kept on.
namespace ModeFileNames {

inline const QString kLibraryExtension = QStringLiteral(".sp");
inline const QString kDialogExtension = QStringLiteral(".SP");
inline const QString kOpenTitle = QStringLiteral("浏览配置文件");
inline const QString kSaveTitle = QStringLiteral("保存配置文件");
// The dialogs' one filter: "音响配置文件 (*.SP)".
QString DialogFilter();

// A save path whose last three characters are not ".sp" in any case gets
// ".SP" appended: abc -> abc.SP, abc.Sp stays, abc.spx -> abc.spx.SP.
QString WithSaveExtension(const QString &path);

// True when name ends in ".sp" in any case.
bool HasModeExtension(const QString &name);

// Whether a mode name can stand as a file's base name in the library folder
// on every system the console runs on: not empty or only blanks; no path
// separator, no reserved character (< > : " / \ | ? *) and no control
// character; not "." or ".."; not a device name such as CON or LPT1; no
// blank or dot at its end. Names come from the speaker, so none of this is
// guaranteed.
bool UsableBaseName(const QString &name);

// The file base name under which device mode `row` (0-based) is saved: its
// name when usable, else "模式N" with N the row as shown (row + 1).
QString BaseNameForMode(const QString &name, int row);

// "模式N" for the 0-based mode number m (N = m + 1).
QString ModeCaption(int mode);

} // namespace ModeFileNames
