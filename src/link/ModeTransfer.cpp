/*
 * Carries a mode between the speaker and the parameter tables block by block. BlockOrder fixes the
 * sequence, ReadBlock sends one request per step, and StoreBlock decodes the reply into a copy of
 * the kind, which replaces the table only once every item passes the record rules. Each public
 * operation disables the console through the host, runs its Run* body inside Guarded, which turns
 * a Fault or std::exception into one message, and then restores the host. busy_ and gating_ keep
 * the start-sync timer from starting a load inside a running transfer or inside its prompt.
 */
#include "link/ModeTransfer.h"

#include "link/CommandSender.h"
#include "link/ConnectionManager.h"
#include "link/FrameCodec.h"
#include "link/TransferHost.h"
#include "link/WireFormat.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"
#include "model/RecordRules.h"

#include <exception>

// An unexpected fault inside a transfer; where it stood is in at*_.
struct ModeTransfer::Fault {};

// Marks a transfer as running for as long as the scope lives.
class ModeTransfer::BusyScope {
public:
    // A plain flag, not a count: it goes back to false when any scope ends, also when an exception
    // passes through.
    explicit BusyScope(ModeTransfer &t) : t_(t) { t_.busy_ = true; }
    ~BusyScope() { t_.busy_ = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    ModeTransfer &t_;
};

namespace {

// Addresses in slot 0 of the store whose values set the three level slider maxima after a load.
constexpr std::array<int, 3> kSliderMaxAddrs = {22, 278, 812};
constexpr int kBandKinds = 8; // kinds below this may hold bands

} // namespace

ModeTransfer::ModeTransfer(ParamModel &model, CommandSender &sender, ConnectionManager &link,
                           MessageService &messages, TransferHost &host)
    : model_(model), sender_(sender), link_(link), messages_(messages), host_(host) {}

ModeTransfer::~ModeTransfer() = default;

const QString &ModeTransfer::SizeMismatchText() {
    static const QString text = QStringLiteral("当前返回数据个数与期望的数据个数不符,请检查!");
    return text;
}

const QString &ModeTransfer::WriteFaultText() {
    static const QString text = QStringLiteral("向机器写入数据时出错！");
    return text;
}

QString ModeTransfer::ReadFaultText(int slot, int kind, int menuAddr) {
    return QStringLiteral("从机器读数据时出错！\n错误信息如下: 模式号=%1,菜单种类号=%2,菜单地址=%3")
        .arg(slot)
        .arg(kind)
        .arg(menuAddr);
}

std::vector<ModeTransfer::BlockStep> ModeTransfer::BlockOrder(bool withGlobals) {
    std::vector<BlockStep> order;
    // Singing kinds 0 ... 7 come first, then 5 dancing kinds, then 3 globals through slot 0: 16
    // steps with the globals, 13 without.
    for (int kind = 0; kind < kBandKinds; ++kind) order.push_back({0, kind, false});
    for (int kind : {0, 4, 5, 6, 7}) order.push_back({1, kind, false});
    if (withGlobals)
        for (int kind : {8, 9, 10}) order.push_back({0, kind, true});
    return order;
}

// ---- the three operations ----

bool ModeTransfer::Guarded(bool writing, const std::function<bool()> &body) {
    // Reset so that a fault before the first block reports slot, kind and address 0 rather than
    // the position of an earlier transfer.
    atSlot_ = atKind_ = atMenuAddr_ = 0;
    try {
        return body();
    } catch (const Fault &) {
    } catch (const std::exception &) {
    }
    // A write fault message carries no position; a read fault names the slot, kind and menu
    // address reached when the fault was thrown.
    messages_.Critical(writing ? WriteFaultText() : ReadFaultText(atSlot_, atKind_, atMenuAddr_));
    return false;
}

bool ModeTransfer::LoadModeFromDevice(int32_t mode, bool askCurrent, Command command) {
    BusyScope busy(*this);
    host_.SetConsoleEnabled(false, true);
    host_.SetProgressVisible(true);
    host_.CloseRecordLevelWindow();
    link_.GetClock().RunPending();
    bool runClosing = true;
    const bool ok = Guarded(false, [&] { return RunLoad(mode, askCurrent, command, runClosing); });
    // A failed administrator check closes the application: nothing is left
    // to enable or refresh.
    if (runClosing) CloseLoad();
    // Only after success, and only after CloseLoad has refreshed the controls.
    if (ok && StoreReplaced) StoreReplaced();
    return ok;
}

bool ModeTransfer::RunLoad(int32_t mode, bool askCurrent, Command command, bool &runClosing) {
    if (askCurrent) {
        if (!Send(Command::ReadCurrentMode, 0, 0)) return false;
        // The mode number is payload byte 1; a shorter reply carries none.
        if (link_.Parser().LastPayloadLength() < 2) throw Fault{};
        // Checked before it becomes CurrentMode, so a reply naming a mode of 11 or more faults
        // without changing CurrentMode.
        CheckMode(link_.ReceiveData()[1]);
        CurrentMode = link_.ReceiveData()[1];
        mode = CurrentMode;
    }
    CheckMode(mode);
    const ParamTable &store = model_.ParamStore();
    const std::vector<BlockStep> order = BlockOrder(true);
    for (size_t i = 0; i < order.size(); ++i) {
        if (!ReadBlock(command, mode, order[i], ParamTableId::Store)) return false;
        host_.BlockDone(int(i + 1), int(order.size()));
    }

    // Read from the store after every block has arrived and before the administrator check.
    host_.SetLevelSliderMaxima({store[0][kSliderMaxAddrs[0]].Value,
                                store[0][kSliderMaxAddrs[1]].Value,
                                store[0][kSliderMaxAddrs[2]].Value});
    switch (host_.AdminCheck()) {
    case AdminCheckResult::Passed:
        break;
    case AdminCheckResult::ExchangeFailed:
        return false;
    // Only Refused clears runClosing, so LoadModeFromDevice skips CloseLoad; ExchangeFailed still
    // runs the closing steps.
    case AdminCheckResult::Refused:
        runClosing = false;
        return false;
    }
    // Shared parameters were read for the singing slot only.
    model_.MirrorShared(ParamTableId::Store);
    return true;
}

void ModeTransfer::CloseLoad() {
    model_.BassStateFromStore();
    host_.ShowBassState(model_.BassMode, model_.BassAutoControl);
    host_.SetConsoleEnabled(true, true);
    host_.RefreshAllControls();
    host_.SetProgressVisible(false);
    host_.UndoClear();
}

bool ModeTransfer::ReadModeToBuffer(int32_t mode) {
    BusyScope busy(*this);
    host_.SetConsoleEnabled(false, false);
    host_.SetProgressVisible(true);
    host_.CloseRecordLevelWindow();
    link_.GetClock().RunPending();
    const bool ok = Guarded(false, [&] { return RunRead(mode, Command::ReadStoredBlock, false); });
    host_.SetConsoleEnabled(true, false);
    host_.SetProgressVisible(false);
    return ok;
}

bool ModeTransfer::ReadWholeModeToBuffer(int32_t mode, Command command) {
    BusyScope busy(*this);
    host_.SetConsoleEnabled(false, false);
    host_.SetProgressVisible(true);
    host_.CloseRecordLevelWindow();
    link_.GetClock().RunPending();
    const bool ok = Guarded(false, [&] { return RunRead(mode, command, true); });
    host_.SetConsoleEnabled(true, false);
    host_.SetProgressVisible(false);
    return ok;
}

bool ModeTransfer::RunRead(int32_t mode, Command command, bool withGlobals) {
    CheckMode(mode);
    const std::vector<BlockStep> order = BlockOrder(withGlobals);
    for (size_t i = 0; i < order.size(); ++i) {
        if (!ReadBlock(command, mode, order[i], ParamTableId::Buffer)) return false;
        host_.BlockDone(int(i + 1), int(order.size()));
    }
    // Only the kinds just read: without the globals, kinds 8 ... 10 were not
    // read and keep both their slots.
    model_.MirrorShared(ParamTableId::Buffer, withGlobals ? kAddrCount : kGlobalAddr);
    return true;
}

bool ModeTransfer::WriteModeFromBuffer(int32_t mode) {
    BusyScope busy(*this);
    host_.SetConsoleEnabled(false, false);
    host_.SetProgressVisible(true);
    link_.GetClock().RunPending();
    const bool ok = Guarded(true, [&] { return RunWrite(mode); });
    host_.SetProgressVisible(false);
    host_.SetConsoleEnabled(true, false);
    host_.UndoClear();
    return ok;
}

bool ModeTransfer::RunWrite(int32_t mode) {
    CheckMode(mode);
    const std::vector<BlockStep> order = BlockOrder(true);
    for (size_t i = 0; i < order.size(); ++i) {
        const BlockStep &step = order[i];
        // The codec clears ModeOverride on each build, so it is set again for each global step,
        // right before that step's Send.
        if (step.global) sender_.Codec().ModeOverride = mode;
        // Slot 1 (dancing) blocks carry the mode number shifted by kDancingModeOffset; slot 0
        // blocks, the globals included, carry the plain number.
        const int modeByte = step.slot == 1 ? mode + kDancingModeOffset : mode;
        if (!Send(Command::WriteStoredBlock, modeByte, model_.MenuStart.at(step.kind)))
            return false;
        host_.BlockDone(int(i + 1), int(order.size()));
    }
    return true;
}

// ---- blocks ----

bool ModeTransfer::Send(Command command, int mode, int addr) {
    if (sender_.SendCommand(command, mode, addr)) return true;
    // A frame the codec cannot build never reached the speaker; that is a
    // fault of the data, not a lost link.
    if (sender_.LastRefusal() != FrameRefusal::None) throw Fault{};
    // The frame was built but the exchange failed; the caller stops without a message of its own.
    return false;
}

void ModeTransfer::CheckMode(int32_t mode) {
    // Only 0 ... kModeCount - 1 (0 ... 10) pass; any other number is a Fault.
    if (mode < 0 || mode >= kModeCount) throw Fault{};
}

int ModeTransfer::BlockBytes(int kind, const ParamTable &table) const {
    const int first = model_.MenuStart.at(kind);
    const int last = model_.MenuEnd.at(kind);
    // The range must lie inside 0 ... kAddrCount - 1, because the loop below and StoreBlock index
    // the table with it.
    if (first < 0 || last < first || last >= kAddrCount) throw Fault{};
    int bytes = 0;
    // Whether an address is a band is decided by slot 0's item kinds, also for slot 1 blocks;
    // StoreBlock decides the same way, so the size checked here and the bytes it decodes agree.
    for (int a = first; a <= last; ++a)
        bytes += int(kind < kBandKinds && table[0][a].ItemKind == 1 ? kBandWireLength
                                                                    : kPlainWireLength);
    return bytes;
}

bool ModeTransfer::ReadBlock(Command command, int32_t mode, const BlockStep &step,
                             ParamTableId table) {
    // The position for ReadFaultText; atMenuAddr_ stays 0 until StoreBlock advances it.
    atSlot_ = step.slot;
    atKind_ = step.kind;
    atMenuAddr_ = 0;
    // Set before Send, because building that frame takes the override and clears it.
    if (step.global) sender_.Codec().ModeOverride = mode;
    const int modeByte = step.slot == 1 ? mode + kDancingModeOffset : mode;
    if (!Send(command, modeByte, model_.MenuStart.at(step.kind))) return false;
    // Computed after the exchange from slot 0 of the table being filled.
    const int expected = BlockBytes(step.kind, model_.Table(table));
    // Checked before storing: a short reply would otherwise fill the kind
    // with older bytes of the receive buffer.
    if (link_.Parser().LastPayloadLength() != expected) {
        messages_.Warning(SizeMismatchText());
        return false;
    }
    // Only the first expected bytes of the receive buffer belong to this reply.
    StoreBlock(step, table, std::span(link_.ReceiveData()).first(size_t(expected)));
    return true;
}

void ModeTransfer::StoreBlock(const BlockStep &step, ParamTableId tableId,
                              std::span<const uint8_t> payload) {
    const ParamTable &table = model_.Table(tableId);
    const int first = model_.MenuStart.at(step.kind);
    const int last = model_.MenuEnd.at(step.kind);
    // A plain item gets only its Value from the reply; its other fields come from this copy of the
    // table's items.
    std::vector<ParamItem> items(table[step.slot].begin() + first,
                                 table[step.slot].begin() + last + 1);
    size_t at = 0;
    for (int a = first; a <= last; ++a) {
        ParamItem &item = items[size_t(a - first)];
        // Relative to the kind, a minus kind * kMenuAddrsPerKind: the menu address the read fault
        // message shows.
        atMenuAddr_ = a - step.kind * kMenuAddrsPerKind;
        const bool band = step.kind < kBandKinds && table[0][a].ItemKind == 1;
        // Band items consume kBandWireLength bytes; plain items read two bytes and advance
        // kPlainWireLength. at follows the same sum BlockBytes gave, which the length check
        // already matched.
        if (band) {
            DecodeBandInto(payload.subspan(at).first<kBandWireLength>(), item);
            at += kBandWireLength;
        } else {
            item.Value = DecodeValuePair(payload[at], payload[at + 1]);
            at += kPlainWireLength;
        }
        // What the console could not send back, draw or show is a fault of
        // the speaker's data, the same rule as for mode files.
        if (RecordRules::ValueFault(item, band)) throw Fault{};
    }
    // All or nothing: a fault above leaves the kind as it was.
    model_.ReplaceItems(tableId, step.slot, first, items);
}

// ---- start sync ----

void ModeTransfer::StartSyncTimer() {
    // Created on the first call only; later calls restart the same timer with kStartSyncMs.
    if (!tmrStartSync_) tmrStartSync_ = link_.GetClock().CreateTimer([this] { StartSyncTick(); });
    tmrStartSync_->Start(kStartSyncMs);
}

void ModeTransfer::StopStartSyncTimer() {
    if (tmrStartSync_) tmrStartSync_->Stop();
}

void ModeTransfer::StartSyncTick() {
    // The tick also comes during the waits of a running transfer; a sync
    // started there would interleave its requests with the running ones.
    if (busy_ || gating_ || !link_.TakeStartSyncRequest()) return;
    if (BeforeStartSync) {
        // BeforeStartSync runs events, and ticks during it see gating_ and return without taking
        // the request.
        gating_ = true;
        BeforeStartSync();
        gating_ = false;
        // The link may have gone down during the prompt; then there is no load, and the request
        // already taken is not restored.
        if (!link_.Online()) return;
    }
    // askCurrent makes RunLoad ask the speaker for its mode, so this 0 is replaced before any
    // block is read.
    LoadModeFromDevice(0, true, Command::ReadCurrentBlock);
}
