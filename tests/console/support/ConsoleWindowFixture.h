#pragma once

#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "edit/TransmitPump.h"
#include "link/ConnectionSettings.h"
#include "model/RecordingDialogService.h"

#include "SpeakerLinkFixture.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

// The console window over the link and in-process speaker simulator of
// SpeakerLinkFixture (virtual time, recording message and transfer
// services), with a scratch settings file.
class ConsoleWindowFixture : public SpeakerLinkFixture {
protected:
    ConsoleWindowFixture()
        : settings(dir.filePath(QStringLiteral("settings.ini"))),
          services{model, LoadSkins(), console, clock, messages, dialogs, settings} {
        InstallSkinFonts();
        window = std::make_unique<frmEQ>(services);
        window->resize(frmEQ::kMinWidth, frmEQ::kMinHeight);
        window->show();
    }

    // Lets the speaker answer a search and runs the start sync.
    void GoOnline() {
        SpeakerLinkFixture::GoOnline();
        transfer.StartSyncTick();
    }

    // Online with the start sync done and the speaker's request log empty.
    void Online() {
        GoOnline();
        clock.Advance(200); // the start sync
        speakerDevice.ClearRequests();
    }
    // n ticks of the transmit pump.
    void Tick(int n = 1) { clock.Advance(int64_t(TransmitPump::kTickMs) * n); }

    // Addresses of the WriteParam frames the speaker received, in order.
    std::vector<int> Sent() const {
        std::vector<int> addrs;
        for (const QByteArray &f : speakerDevice.Requests())
            if (uint8_t(f[1]) == 0) addrs.push_back(uint8_t(f[3]) * 256 + uint8_t(f[4]));
        return addrs;
    }

    SpeakerDevice &speakerDevice = device; // the simulated speaker
    QTemporaryDir dir;
    RecordingDialogService dialogs;
    ConnectionSettings settings;
    ConsoleServices services;
    std::unique_ptr<frmEQ> window;
};
