/*
 * Carries out the two single-file commands without widgets, since dialogs and messages go through
 * the injected services. SaveFile turns a dialog choice into a path that ends in the mode
 * extension. It asks before replacing a file the dialog never asked about, then writes ParamStore.
 * OpenFile checks the link before any dialog and reads the chosen file into ModeBuffer. It then
 * clears the undo history, writes the buffer into the device's current mode and reads that mode
 * back into ParamStore.
 */
#include "library/ModeFileCommands.h"

#include "library/ModeFile.h"
#include "library/ModeFileNames.h"
#include "link/DeviceLink.h"
#include "link/TransferHost.h"
#include "model/DialogService.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

#include <QDir>
#include <QFileInfo>

ModeFileCommands::ModeFileCommands(ParamModel &model, DeviceLink &device, MessageService &messages,
                                   DialogService &dialogs, TransferHost &host, QString startDir)
    : model_(model), device_(device), messages_(messages), dialogs_(dialogs), host_(host),
      startDir_(std::move(startDir)) {}

QString ModeFileCommands::ReplaceQuestion(const QString &path) {
    return QStringLiteral("文件“%1”已存在，要替换它吗？").arg(QDir::toNativeSeparators(path));
}

bool ModeFileCommands::SaveFile() {
    const QString chosen =
        dialogs_.SaveFile(ModeFileNames::kSaveTitle, ModeFileNames::DialogFilter(), startDir_);
    // An empty path means the dialog was cancelled, so nothing is written or reported.
    if (chosen.isEmpty()) return false;
    const QString path = ModeFileNames::WithSaveExtension(chosen);
    // The dialog asked about the name as typed; the appended extension may
    // name another file, which must not be replaced unasked.
    if (path != chosen && QFileInfo(path).isFile() &&
        !messages_.Ask(ReplaceQuestion(path), MessageIcon::Warning))
        return false;
    const ModeFileResult r = WriteModeFile(path, model_.ParamStore());
    if (!r.ok()) {
        messages_.Warning(r.message);
        return false;
    }
    messages_.Warning(kSavedText);
    return true;
}

bool ModeFileCommands::OpenFile() {
    if (!device_.Link().Online()) {
        messages_.Warning(kOfflineText);
        return false;
    }
    const QString path =
        dialogs_.OpenFile(ModeFileNames::kOpenTitle, ModeFileNames::DialogFilter(), startDir_);
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    const ModeFileResult r = ReadModeFile(path, model_, ParamTableId::Buffer);
    if (!r.ok()) {
        messages_.Warning(r.message);
        return false;
    }
    // The undo history is cleared once the file is in ModeBuffer and before the device write, so
    // it stays cleared even if that write fails.
    host_.UndoClear();
    ModeTransfer &transfer = device_.Transfer();
    if (!transfer.WriteModeFromBuffer(transfer.CurrentMode)) return false;
    return transfer.LoadModeFromDevice(transfer.CurrentMode, false, Command::ReadStoredBlock);
}
