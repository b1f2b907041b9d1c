#pragma once

#include "model/ParamItem.h"

#include <cstdint>
#include <functional>
#include <memory>

// Which of ParamModel's two tables.
enum class ParamTableId : uint8_t {
    Store,  // ParamStore, the live store
    Buffer, // ModeBuffer, the transfer image of one mode
};

// What one change of ParamModel touched, as its listeners hear it. Every
// mutation of the model announces itself once, after it is complete.
struct ParamChange {
    enum class Scope : uint8_t {
        // StoreWrite: `field` of address `first` (== last) in ParamStore, in
        // the edit slot and, for a shared address, the other bass-mode slot.
        Field,
        // Any field of any slot of addresses first ... last of `table` may
        // have changed (block reads, file loads, copies, restores, defaults,
        // a new menu layout).
        Items,
        // BassMode or BassAutoControl changed; the tables did not. What the
        // console shows of every per-bass-mode address may differ.
        BassState,
    };

    Scope scope = Scope::Items;
    ParamTableId table = ParamTableId::Store;
    int first = 0;
    int last = kAddrCount - 1;
    ParamField field = ParamField::Value; // Scope::Field only

    // Whether what the console shows of addr in table may have changed.
    bool Touches(ParamTableId t, int addr) const {
        if (scope == Scope::BassState) return t == ParamTableId::Store && addr < kGlobalAddr;
        return t == table && addr >= first && addr <= last;
    }
};

using ParamChangeListener = std::function<void(const ParamChange &)>;

// Keeps a listener registered with a ParamModel for as long as it lives (or
// until Reset). It may outlive the model; destroying it inside a
// notification is safe.
class ParamSubscription {
public:
    struct Registry;

    ParamSubscription() = default;
    ParamSubscription(ParamSubscription &&other) noexcept;
    ParamSubscription &operator=(ParamSubscription &&other) noexcept;
    ParamSubscription(const ParamSubscription &) = delete;
    ParamSubscription &operator=(const ParamSubscription &) = delete;
    ~ParamSubscription();

    void Reset();
    bool Active() const { return id_ != 0 && !registry_.expired(); }

private:
    friend class ParamModel;
    ParamSubscription(std::weak_ptr<Registry> registry, int id)
        : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    int id_ = 0;
};
