#pragma once

#include <QString>

// Every file and folder dialog the program shows goes through one instance of
// this interface: the console shows Qt's dialogs, tests answer from a script
// (RecordingDialogService). Paths are absolute; an empty result means the user
// cancelled. Nothing here touches the chosen file: callers check and open it.
class DialogService {
public:
    virtual ~DialogService() = default;

    // Chooses an existing file. filter is a Qt name filter such as
    // "音响配置文件 (*.SP)"; directory is where the dialog starts.
    virtual QString OpenFile(const QString &title, const QString &filter,
                             const QString &directory) = 0;

    // Chooses a file to write; the dialog asks before an existing file is
    // replaced. The path comes back as typed: no extension is added.
    virtual QString SaveFile(const QString &title, const QString &filter,
                             const QString &directory) = 0;

    // Chooses an existing folder.
    virtual QString ChooseFolder(const QString &title, const QString &directory) = 0;
};
