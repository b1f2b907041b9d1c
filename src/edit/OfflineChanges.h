#pragma once

#include "model/ParamChange.h"

#include <functional>

class ConnectionManager;
class ParamModel;

// Whether the console's settings hold changes that were neither taken from
// the speaker nor from or into a file: edits made while offline (online
// edits go to the speaker at once). The console shows it as the unsaved
// marker in its title and asks before the start sync or leaving would lose
// them.
//
// Any change of the store while the link is down marks the settings
// unsaved; MarkSaved clears the mark (after "保存文件", after a start sync
// or an opened file have replaced the settings).
class OfflineChanges {
public:
    // Both outlive this object.
    OfflineChanges(ParamModel &model, ConnectionManager &link);

    bool Unsaved() const { return unsaved_; }
    void MarkSaved();

    // Called whenever Unsaved() changes.
    std::function<void(bool unsaved)> Changed;

private:
    void Set(bool unsaved);

    ConnectionManager &link_;
    ParamSubscription subscription_;
    bool unsaved_ = false;
};
