/*
 * Implements TransferHost by appending one short text per call to calls, so a test can check which
 * window requests a transfer made, and in what order, against a single QStringList.
 */
#pragma once

#include "link/TransferHost.h"

#include <QStringList>
#include <functional>

// Records what a transfer asked of the windows, in order.
class RecordingTransferHost : public TransferHost {
public:
    // Yields "enable" or "disable", with "+frame" appended when withFrame is set, as in
    // "disable+frame".
    void SetConsoleEnabled(bool enabled, bool withFrame) override {
        calls << QString("%1%2").arg(enabled ? "enable" : "disable", withFrame ? "+frame" : "");
    }
    void SetProgressVisible(bool visible) override {
        calls << (visible ? "progress on" : "progress off");
        // The hook runs after the entry is recorded, so it already finds this progress call in
        // calls.
        if (onProgress) onProgress();
    }
    void CloseRecordLevelWindow() override { calls << "close record"; }
    void SetLevelSliderMaxima(const std::array<int32_t, 3> &m) override {
        calls << QString("maxima %1 %2 %3").arg(m[0]).arg(m[1]).arg(m[2]);
    }
    AdminCheckResult AdminCheck() override {
        calls << "admin";
        return adminResult;
    }
    void ShowBassState(uint8_t bassMode, uint8_t bassAuto) override {
        calls << QString("bass %1 %2").arg(bassMode).arg(bassAuto);
    }
    void RefreshAllControls() override { calls << "refresh"; }
    void UndoClear() override { calls << "undo clear"; }

    QStringList calls;
    // Every AdminCheck returns this value: Passed unless the test sets another.
    AdminCheckResult adminResult = AdminCheckResult::Passed;
    std::function<void()> onProgress; // runs inside the transfer
};
