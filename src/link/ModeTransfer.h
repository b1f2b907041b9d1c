#pragma once

#include "link/Command.h"
#include "model/ParamChange.h"
#include "model/ParamItem.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CommandSender;
class ConnectionManager;
class Timer;
class MessageService;
class ParamModel;
class TransferHost;

// Moves whole modes between the speaker and the console, one menu kind per
// exchange, in this order: slot 0 (singing) kinds 0 ... 7 with mode number m,
// slot 1 (dancing) kinds 0, 4 ... 7 with m + 11, then the global kinds
// 8 ... 10 with m through ModeOverride.
//
// Every block reply must have exactly the size the kind needs; the size is
// checked before anything is stored, so a wrong-size reply leaves the kind as
// it was. An item that breaks the record rules (model/RecordRules.h), a mode
// number outside 0 ... 10 or a frame the codec refuses to build counts as a fault of the
// transfer and is reported with the fault message. A failed exchange (already
// reported by the connection manager) stops silently. The closing steps run
// in every case.
class ModeTransfer {
public:
    static constexpr int kStartSyncMs = 100;
    static constexpr int kModeCount = 11;

    // One block of the order: the store slot, the menu kind, and whether it
    // is a global kind addressed through ModeOverride.
    struct BlockStep {
        int slot;
        int kind;
        bool global;
    };
    // The block order; without the globals for ReadModeToBuffer.
    static std::vector<BlockStep> BlockOrder(bool withGlobals);

    ModeTransfer(ParamModel &model, CommandSender &sender, ConnectionManager &link,
                 MessageService &messages, TransferHost &host);
    ~ModeTransfer();

    // The mode the console works on, counted from 0.
    int32_t CurrentMode = 0;

    // Reads a mode into ParamStore: the current one when askCurrent (the
    // speaker says which), else `mode`; command is ReadCurrentBlock or
    // ReadStoredBlock. Ends with the administrator check and MirrorShared.
    bool LoadModeFromDevice(int32_t mode, bool askCurrent, Command command);

    // Reads stored mode `mode` (kinds 0 ... 7 only) into ModeBuffer.
    bool ReadModeToBuffer(int32_t mode);

    // Reads a whole mode into ModeBuffer, all 13 blocks and the 3 global
    // ones: stored mode `mode` with ReadStoredBlock, or the current settings
    // with ReadCurrentBlock when `mode` is the current mode (the speaker
    // makes any other mode current first). For backups: ParamStore, the
    // console's own settings, stays as it is. Closing steps as
    // ReadModeToBuffer.
    bool ReadWholeModeToBuffer(int32_t mode, Command command);

    // Writes ModeBuffer into stored mode `mode`: 13 blocks and 3 global ones.
    bool WriteModeFromBuffer(int32_t mode);

    // Starts tmrStartSync, which runs the start sync (LoadModeFromDevice of
    // the current mode) whenever the link has come up. A request that comes
    // while a transfer runs waits until it has ended.
    void StartSyncTimer();
    void StartSyncTick();
    // Shutdown: no start sync after this.
    void StopStartSyncTimer();

    // Runs when a start sync is about to replace the console's settings,
    // before anything is read (the console asks there whether to save
    // offline changes first; events keep running while it asks, and sync
    // requests meanwhile wait). The sync follows only if the link is still
    // up afterwards.
    std::function<void()> BeforeStartSync;

    // Runs after LoadModeFromDevice (start sync, a read, an opened file) has
    // replaced ParamStore with a mode of the speaker and its checks passed;
    // not after a failed one.
    std::function<void()> StoreReplaced;

    // True while one of the three operations runs.
    bool Busy() const { return busy_; }

    static const QString &SizeMismatchText();
    static const QString &WriteFaultText();
    static QString ReadFaultText(int slot, int kind, int menuAddr);

private:
    struct Fault;
    class BusyScope;

    // Runs body; a fault inside it shows the read or write fault message
    // and gives false.
    bool Guarded(bool writing, const std::function<bool()> &body);
    bool RunLoad(int32_t mode, bool askCurrent, Command command, bool &runClosing);
    void CloseLoad();
    bool RunRead(int32_t mode, Command command, bool withGlobals);
    bool RunWrite(int32_t mode);
    // One SendCommand; a refused frame is a fault, a failed exchange false.
    bool Send(Command command, int mode, int addr);
    // Requests one block and stores it into table; false after a failed
    // exchange or a size mismatch (reported here).
    bool ReadBlock(Command command, int32_t mode, const BlockStep &step, ParamTableId table);
    void StoreBlock(const BlockStep &step, ParamTableId table, std::span<const uint8_t> payload);
    int BlockBytes(int kind, const ParamTable &table) const;
    void CheckMode(int32_t mode);

    ParamModel &model_;
    CommandSender &sender_;
    ConnectionManager &link_;
    MessageService &messages_;
    TransferHost &host_;
    std::unique_ptr<Timer> tmrStartSync_;
    bool busy_ = false;
    bool gating_ = false; // inside BeforeStartSync
    // Where the transfer stands, for the fault message.
    int atSlot_ = 0;
    int atKind_ = 0;
    int atMenuAddr_ = 0;
};
