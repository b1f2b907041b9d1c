#pragma once

#include <QString>

enum class ModeFileError {
    None,
    NotFound,    // no file at the path
    IsDirectory, // the path names a folder
    WrongSize,   // not exactly 252 000 bytes
    BadRecord,   // a record that breaks the record rules
    OpenFailed,  // exists but cannot be opened
    ReadFailed,  // reading stopped short
    WriteFailed  // the new file could not be written or put in place
};

// Outcome of reading or writing a mode file. message is the user-facing
// text (naming the path and the reason); empty on success.
struct ModeFileResult {
    ModeFileError error = ModeFileError::None;
    QString message;

    bool ok() const { return error == ModeFileError::None; }
};
