/*
 * Tests ParamDiff, which compares two parameter tables and groups their differences into pages by
 * kind. Each entry gives the address, the slot shown, the display name and labelled A and B
 * values; Count totals the entries, and Text renders page-name lines, the differences and a
 * closing total line. Both tables start as copies of one default store, and each case edits b or a
 * fresh copy of a, so every reported difference comes from that edit. Between takes an optional
 * filter: kBothSlots, or one bass-mode slot number. With no filter, both slots 0 and 1 are
 * compared.
 */
#include "model/ParamDiff.h"
#include "model/ParamDisplay.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Matches the ItemKind that the default store gives every band.
constexpr int kBand = 1;

// Two copies of the default store, b edited by hand.
class ParamDiffTest : public ::testing::Test {
protected:
    // The model is only needed for its default store; both tables are independent copies and
    // outlive it.
    ParamDiffTest() {
        auto model = std::make_unique<ParamModel>();
        model->BuildDefaults();
        a = std::make_unique<ParamTable>(model->ParamStore());
        b = std::make_unique<ParamTable>(model->ParamStore());
    }

    // The first address in use that satisfies `fits`.
    int Find(const std::function<bool(int addr, const ParamItem &)> &fits) const {
        // Scans slot 0 of a in address order. On no match it records a failure and returns 0, so
        // the case carries on with a wrong address instead of stopping.
        for (int addr = 0; addr < kAddrCount; ++addr)
            if ((*a)[0][addr].InUse != 0 && fits(addr, (*a)[0][addr])) return addr;
        ADD_FAILURE() << "no such address";
        return 0;
    }
    int PerBassModeBand() const {
        // PerBassMode is -1 on such bands, so any nonzero value qualifies.
        return Find([](int, const ParamItem &i) { return i.ItemKind == kBand && i.PerBassMode; });
    }
    int SliderAddr(bool global) const {
        // A shared, non-band slider on the chosen side of kGlobalAddr. Being shared, an edit to it
        // must be made in both slots 0 and 1, or the two slots differ.
        return Find([&](int addr, const ParamItem &i) {
            return (addr >= kGlobalAddr) == global && i.ItemKind != kBand && !i.PerBassMode &&
                   ParamDisplay::Of(addr).control == ParamDisplay::Control::Slider;
        });
    }

    std::unique_ptr<ParamTable> a, b;
};

TEST_F(ParamDiffTest, EqualTablesHaveNoDifferences) {
    (*b)[2][PerBassModeBand()].Gain += 30; // the defaults slot is never compared
    const auto pages = ParamDiff::Between(*a, *b);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(ParamDiff::Count(pages), 0);
    // The fixed text for no differences, with no page lines and no total.
    EXPECT_EQ(ParamDiff::Text(pages), QStringLiteral("两者相同\n"));
}

// Each case edits b and names the slot filter, the expected slot shown and
// the words of the one difference.
TEST_F(ParamDiffTest, OneChangeIsReportedWithPageNameAndBothValues) {
    const int band = PerBassModeBand();
    const int shared = SliderAddr(false);
    const int global = SliderAddr(true);
    // shownSlot is -1 where a difference is reported once for the address rather than per slot
    // (shared and global items). expectedPart is a substring of Text.
    struct Case {
        const char *what;
        std::function<void(ParamTable &)> edit;
        int filter;
        int count;
        int addr;
        int shownSlot;
        QString expectedPart;
    };
    // All edits add 30 raw units (+3 dB) to the same base gain, so each case changes exactly one
    // field.
    const int gain = (*a)[0][band].Gain;
    // With filter 0 only slot 0 is compared, so a change made in slot 1 yields a count of 0. The
    // global address is still reported under filter 1, because global items are kept only in slot
    // 0.
    const Case cases[] = {
        {"band gain, singing", [&](ParamTable &t) { t[0][band].Gain = gain + 30; },
         ParamDiff::kBothSlots, 1, band, 0, QStringLiteral("增益  A: ")},
        {"band gain, dancing", [&](ParamTable &t) { t[1][band].Gain = gain + 30; },
         ParamDiff::kBothSlots, 1, band, 1, QStringLiteral("（劲舞）  增益")},
        {"dancing change, singing asked", [&](ParamTable &t) { t[1][band].Gain = gain + 30; }, 0,
         0, band, 0, {}},
        {"dancing change, dancing asked", [&](ParamTable &t) { t[1][band].Gain = gain + 30; }, 1,
         1, band, 1, QStringLiteral("（劲舞）")},
        {"band switched off", [&](ParamTable &t) { t[0][band].EQdisabled = -1; },
         ParamDiff::kBothSlots, 1, band, 0, QStringLiteral("开启  A: 开  B: 关")},
        {"shared value, mirrored", [&](ParamTable &t) { t[0][shared].Value = t[1][shared].Value = 3; },
         ParamDiff::kBothSlots, 1, shared, -1, ParamDisplay::Of(shared).name},
        {"global value", [&](ParamTable &t) { ++t[0][global].Value; }, 1, 1, global, -1,
         ParamDisplay::Of(global).name},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case keeps edits from one case out of the next.
        auto edited = std::make_unique<ParamTable>(*a);
        c.edit(*edited);
        const auto pages = ParamDiff::Between(*a, *edited, c.filter);
        // Asserting here ends the case before pages[0] is indexed when the count is wrong, and
        // prints the full report.
        ASSERT_EQ(ParamDiff::Count(pages), c.count) << ParamDiff::Text(pages).toStdString();
        if (c.count == 0) continue;
        ASSERT_EQ(pages.size(), 1u);
        // A page's kind is its address divided by kMenuAddrsPerKind.
        EXPECT_EQ(pages[0].kind, c.addr / kMenuAddrsPerKind);
        const ParamDifference &d = pages[0].params[0];
        EXPECT_EQ(d.addr, c.addr);
        EXPECT_EQ(d.slot, c.shownSlot);
        EXPECT_EQ(d.name, ParamDisplay::Of(c.addr).name);
        const QString text = ParamDiff::Text(pages);
        // The report opens with the page-name line and ends with the total line.
        EXPECT_TRUE(text.startsWith(pages[0].pageName + '\n')) << text.toStdString();
        EXPECT_TRUE(text.contains(c.expectedPart)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("共 %1 处不同\n").arg(c.count)));
    }
}

// Gain is stored as 250 plus 10 per dB, so 220 shows as -3.0 dB and 270 as 2.0 dB.
TEST_F(ParamDiffTest, BandValuesAreShownInDisplayUnits) {
    const int band = PerBassModeBand();
    (*a)[0][band].Gain = 220; // -3.0 dB
    (*b)[0][band].Gain = 270; // +2.0 dB
    const auto pages = ParamDiff::Between(*a, *b, 0);
    ASSERT_EQ(ParamDiff::Count(pages), 1);
    const ParamDifference &d = pages[0].params[0];
    ASSERT_EQ(d.changes.size(), 1u);
    EXPECT_EQ(d.changes[0].label, QStringLiteral("增益"));
    EXPECT_EQ(d.changes[0].a, QStringLiteral("-3.0 dB"));
    EXPECT_EQ(d.changes[0].b, QStringLiteral("2.0 dB"));
}

// A value the speaker runs differently but the console shows alike still
// counts, with the raw numbers.
TEST_F(ParamDiffTest, DifferencesHiddenByTheDisplayShowRawValues) {
    // The raw field that differs is named with both numbers under a raw-value label, since the
    // drawn values would match.
    const int band = PerBassModeBand();
    (*a)[0][band].QType = 1;
    (*b)[0][band].QType = 3; // both drawn as a low shelf
    const auto pages = ParamDiff::Between(*a, *b, 0);
    ASSERT_EQ(ParamDiff::Count(pages), 1);
    const ValueChange &c = pages[0].params[0].changes.at(0);
    EXPECT_EQ(c.label, QStringLiteral("原始值"));
    EXPECT_TRUE(c.a.contains("QType 1"));
    EXPECT_TRUE(c.b.contains("QType 3"));
}

// One global slider change plus the same band change in both bass-mode slots gives a band page and
// a global page.
TEST_F(ParamDiffTest, PagesComeInKindOrderWithTheirParameters) {
    const int band = PerBassModeBand();
    const int global = SliderAddr(true);
    ++(*b)[0][global].Value;
    (*b)[0][band].Gain += 10;
    (*b)[1][band].Gain += 10;
    const auto pages = ParamDiff::Between(*a, *b);
    ASSERT_EQ(pages.size(), 2u);
    // The band's kind sorts first; inside a page, slot 0 comes before slot 1. Count adds entries
    // across pages: 2 + 1 = 3.
    EXPECT_LT(pages[0].kind, pages[1].kind);
    ASSERT_EQ(pages[0].params.size(), 2u);
    EXPECT_EQ(pages[0].params[0].slot, 0);
    EXPECT_EQ(pages[0].params[1].slot, 1);
    EXPECT_EQ(ParamDiff::Count(pages), 3);
    EXPECT_TRUE(ParamDiff::Between(*a, *b, 2).empty()); // no such bass mode
}

} // namespace
