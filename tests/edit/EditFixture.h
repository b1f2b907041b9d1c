#pragma once

#include "LosingTransport.h"
#include "ModelSetup.h"
#include "RecordingEditHost.h"
#include "SpeakerLinkFixture.h"
#include "edit/ModeCopy.h"
#include "edit/UndoRedo.h"

#include <vector>

// Undo, redo and the copies over the console's link and the in-process
// speaker on virtual time. Offline unless a test calls GoOnline.
class EditFixture : public SpeakerLinkFixture {
protected:
    EditFixture() {
        // Without a transport the search finds nobody, however far the
        // clock moves; GoOnline attaches the speaker.
        link.SetActiveTransport(nullptr);
    }

    void GoOnline() {
        link.SetActiveTransport(&losing);
        SpeakerLinkFixture::GoOnline();
        device.ClearRequests();
        messages.Clear();
    }

    // Addresses of the WriteParam requests the speaker saw, in order.
    std::vector<int> WritesSeen() const {
        std::vector<int> addrs;
        for (const QByteArray &f : device.Requests())
            if (uint8_t(f[1]) == uint8_t(Command::WriteParam))
                addrs.push_back(uint8_t(f[3]) * 256 + uint8_t(f[4]));
        return addrs;
    }

    const ParamItem &At(int slot, int addr) const { return model.ParamStore()[slot][addr]; }

    // An edit as the console's edit path makes it: snapshot, then write.
    void Edit(int addr, ParamField field, int32_t value) {
        undo.UndoSnapshot();
        model.StoreWrite(addr, field, value);
    }

    RecordingEditHost editHost;
    LosingTransport losing{speaker};
    UndoRedo undo{model, console.Sender(), link, clock, editHost};
    ModeCopy copy{model, console.Sender(), link, messages, editHost, undo};
};
