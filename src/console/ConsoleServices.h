#pragma once

#include <QString>

class ConnectionSettings;
class DeviceLink;
class DialogService;
class Clock;
class MessageService;
class ParamModel;
class SkinSet;

// What the console window and its secondary windows are handed by whoever
// assembles the program (the application frame, or a test). Everything here
// outlives every window; the windows own only their controls.
struct ConsoleServices {
    ParamModel &model;
    const SkinSet &skins;
    DeviceLink &device;       // connection manager, codec, sender, mode transfer
    Clock &clock;             // every timer of the link and the windows
    MessageService &messages; // every message box
    DialogService &dialogs;   // every file and folder dialog
    ConnectionSettings &settings;
    // The mode library folder "Zantra", absolute; empty when it could not be
    // created.
    QString libraryFolder = {};
};
