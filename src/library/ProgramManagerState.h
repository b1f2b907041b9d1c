#pragma once

#include "library/LibraryListing.h"
#include "library/SlotAssignments.h"

#include <QString>

#include <array>

// What the program manager keeps for the whole run of the program, whether
// its window is open or not; created once with the console's objects.
//
// DeviceModeNames: the speaker's 11 mode names as last read (ReadModeNames),
// read when the window opens while online and after every batch upload;
// empty until then. LibraryFiles: the library folder as last listed.
// SlotFiles: the files assigned to device rows for the next batch upload,
// emptied whenever the window opens and after each batch upload.
// ProgramManagerOpen: the window is open (its progress bar then follows every
// bulk transfer).
struct ProgramManagerState {
    static constexpr int kModeCount = 11;

    std::array<QString, kModeCount> DeviceModeNames{};
    LibraryListing LibraryFiles;
    SlotAssignments SlotFiles;
    bool ProgramManagerOpen = false;
};
