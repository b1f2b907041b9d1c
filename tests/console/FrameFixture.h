#pragma once

#include "StandInWindow.h"

#include "InProcessSpeaker.h"
#include "SpeakerDevice.h"
#include "SpeakerHidBackend.h"
#include "console/ConsoleObjects.h"
#include "console/TransportSwitch.h"
#include "console/mdiMain.h"
#include "link/ConnectionSettings.h"
#include "link/DeviceLink.h"
#include "clock/ManualClock.h"
#include "model/RecordingDialogService.h"
#include "model/RecordingMessageService.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The frame with a stand-in console window on virtual time. The speaker
// simulator sits behind the fake USB bus; WIFI, whenever it is loaded, points
// at a loopback address where nothing listens, with a loopback discovery
// target, so no test ever reaches the network.
class FrameFixture : public ::testing::Test {
protected:
    static constexpr const char *kDeafSpeaker = "127.0.0.2";

    explicit FrameFixture(SpeakerOptions options = {}) : device(options), usb(device) {
        settings = std::make_unique<ConnectionSettings>(SettingsFile());
        settings->SetAddress(kDeafSpeaker);
        settings->SetPort(9);
        settings->SetBroadcastAddress("127.0.0.1");
    }

    QString SettingsFile() const { return dir.filePath("settings.ini"); }

    // Builds the objects and the frame with the window the factory makes
    // (the stand-in when none is given) and loads it.
    void Start(mdiMain::WindowFactory createWindow = {}) {
        const ConsoleEnvironment environment{clock,
                                             messages,
                                             dialogs,
                                             *settings,
                                             usb,
                                             [this] { return socketsWork; },
                                             dir.filePath("program"),
                                             dir.filePath("user")};
        objects = std::make_unique<ConsoleObjects>(environment);
        if (!createWindow)
            createWindow = [this](ConsoleServices &s, QWidget *parent) {
                window = new StandInWindow(parent);
                if (onWindowCreated) onWindowCreated(s);
                return window;
            };
        frame = std::make_unique<mdiMain>(*objects, std::move(createWindow));
        QObject::connect(frame.get(), &mdiMain::Unloaded, [this] { ++unloads; });
        frame->Load();
    }

    // Lets the speaker answer the search and the start sync run.
    void GoOnline() {
        clock.Advance(2000);
        ASSERT_TRUE(Link().Online());
    }

    ConnectionManager &Link() { return objects->Device().Link(); }
    TransportSwitch &Transports() { return objects->Transports(); }

    QTemporaryDir dir;
    ManualClock clock;
    RecordingMessageService messages;
    RecordingDialogService dialogs;
    std::unique_ptr<ConnectionSettings> settings;
    SpeakerDevice device;
    SpeakerHidBackend usb;
    bool socketsWork = true;
    std::unique_ptr<ConsoleObjects> objects;
    std::unique_ptr<mdiMain> frame;
    StandInWindow *window = nullptr;
    // Runs as the window is made, to do what a real window's load does.
    std::function<void(ConsoleServices &)> onWindowCreated;
    int unloads = 0;
};
