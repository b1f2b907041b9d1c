#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <initializer_list>
#include <stdexcept>

// The default layout of the store: which address holds which kind of item,
// its factory value, and whether singing and dancing keep separate copies.

namespace {

using ValueTables::FreqIndexOf;

constexpr bool kPerBass = true; // "p": singing and dancing copies may differ
constexpr bool kShared = false; // "s": one value for both bass modes

constexpr int32_t kFlatGain = 250; // 0 dB
constexpr float kDefaultQ = 1.0f;
constexpr float kDefaultShelfSlope = 0.71f;

constexpr uint8_t kItemBand = 1;
constexpr uint8_t kItemHighPass = 2;
constexpr uint8_t kItemLowPass = 3;

// The singing copy of the music input starts with a shaped curve rather than
// flat; only slot 0 carries it.
struct MusicCurvePoint {
    int band;
    int32_t gain;
};
constexpr MusicCurvePoint kMusicCurve[] = {
    {0, 330}, {2, 350}, {7, 400}, {9, 60}, {11, 320}, {14, 300},
};

// What BuildDefaults fills: a table and the kinds' address ranges.
struct DefaultImage {
    ParamTable &table;
    std::array<int32_t, kMenuKinds> &menuStart;
    std::array<int32_t, kMenuKinds> &menuEnd;
};

// Appends items of one kind in one slot at consecutive addresses. MenuStart
// is recorded on construction, MenuEnd (the last address filled) when the
// layout of the kind goes out of scope.
class KindLayout {
public:
    KindLayout(DefaultImage &image, int slot, int kind)
        : table_(image.table), image_(image), slot_(slot), kind_(kind),
          addr_(kind * kMenuAddrsPerKind) {
        if (slot < 0 || slot >= kSlotCount || kind < 0 || kind >= kMenuKinds)
            throw std::out_of_range("default layout outside the store");
        image_.menuStart[kind_] = addr_;
    }
    ~KindLayout() { image_.menuEnd[kind_] = addr_ - 1; }
    KindLayout(const KindLayout &) = delete;
    KindLayout &operator=(const KindLayout &) = delete;

    // One plain item; ItemKind stays as it is.
    KindLayout &AddPlainItem(int32_t value, bool perBassMode) {
        ParamItem &item = Next();
        item.Value = value;
        item.InUse = -1;
        item.PerBassMode = perBassMode ? -1 : 0;
        ++addr_;
        return *this;
    }

    KindLayout &AddPlainItem(std::initializer_list<int32_t> values, bool perBassMode) {
        for (int32_t v : values) AddPlainItem(v, perBassMode);
        return *this;
    }

    KindLayout &Repeat(int count, int32_t value, bool perBassMode) {
        for (int i = 0; i < count; ++i) AddPlainItem(value, perBassMode);
        return *this;
    }

    // A filter item: its type code or its cut-off as a FreqTable index.
    KindLayout &HighPass(int32_t value, bool perBassMode) {
        Next().ItemKind = kItemHighPass;
        return AddPlainItem(value, perBassMode);
    }

    KindLayout &LowPass(int32_t value, bool perBassMode) {
        Next().ItemKind = kItemLowPass;
        return AddPlainItem(value, perBassMode);
    }

    // One flat peaking band per frequency of the selected band list.
    KindLayout &AddBandItems(int selector, bool perBassMode) {
        const auto list = ValueTables::BandList(selector);
        if (list.empty()) throw std::invalid_argument("unknown band list");
        for (float hz : list) {
            ParamItem &item = Next();
            item.ItemKind = kItemBand;
            item.Value = 0;
            item.QType = 0;
            item.Freq = FreqIndexOf(hz);
            item.Gain = kFlatGain;
            item.Q = ValueTables::QIndexOf(kDefaultQ);
            item.SQ = ValueTables::QIndexOf(kDefaultShelfSlope);
            item.InUse = -1;
            item.EQdisabled = 0;
            item.PerBassMode = perBassMode ? -1 : 0;
            ++addr_;
        }
        return *this;
    }

private:
    ParamItem &Next() {
        if (addr_ >= (kind_ + 1) * kMenuAddrsPerKind || addr_ >= kAddrCount)
            throw std::out_of_range("default layout overflows its menu kind");
        return table_[slot_][addr_];
    }

    ParamTable &table_;
    DefaultImage &image_;
    int slot_;
    int kind_;
    int addr_;
};

// Main and auxiliary outputs differ only in their number of bands.
void LayOutSideOutput(DefaultImage &m, int s, int kind, int bandSelector) {
    KindLayout(m, s, kind)
        .Repeat(4, 100, kPerBass)
        .Repeat(2, 80, kShared)
        .HighPass(2, kPerBass)
        .HighPass(FreqIndexOf(19.7f), kPerBass)
        .AddBandItems(bandSelector, kPerBass)
        .AddPlainItem({140, 40, 90, 36, 0, 0}, kShared)
        .AddPlainItem(100, kPerBass);
}

void LayOutBassModeKinds(DefaultImage &m, int s) {
    using namespace ValueTables;
    ParamTable &t = m.table;

    {
        KindLayout music(m, s, 0);
        music.AddBandItems(kBands15, kPerBass);
        // The curve always goes to slot 0, whichever slot this pass fills.
        for (const MusicCurvePoint &p : kMusicCurve) t[0][p.band].Gain = p.gain;
        music.HighPass(FreqIndexOf(10.0f), kPerBass)
            .LowPass(FreqIndexOf(20220.0f), kPerBass)
            .AddPlainItem({0, 40, 90, 36, 20, 60, 1}, kShared);
    }
    KindLayout(m, s, 1)
        .HighPass(FreqIndexOf(80.0f), kShared)
        .AddBandItems(kBands15, kShared)
        .AddPlainItem({0, 40, 90, 36, 100}, kShared)
        .AddPlainItem({20, 60}, kShared);
    KindLayout(m, s, 2)
        .HighPass(FreqIndexOf(80.0f), kShared)
        .AddBandItems(kBands15, kShared)
        .AddPlainItem({0, 40, 90, 36, 100}, kShared);
    KindLayout(m, s, 3)
        .AddPlainItem({0, 220, 60, FreqIndexOf(8000.0f), 0, 65}, kShared)
        .HighPass(FreqIndexOf(120.0f), kShared)
        .LowPass(FreqIndexOf(10000.0f), kShared)
        .AddBandItems(kBands5Effect, kShared)
        .HighPass(FreqIndexOf(80.0f), kShared)
        .LowPass(FreqIndexOf(12000.0f), kShared)
        .AddPlainItem({FreqIndexOf(10000.0f), 20, 0, FreqIndexOf(15000.0f), 0, 500,
                       FreqIndexOf(8000.0f), 50, 70, 40, 60},
                      kShared)
        .AddBandItems(kBands5Effect, kShared)
        .AddBandItems(kBands5Effect, kShared)
        .Repeat(6, 100, kShared)
        .AddPlainItem({0, 20, 60}, kShared);
    LayOutSideOutput(m, s, 4, kBands10);
    LayOutSideOutput(m, s, 5, kBands7);
    KindLayout(m, s, 6)
        .Repeat(4, 100, kPerBass)
        .AddPlainItem(80, kShared)
        .HighPass(2, kPerBass)
        .HighPass(FreqIndexOf(19.7f), kPerBass)
        .AddBandItems(kBands7, kPerBass)
        .AddPlainItem({140, 40, 90, 36, 0}, kShared)
        .AddPlainItem(100, kPerBass)
        .LowPass(2, kPerBass)
        .LowPass(FreqIndexOf(20220.0f), kPerBass);
    KindLayout(m, s, 7)
        .Repeat(3, 100, kPerBass)
        .AddPlainItem(30, kShared)
        .Repeat(3, 0, kShared)
        .HighPass(0, kPerBass)
        .HighPass(FreqIndexOf(19.7f), kPerBass)
        .LowPass(0, kPerBass)
        .LowPass(FreqIndexOf(320.0f), kPerBass)
        .AddBandItems(kBands5Sub, kPerBass)
        .AddPlainItem({140, 40, 90, 36, 0}, kShared)
        .Repeat(5, 1, kShared);
}

void LayOutGlobalKinds(DefaultImage &m) {
    for (int kind : {8, 9})
        KindLayout(m, 0, kind).Repeat(7, 100, kShared).AddPlainItem({80, 0}, kShared);
    KindLayout(m, 0, 10)
        .AddPlainItem({20, 23, 32, 1, 0, 20, 33, 30, 80, 80, 80, 0, 2, 2}, kShared)
        .Repeat(22, 0, kShared)
        .AddPlainItem({2, 1, 5, 0, 0}, kShared);
}

} // namespace

void ParamModel::BuildDefaults() {
    for (auto &slot : *store_) slot.fill(ParamItem{});
    menuStart_.fill(0);
    menuEnd_.fill(0);
    DefaultImage image{*store_, menuStart_, menuEnd_};
    // Per-bass-mode kinds get the same layout in the singing, dancing and
    // default slots; global kinds live in slot 0 only.
    for (int s = 0; s < kSlotCount; ++s) LayOutBassModeKinds(image, s);
    LayOutGlobalKinds(image);
    (*buffer_)[0] = (*store_)[0];
    (*buffer_)[1] = (*store_)[1];
    NotifyItems(ParamTableId::Store, 0, kAddrCount - 1);
    NotifyItems(ParamTableId::Buffer, 0, kAddrCount - 1);
}
