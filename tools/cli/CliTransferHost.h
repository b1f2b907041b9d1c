#pragma once

#include "link/TransferHost.h"

// The command-line tool has no windows to disable, no controls to refresh and
// no undo history. It runs no administrator check of its own either: the
// speaker itself decides which requests it accepts.
class CliTransferHost : public TransferHost {
public:
    void SetConsoleEnabled(bool, bool) override {}
    void SetProgressVisible(bool) override {}
    void CloseRecordLevelWindow() override {}
    void SetLevelSliderMaxima(const std::array<int32_t, 3> &) override {}
    AdminCheckResult AdminCheck() override { return AdminCheckResult::Passed; }
    void ShowBassState(uint8_t, uint8_t) override {}
    void RefreshAllControls() override {}
    void UndoClear() override {}
};
