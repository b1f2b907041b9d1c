#pragma once

#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "edit/TransmitPump.h"
#include "link/ConnectionSettings.h"
#include "link/DeviceLink.h"
#include "link/ManualLinkClock.h"
#include "model/ParamModel.h"
#include "model/RecordingDialogService.h"
#include "model/RecordingMessageService.h"

#include "InProcessSpeaker.h"
#include "RecordingTransferHost.h"
#include "SpeakerDevice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The console window over the in-process speaker simulator, on virtual time,
// with recording message and transfer services and a scratch settings file.
class ConsoleWindowFixture : public ::testing::Test {
protected:
    ConsoleWindowFixture()
        : settings(dir.filePath(QStringLiteral("settings.ini"))),
          services{model, LoadSkins(), device, clock, messages, dialogs, settings} {
        InstallSkinFonts();
        link().AttachTransport(speaker);
        link().SetActiveTransport(&speaker);
        window = std::make_unique<frmEQ>(services);
        window->resize(frmEQ::kMinWidth, frmEQ::kMinHeight);
        window->show();
    }

    ConnectionManager &link() { return device.Link(); }

    // Lets the speaker answer a search and runs the start sync.
    void GoOnline() {
        clock.Advance(ConnectionManager::kBaseTickMs * ConnectionManager::kSearchEveryTicks + 1);
        ASSERT_TRUE(link().Online());
        device.Transfer().StartSyncTick();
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

    QTemporaryDir dir;
    ManualLinkClock clock;
    RecordingMessageService messages;
    ParamModel model;
    RecordingTransferHost host;
    DeviceLink device{clock, messages, model, host};
    RecordingDialogService dialogs;
    ConnectionSettings settings;
    SpeakerDevice speakerDevice;
    InProcessSpeaker speaker{speakerDevice, clock};
    ConsoleServices services;
    std::unique_ptr<frmEQ> window;
};
