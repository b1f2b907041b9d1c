/*
 * Marks the settings unsaved from the model's change notices: any store change outside the
 * bass-state scope while offline. Set calls Changed only when the mark flips.
 */
#include "edit/OfflineChanges.h"

#include "link/ConnectionManager.h"
#include "model/ParamModel.h"

OfflineChanges::OfflineChanges(ParamModel &model, ConnectionManager &link) : link_(link) {
    subscription_ = model.Subscribe([this](const ParamChange &c) {
        if (c.scope != ParamChange::Scope::BassState && c.table == ParamTableId::Store &&
            !link_.Online())
            Set(true);
    });
}

void OfflineChanges::MarkSaved() {
    Set(false);
}

void OfflineChanges::Set(bool unsaved) {
    if (unsaved == unsaved_) return;
    unsaved_ = unsaved;
    if (Changed) Changed(unsaved_);
}
