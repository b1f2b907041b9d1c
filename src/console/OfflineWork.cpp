#include "console/OfflineWork.h"

#include "link/ConnectionManager.h"
#include "link/DeviceLink.h"
#include "link/ModeTransfer.h"
#include "model/MessageService.h"

OfflineWork::OfflineWork(ParamModel &model, DeviceLink &device, MessageService &messages,
                         DialogService &dialogs, TransferHost &host, const QString &startDir)
    : device_(device), messages_(messages), changes_(model, device.Link()),
      files_(model, device, messages, dialogs, host, startDir) {
    ModeTransfer &transfer = device_.Transfer();
    transfer.BeforeStartSync = [this] { BeforeStartSync(); };
    transfer.StoreReplaced = [this] { changes_.MarkSaved(); };
}

OfflineWork::~OfflineWork() {
    ModeTransfer &transfer = device_.Transfer();
    transfer.BeforeStartSync = nullptr;
    transfer.StoreReplaced = nullptr;
}

bool OfflineWork::SaveFile() {
    if (!files_.SaveFile()) return false;
    changes_.MarkSaved();
    return true;
}

void OfflineWork::BeforeStartSync() {
    enum { SaveThenSync, SpeakerWins };
    while (changes_.Unsaved()) {
        switch (
            messages_.Choose(kSyncQuestion, MessageIcon::Warning, {kSaveThenSync, kSpeakerWins})) {
        case SaveThenSync:
            SaveFile(); // not saved: ask again
            break;
        case SpeakerWins:
            return;
        default: {
            // Closed: nothing may replace the settings unasked. The link is
            // switched off, so the sync does not follow and no search brings
            // it back until the user switches it on.
            ConnectionManager &link = device_.Link();
            if (!link.LinkOff()) link.ConnectStatusClicked();
            return;
        }
        }
    }
}

bool OfflineWork::MayLeave() {
    enum { SaveThenLeave, LeaveUnsaved };
    while (changes_.Unsaved()) {
        switch (messages_.Choose(kLeaveQuestion, MessageIcon::Warning,
                                 {kSaveThenLeave, kLeaveUnsaved, kStay})) {
        case SaveThenLeave:
            if (SaveFile()) return true;
            break; // not saved: ask again
        case LeaveUnsaved:
            return true;
        default: // "取消" or closed: stay
            return false;
        }
    }
    return true;
}
