#pragma once

#include <cstdint>

// Request command numbers as they travel in byte 1 of a request frame. These
// are the only commands the console sends.
enum class Command : uint8_t {
    WriteParam = 0,        // one parameter from ParamStore
    ReadStoredBlock = 1,   // one menu kind of a stored mode
    WriteStoredBlock = 2,  // one menu kind from ModeBuffer into a stored mode
    SaveToMode = 3,        // store the speaker's current settings as a mode
    ReadModeNames = 4,     // the 11 stored mode names
    Password = 8,          // verify, change or close a password
    ReadCurrentMode = 9,   // the speaker's current mode number
    ReadCurrentBlock = 11, // one menu kind of the current settings
    SearchFrame = 250,     // identification request of the link search
};

// Password types (mode argument of a Password request) and operations (its
// Addr argument).
enum class PasswordType : uint8_t {
    KeyLock = 0, // 4 digits
    Admin = 2,   // 6 digits
};

enum class PasswordOp : uint8_t {
    Verify = 0,
    Change = 1,
    Close = 2,
};
