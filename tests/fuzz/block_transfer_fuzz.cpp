// Whole-mode reads through the real link against the speaker simulator,
// with the simulator's replies edited by the input: lengthened, shortened,
// overwritten or lost. The result is compared with a plain model of the
// block parser and the count rule: which kinds are loaded with what, where
// the read stops, which message it shows (exactly one, or none), and the
// result.
//
// Input: byte 0 picks the operation (bit 0: ReadModeToBuffer of mode
// (byte 0 >> 1) % 11, else the start sync's LoadModeFromDevice of the
// current mode). Then one edit per reply the operation receives (the mode
// number and each block), in order, until the input ends:
//   e & 3 = 0  unchanged
//           1  length: the next byte, as a signed number, is added to the
//              payload's length (cut, or filled with the bytes that follow)
//           2  overwrite: e >> 2 pairs of (position, value) follow
//           3  lost (the console sends again; each copy takes an edit)
// Replies stay frames the receive parser takes: payload bytes are kept below
// the signal bytes and the checksum is made right.

#include "ConsoleUnderTest.h"
#include "FuzzInput.h"
#include "SpeakerDevice.h"
#include "SpeakerStream.h"
#include "clock/ManualClock.h"
#include "link/ModeTransfer.h"
#include "link/WireFormat.h"
#include "model/RecordRules.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

void Check(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "block transfer: %s\n", what);
        abort();
    }
}

constexpr uint8_t kNoSignal = kDeviceSignal; // payload bytes stay below this
constexpr int kMaxPayload = int(kMaxFrameLength) - 3;
constexpr int kBandKinds = 8; // menu kinds 0 ... 7 hold EQ bands

// What one request got back, as the console received it.
struct Delivery {
    uint8_t command;
    std::optional<std::vector<uint8_t>> payload; // nothing: lost
};

// The simulator behind edits from the input, answering on the next clock
// tick like a real transport.
class EditedSpeaker : public Transport {
public:
    EditedSpeaker(Clock &clock, FuzzInput &input)
        : stream_(device_), input_(input),
          timer_(clock.CreateTimer([this] { Deliver(); }, TimerMode::SingleShot)) {}

    bool SendBytes(const QByteArray &bytes) override {
        const QByteArray out = stream_.Feed(bytes);
        const uint8_t command = bytes.size() > 1 ? uint8_t(bytes[1]) : 0;
        const bool edited = command == uint8_t(Command::ReadCurrentMode) ||
                            command == uint8_t(Command::ReadStoredBlock) ||
                            command == uint8_t(Command::ReadCurrentBlock);
        if (!edited || out.size() < 3 || uint8_t(out[0]) != kFrameStart) {
            Send(out);
            return true;
        }
        std::vector<uint8_t> payload(out.begin() + 2, out.end() - 1);
        const uint8_t e = input_.Byte();
        switch (e & 3) {
        case 1: {
            const int delta = int8_t(input_.Byte());
            const int length = std::clamp(int(payload.size()) + delta, 0, kMaxPayload);
            while (int(payload.size()) < length) payload.push_back(input_.Byte() % kNoSignal);
            payload.resize(size_t(length));
            break;
        }
        case 2:
            for (int n = e >> 2; n > 0 && !payload.empty(); --n) {
                const size_t at = input_.Byte() % payload.size();
                payload[at] = input_.Byte() % kNoSignal;
            }
            break;
        case 3:
            deliveries.push_back({command, std::nullopt});
            return true;
        }
        deliveries.push_back({command, payload});
        std::vector<uint8_t> frame = {kFrameStart, uint8_t(payload.size() + 3)};
        frame.insert(frame.end(), payload.begin(), payload.end());
        frame.push_back(FrameChecksum(frame));
        Send(QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())));
        return true;
    }

    std::vector<Delivery> deliveries;

private:
    void Send(const QByteArray &bytes) {
        if (bytes.isEmpty()) return;
        pending_ += bytes;
        if (!timer_->IsActive()) timer_->Start(1);
    }
    void Deliver() {
        const QByteArray bytes = pending_;
        pending_.clear();
        emit DataArrived(bytes);
    }

    SpeakerDevice device_;
    SpeakerStream stream_;
    FuzzInput &input_;
    std::unique_ptr<Timer> timer_;
    QByteArray pending_;
};

// ---- the rules, written out once more ----

struct Expected {
    bool result = false;
    QStringList messages; // in order
};

class ReferenceRead {
public:
    ReferenceRead(const ParamModel &model, ParamTable &table, const std::vector<Delivery> &log)
        : model_(model), table_(table), log_(log) {}

    // The replies the console parsed: per request, the first one that was
    // not lost. Nothing when all nine transmissions were lost. A frame
    // without payload bytes ends no wait: it is as good as lost.
    std::optional<std::vector<uint8_t>> NextReply() {
        for (int sent = 0; sent < ConnectionManager::kMaxTransmissions && at_ < log_.size();
             ++sent) {
            const Delivery &d = log_[at_++];
            if (d.payload && !d.payload->empty()) return d.payload;
        }
        return std::nullopt;
    }

    Expected Load() {
        Expected x;
        const auto mode = NextReply();
        if (!mode) return Timeout(x);
        if (mode->size() < 2 || (*mode)[1] >= ModeTransfer::kModeCount) return Fault(x, 0, 0, 0);
        if (!Blocks(x, true)) return x;
        ParamModel::MirrorShared(table_);
        x.result = true;
        return x;
    }

    Expected ReadToBuffer() {
        Expected x;
        if (!Blocks(x, false)) return x;
        // Only the kinds just read: the global kinds keep both their slots.
        ParamModel::MirrorShared(table_, kGlobalAddr);
        x.result = true;
        return x;
    }

    size_t Consumed() const { return at_; }

private:
    Expected &Timeout(Expected &x) {
        x.messages << ConnectionManager::TimeoutText();
        return x;
    }
    Expected &Fault(Expected &x, int slot, int kind, int menuAddr) {
        x.messages << ModeTransfer::ReadFaultText(slot, kind, menuAddr);
        return x;
    }

    bool Blocks(Expected &x, bool withGlobals) {
        for (const ModeTransfer::BlockStep &step : ModeTransfer::BlockOrder(withGlobals)) {
            const auto reply = NextReply();
            if (!reply) {
                Timeout(x);
                return false;
            }
            const int first = model_.MenuStart[size_t(step.kind)];
            const int last = model_.MenuEnd[size_t(step.kind)];
            const auto isBand = [&](int a) {
                return step.kind < kBandKinds && model_.ParamStore()[0][a].ItemKind == 1;
            };
            size_t bytes = 0;
            for (int a = first; a <= last; ++a) bytes += isBand(a) ? 8 : 2;
            if (reply->size() != bytes) {
                x.messages << ModeTransfer::SizeMismatchText();
                return false;
            }
            std::vector<ParamItem> items;
            const uint8_t *p = reply->data();
            for (int a = first; a <= last; ++a) {
                ParamItem item = table_[size_t(step.slot)][size_t(a)];
                const auto pair = [&](int at) { return int32_t(p[at]) * 250 + p[at + 1]; };
                if (isBand(a)) {
                    item.QType = p[0];
                    item.SQ = p[1];
                    const int32_t f = pair(2);
                    item.Freq = f >= 30000 ? f - 30000 : f;
                    item.EQdisabled = f >= 30000 ? -1 : 0;
                    item.Gain = pair(4);
                    item.Q = pair(6);
                    p += 8;
                } else {
                    item.Value = pair(0);
                    p += 2;
                }
                if (RecordRules::ValueFault(item, isBand(a))) {
                    Fault(x, step.slot, step.kind, a - step.kind * kMenuAddrsPerKind);
                    return false;
                }
                items.push_back(item);
            }
            for (int a = first; a <= last; ++a)
                table_[size_t(step.slot)][size_t(a)] = items[size_t(a - first)];
        }
        return true;
    }

    const ParamModel &model_;
    ParamTable &table_;
    const std::vector<Delivery> &log_;
    size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t how = in.Byte();
    auto c = std::make_unique<ConsoleUnderTest<ManualClock>>();
    EditedSpeaker speaker(c->clock, in);
    c->UseTransport(speaker);
    Check(c->WaitOnline(), "the simulator was not found");
    speaker.deliveries.clear();

    const bool toBuffer = how & 1;
    const ParamTableId tableId = toBuffer ? ParamTableId::Buffer : ParamTableId::Store;
    auto expectedTable = std::make_unique<ParamTable>(c->model.Table(tableId));
    const bool result = toBuffer
                            ? c->transfer.ReadModeToBuffer((how >> 1) % ModeTransfer::kModeCount)
                            : c->transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock);

    ReferenceRead reference(c->model, *expectedTable, speaker.deliveries);
    const Expected expected = toBuffer ? reference.ReadToBuffer() : reference.Load();
    if (result != expected.result || c->messages.Texts() != expected.messages)
        fprintf(stderr, "result %d, expected %d; messages:\n%s\nexpected:\n%s\n", result,
                expected.result, qPrintable(c->messages.Texts().join('\n')),
                qPrintable(expected.messages.join('\n')));
    Check(result == expected.result, "result differs from the model");
    Check(c->messages.Texts() == expected.messages, "messages differ from the model");
    Check(reference.Consumed() == speaker.deliveries.size(),
          "the read went on after it should have stopped");
    Check(c->model.Table(tableId) == *expectedTable, "what was stored differs from the model");
    Check(!c->transfer.Busy() && !c->link.InWait(), "the transfer did not end");
    return 0;
}
