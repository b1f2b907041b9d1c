#pragma once

#include "SpeakerLayout.h"
#include "SpeakerMode.h"
#include "SpeakerOptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>

class ParamModel;

// The simulated speaker's state and its answer to each request: 11 stored
// modes, the current settings, the current mode number, 11 mode names, the
// key-lock and administrator passwords, RightsMode and AutoKeyLock.
//
// Replies are speaker frames (FE, length, payload, checksum). A request the
// speaker cannot carry out (unknown command, mode number or address out of
// range, a block or value of the wrong size, a password of the wrong length)
// gets no reply, so the console's time-out reports it.
class SpeakerDevice {
public:
    static constexpr int kModeCount = 11;
    static constexpr int kRightsModeAddr = 2592;
    static constexpr int kAutoKeyLockAddr = 2574;
    static constexpr int kKeyShiftAddr = 2598;
    static constexpr uint8_t kAccepted = 'S';
    static constexpr uint8_t kRefused = 'N';

    explicit SpeakerDevice(SpeakerOptions options = {});

    // The answer to one complete request frame whose checksum is right;
    // empty when the speaker stays silent.
    QByteArray Answer(std::span<const uint8_t> frame);

    // The speaker resets its key shift (to 5, "Key: 0") and tells the console
    // with the single byte FD, which this returns.
    QByteArray ResetKeyShift();

    SpeakerOptions &Options() { return options_; }
    const SpeakerLayout &Layout() const { return layout_; }

    int CurrentMode() const { return currentMode_; }
    SpeakerMode &Current() { return current_; }
    SpeakerMode &Stored(int mode) { return stored_.at(mode); }

    // A name of at most 12 GBK bytes; refused (false) when longer or when its
    // bytes would contain the reserved values FD, FE or FF.
    bool SetName(int mode, const QString &name);
    QString Name(int mode) const;

    int RightsMode() const { return rightsMode_; }
    int AutoKeyLock() const { return autoKeyLock_; }
    bool KeyLockOpen() const { return open_[0]; }
    bool AdminOpen() const { return open_[1]; }
    QString KeyLockPassword() const { return passwords_[0]; }
    QString AdminPassword() const { return passwords_[1]; }

    // Plain value of the current settings at addr in slot (0 or 1).
    int32_t CurrentValue(int slot, int addr) const;

    // Every request answered or refused, in order of arrival.
    const QList<QByteArray> &Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

private:
    SpeakerDevice(SpeakerOptions options, const ParamModel &defaults);

    QByteArray Reply(QByteArray payload) const;
    QByteArray Ack(uint8_t command, uint8_t result) const;
    // Mode number byte to (mode, slot); false when out of range.
    static bool SplitModeByte(uint8_t byte, int kind, int &mode, int &slot);
    QByteArray BlockReply(const SpeakerMode &mode, int slot, int kind) const;
    QByteArray ReadBlock(uint8_t modeByte, uint8_t kindByte, bool current);
    QByteArray WriteBlock(uint8_t modeByte, uint8_t kindByte, std::span<const uint8_t> payload);
    QByteArray WriteParam(uint8_t slot, int addr, std::span<const uint8_t> payload);
    QByteArray SaveToMode(uint8_t modeByte);
    QByteArray ModeNames() const;
    QByteArray Password(uint8_t type, uint8_t op, std::span<const uint8_t> digits);
    QByteArray Identification(std::span<const uint8_t> payload) const;
    void SelectMode(int mode);

    SpeakerOptions options_;
    SpeakerLayout layout_;
    std::array<SpeakerMode, kModeCount> stored_;
    SpeakerMode current_;
    int currentMode_ = 0;
    std::array<QByteArray, kModeCount> names_;
    std::array<QString, 2> passwords_; // key lock, administrator
    std::array<bool, 2> open_{};
    int rightsMode_ = 0;
    int autoKeyLock_ = 0;
    QList<QByteArray> requests_;
};
