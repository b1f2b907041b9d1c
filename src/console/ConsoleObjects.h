#pragma once

#include "console/ConsoleServices.h"
#include "console/ConsoleTransferHost.h"
#include "library/ModeLibraryFolder.h"
#include "library/ProgramManagerState.h"
#include "link/wifi/NetworkCheck.h"

#include <QString>

#include <functional>
#include <memory>

class ConnectionSettings;
class DeviceLink;
class DialogService;
class HidBackend;
class Clock;
class MessageService;
class OfflineWork;
class ParamModel;
class TransportSwitch;

// What the console's objects are built over: the parts that differ between
// the real program (Qt clock, message boxes, hidapi, the user's settings) and
// a test (manual clock, recording services, a fake USB bus, a scratch file).
// All of it must outlive the ConsoleObjects built over it.
struct ConsoleEnvironment {
    Clock &clock;
    MessageService &messages;
    DialogService &dialogs;
    ConnectionSettings &settings;
    HidBackend &usbBackend;
    std::function<bool()> canOpenSocket = NetworkCheck::CanOpenSocket;
    QString programDir;  // where the library folder belongs
    QString userDataDir; // its place when programDir cannot be written
};

// The objects that live from start to end of the program, created once at
// start-up and handed to the windows by reference (ConsoleServices): the
// parameter model with its default store, the link over the console's
// transfer host, the care for offline edits (OfflineWork), the transports, the skins, the library
// folder and what the program manager keeps between its windows. The windows come and go inside
// this lifetime.
class ConsoleObjects {
public:
    explicit ConsoleObjects(const ConsoleEnvironment &environment);
    ~ConsoleObjects();
    ConsoleObjects(const ConsoleObjects &) = delete;
    ConsoleObjects &operator=(const ConsoleObjects &) = delete;

    ParamModel &Model() { return *model_; }
    DeviceLink &Device() { return *device_; }
    ConsoleTransferHost &Host() { return host_; }
    TransportSwitch &Transports() { return *transports_; }
    // The unsaved mark of offline edits and the questions that keep them.
    OfflineWork &Offline() { return *offline_; }
    ConsoleServices &Services() { return *services_; }
    const ModeLibraryFolder &Library() const { return library_; }
    ProgramManagerState &ProgramManager() { return programManager_; }
    const ConsoleEnvironment &Environment() const { return environment_; }

private:
    ConsoleEnvironment environment_;
    std::unique_ptr<ParamModel> model_; // two full tables: on the heap
    ConsoleTransferHost host_;
    std::unique_ptr<DeviceLink> device_;
    std::unique_ptr<OfflineWork> offline_; // hooks into device_'s transfer
    std::unique_ptr<TransportSwitch> transports_;
    ModeLibraryFolder library_;
    ProgramManagerState programManager_;
    std::unique_ptr<ConsoleServices> services_;
};
