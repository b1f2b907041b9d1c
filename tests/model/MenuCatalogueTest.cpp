/*
 * Checks the menu catalogue: ten kinds of entries, each holding a name and a one-byte menu
 * address, looked up by position, or by full address for the name. Lookups outside the catalogue
 * give 0, an empty name or -1.
 */
#include "model/MenuCatalogue.h"

#include <gtest/gtest.h>

#include <set>

using namespace MenuCatalogue;

// Kinds outside 0..9 have no entries.
TEST(MenuCatalogue, EntryCountsPerKind) {
    const int counts[] = {16, 21, 21, 41, 24, 21, 19, 23, 8, 8};
    for (int kind = 0; kind < 10; ++kind) EXPECT_EQ(EntryCount(kind), counts[kind]) << kind;
    EXPECT_EQ(EntryCount(10), 0);
    EXPECT_EQ(EntryCount(-1), 0);
}

// Two entries of one kind must never name the same address.
TEST(MenuCatalogue, AddressesUniqueWithinKind) {
    for (int kind = 0; kind < kCatalogueKinds; ++kind) {
        std::set<int> seen;
        for (const Entry &e : Entries(kind)) {
            EXPECT_TRUE(seen.insert(e.menuAddr).second) << kind << " " << e.menuAddr;
            EXPECT_GE(e.menuAddr, 0);
            EXPECT_LT(e.menuAddr, 256);
        }
    }
}

// The full address is kind * 256 + menu address, so kind 3 position 15 gives 3 * 256 + 42 = 810.
// Positions do not follow address order: kind 0 position 0 is 15, while position 15 is 14.
TEST(MenuCatalogue, LookupByPosition) {
    const struct {
        int kind;
        int position;
        const char *name;
        int addr;
    } cases[] = {
        {0, 0, "高通滤波器频点", 15},
        {0, 15, "EQ15", 14},
        {1, 0, "话筒音量", 276},
        {2, 0, "话筒音量", 532},
        {1, 1, "高通滤波器", 256},
        {2, 1, "高通滤波器", 512},
        {2, 20, "释放时间", 531},
        {3, 10, "Echo EQ1", 776},
        {3, 15, "混响模式", 810},
        {3, 31, "Rev EQ1", 794},
        {3, 40, "EFF EQ5", 803},
        {4, 23, "右通道延时", 1047},
        {5, 14, "EQ7", 1294},
        {6, 18, "中置通道延时", 1554},
        {7, 3, "控制对象：音乐通道", 1813},
        {7, 22, "超低音通道延时", 1812},
        {8, 7, "录音L通道音量", 2055},
        {9, 7, "录音R通道音量", 2311},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NameAt(c.kind, c.position), QString::fromUtf8(c.name))
            << c.kind << "/" << c.position;
        EXPECT_EQ(AddrAt(c.kind, c.position), c.addr) << c.kind << "/" << c.position;
    }
}

TEST(MenuCatalogue, LookupOutsideCatalogue) {
    EXPECT_TRUE(NameAt(0, 16).isEmpty());
    EXPECT_TRUE(NameAt(0, -1).isEmpty());
    EXPECT_TRUE(NameAt(10, 0).isEmpty());
    EXPECT_TRUE(NameAt(-1, 0).isEmpty());
    EXPECT_EQ(AddrAt(3, 41), -1);
    EXPECT_EQ(AddrAt(10, 0), -1);
}

// Addresses with no entry, such as 16, 533, 2560 or -1, give an empty name.
TEST(MenuCatalogue, NameOfAddr) {
    const struct {
        int addr;
        const char *name; // empty: no entry
    } cases[] = {
        {0, "EQ1"},        {15, "高通滤波器频点"},
        {16, ""},          {276, "话筒音量"},
        {532, "话筒音量"}, {533, ""},
        {810, "混响模式"}, {1813, "控制对象：音乐通道"},
        {1796, ""},        {2311, "录音R通道音量"},
        {2560, ""},        {-1, ""},
        {3000, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(NameOfAddr(c.addr), QString::fromUtf8(c.name)) << c.addr;
}

// Every catalogue address resolves back to its own name.
TEST(MenuCatalogue, PositionAndAddrAgree) {
    // With addresses unique per kind, this shows that name lookup by position and by address agree
    // for every entry.
    for (int kind = 0; kind < kCatalogueKinds; ++kind)
        for (int p = 0; p < EntryCount(kind); ++p)
            EXPECT_EQ(NameOfAddr(AddrAt(kind, p)), NameAt(kind, p)) << kind << "/" << p;
}
