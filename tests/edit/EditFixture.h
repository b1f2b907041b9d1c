#pragma once

#include "SpeakerLinkFixture.h"
#include "edit/BulkEditHost.h"
#include "edit/ModeCopy.h"
#include "edit/UndoRedo.h"

#include <QStringList>
#include <functional>
#include <vector>

// Records what undo, redo and the copies asked of the window, in order.
class RecordingEditHost : public BulkEditHost {
public:
    void SetConsoleEnabled(bool enabled) override {
        calls << (enabled ? "enable" : "disable");
        if (!enabled && onDisable) onDisable();
    }
    void RefreshAllControls() override { calls << "refresh"; }
    void HighlightSelectedSlider() override { calls << "highlight"; }
    void ShowBassState(uint8_t bassMode, uint8_t bassAuto) override {
        calls << QString("bass %1 %2").arg(bassMode).arg(bassAuto);
    }
    void ShowUndoState(bool canUndo, bool canRedo) override {
        this->canUndo = canUndo;
        this->canRedo = canRedo;
    }

    QStringList calls;
    bool canUndo = false;
    bool canRedo = false;
    std::function<void()> onDisable;
};

// Passes everything to the speaker except WriteParam frames beyond the
// number let through (PassWrites), which are lost with their
// retransmissions: the exchange of the next WriteParam fails.
class LosingTransport : public Transport {
public:
    explicit LosingTransport(Transport &inner) : inner_(inner) {}
    bool SendBytes(const QByteArray &bytes) override {
        const bool write = bytes.size() > 4 && uint8_t(bytes[1]) == uint8_t(Command::WriteParam);
        if (write && writes_++ >= passWrites_) return true;
        return inner_.SendBytes(bytes);
    }
    // From now on, lets n more WriteParam transmissions through.
    void PassWrites(int n) {
        passWrites_ = n;
        writes_ = 0;
    }

private:
    int passWrites_ = 1 << 30;
    Transport &inner_;
    int writes_ = 0;
};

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

    ParamItem &At(int slot, int addr) { return model.ParamStore()[slot][addr]; }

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
