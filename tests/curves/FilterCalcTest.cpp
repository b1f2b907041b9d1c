/*
 * Checks the biquad coefficient builders against textbook filter responses. Every magnitude is
 * read through the same PhiOf, MakeSectionTerms and SectionMagnitudeDb or AccumulateSection path
 * that the curve grid uses, so builders and evaluator are tested together. Further cases cover
 * zero gain, shelf slopes inside and beyond the editable range, a vanishing numerator or
 * denominator, and a negative value left by float rounding.
 */
#include "curves/FilterCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace FilterCalc;

namespace {

// Coefficients are built at the grid's own sample rate, so that PhiOf evaluates them at the
// intended frequencies.
constexpr double kFs = kCurveSampleRate;

// Response of one section at frequency f, evaluated the way the curve grid does.
double DbAt(const BiquadCoefs &c, double f) {
    const float phi = PhiOf(f);
    // The last argument is the value returned when no logarithm can be taken; tests at the end of
    // this file pass -7.5 and 2.5 to see it come back.
    return SectionMagnitudeDb(MakeSectionTerms(c), phi, phi * phi, 0.0);
}

struct NamedSection {
    std::string name;
    std::function<BiquadCoefs(double bandGainDb)> build;
};

std::vector<NamedSection> EqShapes() {
    return {
        {"peaking", [](double g) { return PeakingCoefs(1000.0, kFs, 0.0, 0.70, g); }},
        {"low shelf", [](double g) { return LowShelfCoefs(250.0, kFs, 0.0, 0.71, g); }},
        {"high shelf", [](double g) { return HighShelfCoefs(4000.0, kFs, 0.0, 0.71, g); }},
    };
}

} // namespace

TEST(FilterCalc, ZeroGainBandsAreFlatEverywhere) {
    for (const auto &shape : EqShapes()) {
        const BiquadCoefs c = shape.build(0.0);
        // Samples run from below the audio band to near its top, including odd values such as 17
        // Hz. With zero gain, every shape must stay within 1e-9 dB of flat.
        for (double f : {10.0, 17.0, 100.0, 1000.0, 8000.0, 21990.0})
            EXPECT_NEAR(DbAt(c, f), 0.0, 1e-9) << shape.name << " at " << f << " Hz";
    }
}

TEST(FilterCalc, PeakingBandReachesItsGainAtTheCentre) {
    const BiquadCoefs c = PeakingCoefs(1000.0, kFs, 0.0, 0.70, 12.0);
    EXPECT_NEAR(DbAt(c, 1000.0), 12.0, 0.02);
    // The centre is the maximum: a fine sweep peaks within 1 % of 1 kHz.
    double best = -1e9, bestF = 0.0;
    // A 1 Hz sweep gives bestF a 1 Hz resolution, so the 10 Hz tolerance is the 1 % stated above.
    for (double f = 500.0; f <= 2000.0; f += 1.0) {
        const double d = DbAt(c, f);
        if (d > best) best = d, bestF = f;
    }
    EXPECT_NEAR(bestF, 1000.0, 10.0);
    // At Q 0.70 the bell is wide, so 20 Hz still carries a small residue; hence the 0.3 dB
    // tolerance rather than 0.02.
    EXPECT_NEAR(DbAt(c, 20.0), 0.0, 0.3);
    EXPECT_NEAR(DbAt(PeakingCoefs(1000.0, kFs, 0.0, 0.70, -12.0), 1000.0), -12.0, 0.02);
}

TEST(FilterCalc, ShelvesReachFullGainOnTheirSideAndHalfAtTheCorner) {
    const BiquadCoefs low = LowShelfCoefs(250.0, kFs, 0.0, 0.71, 6.0);
    EXPECT_NEAR(DbAt(low, 20.0), 6.0, 0.1);
    // At the corner a shelf gives half its gain in dB, so 6 dB becomes 3 and -6 dB becomes -3.
    EXPECT_NEAR(DbAt(low, 250.0), 3.0, 0.05);
    EXPECT_NEAR(DbAt(low, 10000.0), 0.0, 0.1);

    const BiquadCoefs high = HighShelfCoefs(4000.0, kFs, 0.0, 0.71, -6.0);
    EXPECT_NEAR(DbAt(high, 20.0), 0.0, 0.1);
    EXPECT_NEAR(DbAt(high, 4000.0), -3.0, 0.05);
    EXPECT_NEAR(DbAt(high, 20000.0), -6.0, 0.3);
}

TEST(FilterCalc, PassSectionsAtTheirCutOff) {
    struct Case {
        const char *name;
        BiquadCoefs (*build)(double, double, double);
        double f0;
        // For Butterworth, Q = 1/sqrt(2) gives -3.0103 dB. For Bessel, Q = 1/sqrt(3), about 0.577,
        // gives -4.7712 dB.
        double oneSectionDb; // 20*log10(Q)
        double farPassband;
    };
    const Case cases[] = {
        {"LP Butterworth", LowPassButterworthCoefs, 1000.0, -3.0103, 20.0},
        {"HP Butterworth", HighPassButterworthCoefs, 1000.0, -3.0103, 15000.0},
        {"HP Butterworth low", HighPassButterworthCoefs, 80.3, -3.0103, 5000.0},
        {"LP Bessel", LowPassBesselCoefs, 1000.0, -4.7712, 20.0},
        {"HP Bessel", HighPassBesselCoefs, 320.0, -4.7712, 10000.0},
    };
    for (const Case &k : cases) {
        const BiquadCoefs c = k.build(k.f0, kFs, 0.0);
        const double one = DbAt(c, k.f0);
        EXPECT_NEAR(one, k.oneSectionDb, 0.01) << k.name;
        EXPECT_NEAR(DbAt(c, k.farPassband), 0.0, 0.05) << k.name;
        // Cascades of 2 and 4 identical sections: -6 and -12 dB for Butterworth.
        std::vector<float> phi{PhiOf(k.f0)}, phi2{phi[0] * phi[0]};
        for (int count : {1, 2, 4}) {
            std::vector<float> row{0.0f};
            // The row starts at 0 and receives count copies of the section, so four Butterworth
            // sections give 4 × -3.01 = -12.04 dB.
            AccumulateSection(MakeSectionTerms(c), count, phi.data(), phi2.data(), row.data(), 1);
            EXPECT_NEAR(row[0], count * k.oneSectionDb, 0.02) << k.name << " x" << count;
        }
    }
}

TEST(FilterCalc, OmegaUsesTheShortTwoPiLiteral) {
    // With f equal to fs the result is the two-pi constant itself. It is compared exactly, so any
    // other spelling of two pi would fail.
    EXPECT_EQ(OmegaOf(48000.0, 48000.0), 6.2831852);
    // An amplitude is 10^(dB/20), so 20 dB gives 10. The shelf amplitude is 10^(dB/40), so 40 dB
    // also gives 10.
    EXPECT_DOUBLE_EQ(DbToAmplitude(20.0), 10.0);
    EXPECT_DOUBLE_EQ(ShelfAmplitude(40.0), 10.0);
}

TEST(FilterCalc, ShelfSlopeStaysDefinedWithinTheEditableRange) {
    // Slopes of the shelf range (QTable 0 .. 26) at the gain limits.
    const double slopes[] = {0.40, 0.42, 0.45, 0.47, 0.50, 0.53, 0.56, 0.59, 0.63,
                             0.67, 0.71, 0.75, 0.79, 0.84, 0.89, 0.94, 1.00, 1.06,
                             1.12, 1.19, 1.26, 1.30, 1.40, 1.50, 1.60, 1.70, 1.80};
    for (double s : slopes)
        for (double g : {-12.0, 12.0})
            for (double f : {17.0, 1000.0, 20220.0}) {
                // 27 slopes × 2 gains × 3 frequencies = 162 combinations, each of which must yield
                // a finite positive alpha.
                const double alpha = ShelfAlpha(OmegaOf(f, kFs), ShelfAmplitude(g), s);
                EXPECT_TRUE(std::isfinite(alpha) && alpha > 0.0) << s << " " << g << " " << f;
            }
}

TEST(FilterCalc, SteepShelfOutsideTheRangeIsReportedAsDegenerate) {
    // Slope 128 at +12 dB has no real alpha; the terms say so instead of
    // feeding NaN into the curves.
    EXPECT_FALSE(TermsAreFinite(MakeSectionTerms(LowShelfCoefs(100.0, kFs, 0.0, 128.0, 12.0))));
    // The last slope of the editable range at the same gain stays finite, so the check rejects
    // only genuinely degenerate sections.
    EXPECT_TRUE(TermsAreFinite(MakeSectionTerms(LowShelfCoefs(100.0, kFs, 0.0, 1.8, 12.0))));
}

TEST(FilterCalc, ZeroNumeratorOrDenominatorRepeatsThePreviousPoint) {
    // N = (1 - phi)^2 vanishes at phi = 1; D = 1.
    SectionTerms t;
    // Only P1 to P3 are set; every other term keeps its default. For the first column, N = (1 -
    // 0.5)^2 = 0.25, which is about -6.02 dB.
    t.P1 = 2.0f;
    t.P2 = 1.0f;
    t.P3 = 1.0f;
    const std::vector<float> phi{0.5f, 1.0f, 0.25f};
    std::vector<float> phi2;
    for (float p : phi) phi2.push_back(p * p);
    std::vector<float> row(3, 0.0f);
    AccumulateSection(t, 1, phi.data(), phi2.data(), row.data(), 3);
    EXPECT_NEAR(row[0], 10.0 * std::log10(0.25), 1e-4);
    // At phi = 1 the numerator is zero, so the column copies its left neighbour instead of
    // producing -inf.
    EXPECT_EQ(row[1], row[0]);
    // The column after the zero is computed normally: (1 - 0.25)^2 = 0.5625.
    EXPECT_NEAR(row[2], 10.0 * std::log10(0.5625), 1e-4);

    // A zero on the very first point falls back to 0 dB; so does a zero D.
    std::vector<float> first(3, 0.0f);
    const std::vector<float> phiFirst{1.0f, 1.0f, 0.5f};
    // phiFirst also serves as phi2. Only the first two columns are checked, and there phi and phi
    // squared are both 1.
    AccumulateSection(t, 1, phiFirst.data(), phiFirst.data(), first.data(), 3);
    EXPECT_EQ(first[0], 0.0f);
    EXPECT_EQ(first[1], 0.0f);
    SectionTerms zeroD;
    zeroD.Q2 = 0.0f;
    // Zeroing Q2 makes the denominator vanish, so the fallback -7.5 is returned unchanged.
    EXPECT_EQ(SectionMagnitudeDb(zeroD, 0.3f, 0.09f, -7.5), -7.5);
}

TEST(FilterCalc, RoundingBelowZeroIsTreatedLikeZero) {
    SectionTerms t;
    t.P2 = -1e-12f; // a tiny negative from float rounding has no logarithm
    // The tiny negative would have no real logarithm, so the call returns the fallback 2.5.
    EXPECT_EQ(SectionMagnitudeDb(t, 0.1f, 0.01f, 2.5), 2.5);
}
