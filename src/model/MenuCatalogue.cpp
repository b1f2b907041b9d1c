/*
 * Holds, for each catalogue kind, a table pairing a display name with the parameter's menu address
 * inside that kind, and answers lookups in both directions. Table order is display order and need
 * not follow the addresses: music position 0 is the high-pass frequency at menu address 15. kKinds
 * maps kind numbers to tables, with kinds 1 and 2 sharing the microphone table. AddrAt turns a
 * position into kind * kMenuAddrsPerKind + menuAddr, and NameOfAddr splits an address back and
 * scans that kind's table.
 */
#include "model/MenuCatalogue.h"

#include "model/ParamItem.h"

#include <iterator>

namespace MenuCatalogue {

namespace {

constexpr Entry kMusic[] = {
    {"高通滤波器频点", 15},
    {"EQ1", 0},
    {"EQ2", 1},
    {"EQ3", 2},
    {"EQ4", 3},
    {"EQ5", 4},
    {"EQ6", 5},
    {"EQ7", 6},
    {"EQ8", 7},
    {"EQ9", 8},
    {"EQ10", 9},
    {"EQ11", 10},
    {"EQ12", 11},
    {"EQ13", 12},
    {"EQ14", 13},
    {"EQ15", 14},
};

// Both microphone kinds.
constexpr Entry kMicrophone[] = {
    {"话筒音量", 20}, {"高通滤波器", 0}, {"EQ1", 1},       {"EQ2", 2},       {"EQ3", 3},
    {"EQ4", 4},       {"EQ5", 5},        {"EQ6", 6},       {"EQ7", 7},       {"EQ8", 8},
    {"EQ9", 9},       {"EQ10", 10},      {"EQ11", 11},     {"EQ12", 12},     {"EQ13", 13},
    {"EQ14", 14},     {"EQ15", 15},      {"启动电平", 16}, {"压缩比例", 17}, {"启动时间", 18},
    {"释放时间", 19},
};

// Names in display order; the volume entries and reverb mode at menu addresses 38 ... 42 are
// interleaved with the effect parameters.
constexpr Entry kEffects[] = {
    {"回声效果音量", 38},     {"回声直达音量", 39}, {"回声预延时", 0},        {"回声延时", 1},
    {"回声次数", 2},          {"回声高频阻尼", 3},  {"回声右预延时", 4},      {"回声右延时", 5},
    {"回声低切", 6},          {"回声高切", 7},      {"Echo EQ1", 8},          {"Echo EQ2", 9},
    {"Echo EQ3", 10},         {"Echo EQ4", 11},     {"Echo EQ5", 12},         {"混响模式", 42},
    {"混响效果音量", 40},     {"混响直达音量", 41}, {"混响低切", 13},         {"混响高切", 14},
    {"混响预延时", 16},       {"混响时间", 20},     {"混响高频阻尼", 15},     {"早期反射延时", 17},
    {"早期反射高频阻尼", 18}, {"后期反射延时", 19}, {"后期反射高频阻尼", 21}, {"混响空间", 22},
    {"混响密度", 23},         {"早期反射音量", 24}, {"后期反射音量", 25},     {"Rev EQ1", 26},
    {"Rev EQ2", 27},          {"Rev EQ3", 28},      {"Rev EQ4", 29},          {"Rev EQ5", 30},
    {"EFF EQ1", 31},          {"EFF EQ2", 32},      {"EFF EQ3", 33},          {"EFF EQ4", 34},
    {"EFF EQ5", 35},
};

constexpr Entry kMainOutput[] = {
    {"音乐音量", 0},   {"话筒音量", 1},   {"回声音量", 2},       {"混响音量", 3},
    {"左通道音量", 4}, {"右通道音量", 5}, {"高通滤波器类型", 6}, {"高通滤波器频点", 7},
    {"EQ1", 8},        {"EQ2", 9},        {"EQ3", 10},           {"EQ4", 11},
    {"EQ5", 12},       {"EQ6", 13},       {"EQ7", 14},           {"EQ8", 15},
    {"EQ9", 16},       {"EQ10", 17},      {"启动电平", 18},      {"压缩比例", 19},
    {"启动时间", 20},  {"释放时间", 21},  {"左通道延时", 22},    {"右通道延时", 23},
};

constexpr Entry kAuxOutput[] = {
    {"音乐音量", 0},    {"话筒音量", 1},   {"回声音量", 2},       {"混响音量", 3},
    {"左通道音量", 4},  {"右通道音量", 5}, {"高通滤波器类型", 6}, {"高通滤波器频点", 7},
    {"EQ1", 8},         {"EQ2", 9},        {"EQ3", 10},           {"EQ4", 11},
    {"EQ5", 12},        {"EQ6", 13},       {"EQ7", 14},           {"启动电平", 15},
    {"压缩比例", 16},   {"启动时间", 17},  {"释放时间", 18},      {"左通道延时", 19},
    {"右通道延时", 20},
};

constexpr Entry kCentreOutput[] = {
    {"音乐音量", 0},
    {"话筒音量", 1},
    {"回声音量", 2},
    {"混响音量", 3},
    {"中置通道音量", 4},
    {"高通滤波器类型", 5},
    {"高通滤波器频点", 6},
    {"EQ1", 7},
    {"EQ2", 8},
    {"EQ3", 9},
    {"EQ4", 10},
    {"EQ5", 11},
    {"EQ6", 12},
    {"EQ7", 13},
    {"启动电平", 14},
    {"压缩比例", 15},
    {"启动时间", 16},
    {"释放时间", 17},
    {"中置通道延时", 18},
};

// Menu addresses 2, 4 and 5 have no entry here, so NameOfAddr gives an empty name for them.
constexpr Entry kSubwoofer[] = {
    {"音乐音量", 0},
    {"话筒音量", 1},
    {"超低音音量", 3},
    {"控制对象：音乐通道", 21},
    {"控制对象：主输出通道", 22},
    {"控制对象：辅助通道", 23},
    {"控制对象：中置通道", 24},
    {"控制对象：超低音通道", 25},
    {"超低音相位", 6},
    {"高通滤波器类型", 7},
    {"高通滤波器频点", 8},
    {"低通滤波器类型", 9},
    {"低通滤波器频点", 10},
    {"EQ1", 11},
    {"EQ2", 12},
    {"EQ3", 13},
    {"EQ4", 14},
    {"EQ5", 15},
    {"启动电平", 16},
    {"压缩比例", 17},
    {"启动时间", 18},
    {"释放时间", 19},
    {"超低音通道延时", 20},
};

// The two record tables differ only in their last entry's name.
constexpr Entry kRecordLeft[] = {
    {"音乐音量L", 0}, {"音乐音量R", 1}, {"话筒音量", 2},  {"回声音量L", 3},
    {"回声音量R", 4}, {"混响音量L", 5}, {"混响音量R", 6}, {"录音L通道音量", 7},
};

constexpr Entry kRecordRight[] = {
    {"音乐音量L", 0}, {"音乐音量R", 1}, {"话筒音量", 2},  {"回声音量L", 3},
    {"回声音量R", 4}, {"混响音量L", 5}, {"混响音量R", 6}, {"录音R通道音量", 7},
};

// Indexed directly by kind, so the tables must stay in kind order; kind 10 lies past the array and
// has no catalogue.
constexpr std::span<const Entry> kKinds[kCatalogueKinds] = {
    kMusic,     kMicrophone,   kMicrophone, kEffects,    kMainOutput,
    kAuxOutput, kCentreOutput, kSubwoofer,  kRecordLeft, kRecordRight,
};

} // namespace

std::span<const Entry> Entries(int kind) {
    // Kinds outside 0 ... 9, including 10, yield an empty span, so callers see zero entries
    // instead of reading past kKinds.
    if (kind < 0 || kind >= kCatalogueKinds) return {};
    return kKinds[kind];
}

int EntryCount(int kind) {
    return static_cast<int>(Entries(kind).size());
}

QString NameAt(int kind, int position) {
    const std::span<const Entry> list = Entries(kind);
    // Position counts within the table, not menu addresses; out of range gives an empty name.
    if (position < 0 || position >= static_cast<int>(list.size())) return {};
    return QString::fromUtf8(list[position].name);
}

int AddrAt(int kind, int position) {
    const std::span<const Entry> list = Entries(kind);
    if (position < 0 || position >= static_cast<int>(list.size())) return -1;
    // For kind 4 and position 7, kMainOutput[7] has menu address 7, so the result is 4 *
    // kMenuAddrsPerKind + 7.
    return kind * kMenuAddrsPerKind + list[position].menuAddr;
}

QString NameOfAddr(int addr) {
    if (addr < 0 || addr >= kAddrCount) return {};
    // The quotient of the split gives the kind and the remainder the menu address; a kind-10
    // address or a menu address no entry lists falls through the scan to an empty name.
    const int menuAddr = addr % kMenuAddrsPerKind;
    for (const Entry &e : Entries(addr / kMenuAddrsPerKind))
        if (e.menuAddr == menuAddr) return QString::fromUtf8(e.name);
    return {};
}

} // namespace MenuCatalogue
