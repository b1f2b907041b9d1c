#pragma once

#include "link/TransferHost.h"

// The host of transfers that run without windows (the command-line tool,
// benchmarks): nothing to disable, refresh or clear. It runs no administrator
// check of its own either: the speaker itself decides what it accepts.
class HeadlessTransferHost : public TransferHost {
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
