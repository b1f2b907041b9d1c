#include "curves/FilterCascade.h"
#include "curves/FilterCalc.h"
#include "model/ValueTables.h"

#include <gtest/gtest.h>

namespace {

constexpr auto HP = FilterSide::HighPass;
constexpr auto LP = FilterSide::LowPass;
constexpr auto BW = SectionShape::Butterworth;
constexpr auto BS = SectionShape::Bessel;
constexpr auto NO = SectionShape::None;

struct Case {
    FilterSide side;
    int code;
    int page;
    SectionShape shape;
    int count;
};

} // namespace

TEST(FilterCascade, TypeCodeTables) {
    const Case cases[] = {
        // Five-entry list: high-pass on pages 4 to 7.
        {HP, 0, 4, BW, 4},
        {HP, 1, 5, BW, 2},
        {HP, 2, 6, BW, 1},
        {HP, 3, 7, BS, 2},
        {HP, 4, 4, BS, 1},
        {HP, 5, 7, BW, 2},
        {HP, 6, 4, NO, 0},
        {HP, 99, 7, NO, 0},
        {HP, -1, 5, NO, 0},
        // Five-entry list: low-pass on pages 6 and 7 only.
        {LP, 0, 7, BW, 4},
        {LP, 1, 6, BW, 2},
        {LP, 2, 7, BW, 1},
        {LP, 3, 6, BS, 2},
        {LP, 4, 7, BS, 1},
        {LP, 5, 7, NO, 0},
        {LP, 6, 6, NO, 0},
        // Two-entry list everywhere else: 0 is one section, all else two.
        {HP, 0, 0, BW, 1},
        {HP, 1, 1, BW, 2},
        {HP, 0, 2, BW, 1},
        {HP, 7, 3, BW, 2},
        {LP, 0, 0, BW, 1},
        {LP, 0, 3, BW, 1},
        {LP, 1, 4, BW, 2},
        {LP, 4, 5, BW, 2},
        {LP, 6, 5, BW, 2},
    };
    for (const Case &k : cases) {
        const FilterCascade got = FilterCascades::CascadeFor(k.side, k.code, k.page);
        EXPECT_EQ(got, (FilterCascade{k.shape, k.count}))
            << (k.side == HP ? "HP" : "LP") << " code " << k.code << " page " << k.page;
    }
}

TEST(FilterCascade, SectionsFollowTheSide) {
    // A high-pass section blocks DC, a low-pass one passes it.
    const BiquadCoefs hp = FilterCascades::SectionFor(HP, BW, 1000.0);
    const BiquadCoefs lp = FilterCascades::SectionFor(LP, BS, 1000.0);
    EXPECT_NEAR(hp.B0 + hp.B1 + hp.B2, 0.0, 1e-12);
    EXPECT_NEAR((lp.B0 + lp.B1 + lp.B2) / (1.0 + lp.A1 + lp.A2), 1.0, 1e-9);
}

// What the selector promises is what the plot shows at the cut-off: 3 dB
// down per Butterworth section, so "ButterWorth 12dB", "LinkWitz 24dB" and
// "LinkWitz 48dB" are 3, 6 and 12 dB down there, on either side.
TEST(FilterCascade, ButterworthCascadesAtTheCutOff) {
    const struct {
        FilterSide side;
        int code;
        int page;
        double dB;
    } cases[] = {
        {HP, 2, 4, -3.0}, {HP, 1, 5, -6.0},  {HP, 0, 6, -12.0}, {LP, 2, 7, -3.0},
        {LP, 1, 6, -6.0}, {LP, 0, 7, -12.0}, {HP, 0, 0, -3.0},  {LP, 1, 1, -6.0},
    };
    for (const int index : {74, 205, 313}) { // 80.3 Hz, 1 kHz, 8 kHz
        const double f0 = ValueTables::FreqTable[index];
        const float phi = FilterCalc::PhiOf(f0);
        const float phi2 = phi * phi;
        for (const auto &c : cases) {
            const FilterCascade cascade = FilterCascades::CascadeFor(c.side, c.code, c.page);
            const SectionTerms terms =
                FilterCalc::MakeSectionTerms(FilterCascades::SectionFor(c.side, cascade.Shape, f0));
            float row = 0.0f;
            FilterCalc::AccumulateSection(terms, cascade.Count, &phi, &phi2, &row, 1);
            EXPECT_NEAR(row, c.dB, 0.05) << (c.side == HP ? "HP" : "LP") << " code " << c.code
                                         << " page " << c.page << " at " << f0 << " Hz";
        }
    }
}
