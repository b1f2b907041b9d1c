/*
 * Turns a band's or filter's frequency, gain and Q or slope into a normalised biquad. It reduces
 * that to the six float terms of its squared magnitude as a polynomial in phi, then adds its dB
 * response over the grid. Coefficient and term functions are pure; AccumulateSection calls
 * ClearUpperVectorState and then the kernel that SectionKernel::Chosen returns.
 */
#include "curves/FilterCalc.h"
#include "curves/SectionKernel.h"
#include "curves/VectorState.h"

#include <cmath>

namespace FilterCalc {

double OmegaOf(double f, double fs) {
    // Radians per sample: 1000 Hz at 48000 Hz gives about 0.1309.
    return f * kTwoPi / fs;
}

double DbToAmplitude(double g) {
    return std::pow(10.0, g / 20.0);
}

double ShelfAmplitude(double g) {
    // This is the cookbook A, the square root of the amplitude: 6 dB gives about 1.413.
    return std::pow(10.0, g / 40.0);
}

double BandAlpha(double w0, double q) {
    return std::sin(w0) / (2.0 * q);
}

double ShelfAlpha(double w0, double a, double s) {
    // With slope s 1 the root is sqrt(2) for any A, so alpha is sin w0 / sqrt(2).
    return std::sin(w0) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / s - 1.0) + 2.0);
}

BiquadCoefs PeakingCoefs(double f0, double fs, double overallGainDb, double q, double bandGainDb) {
    const double w0 = OmegaOf(f0, fs);
    const double c = std::cos(w0);
    const double g = DbToAmplitude(overallGainDb);
    const double a = ShelfAmplitude(bandGainDb);
    const double alpha = BandAlpha(w0, q);
    // Band gain 0 makes A 1, and then each B is the matching A times g: a flat section.
    const double a0 = 1.0 + alpha / a;
    BiquadCoefs r;
    r.B0 = g * (1.0 + alpha * a) / a0;
    r.B1 = g * (-2.0 * c) / a0;
    r.B2 = g * (1.0 - alpha * a) / a0;
    r.A1 = -2.0 * c / a0;
    r.A2 = (1.0 - alpha / a) / a0;
    return r;
}

namespace {

// The quantities both shelf shapes share: cos w0, the overall gain factor,
// the cookbook A and r = 2*sqrt(A)*alpha.
struct ShelfParts {
    double c, g, a, rr;
};

ShelfParts MakeShelfParts(double f0, double fs, double overallGainDb, double s, double bandGainDb) {
    const double w0 = OmegaOf(f0, fs);
    const double a = ShelfAmplitude(bandGainDb);
    return {std::cos(w0), DbToAmplitude(overallGainDb), a,
            2.0 * std::sqrt(a) * ShelfAlpha(w0, a, s)};
}

} // namespace

BiquadCoefs LowShelfCoefs(double f0, double fs, double overallGainDb, double s, double bandGainDb) {
    const auto [c, g, a, rr] = MakeShelfParts(f0, fs, overallGainDb, s, bandGainDb);
    // Band gain 0 (A 1) again makes each B the matching A times g, so the shelf is flat.
    const double a0 = (a + 1.0) + (a - 1.0) * c + rr;
    BiquadCoefs r;
    r.B0 = g * a * ((a + 1.0) - (a - 1.0) * c + rr) / a0;
    r.B1 = g * 2.0 * a * ((a - 1.0) - (a + 1.0) * c) / a0;
    r.B2 = g * a * ((a + 1.0) - (a - 1.0) * c - rr) / a0;
    r.A1 = -2.0 * ((a - 1.0) + (a + 1.0) * c) / a0;
    r.A2 = ((a + 1.0) + (a - 1.0) * c - rr) / a0;
    return r;
}

BiquadCoefs HighShelfCoefs(double f0, double fs, double overallGainDb, double s,
                           double bandGainDb) {
    const auto [c, g, a, rr] = MakeShelfParts(f0, fs, overallGainDb, s, bandGainDb);
    // This is the low shelf's a0 with the (A - 1) cos w0 term negated; band gain 0 is again flat.
    const double a0 = (a + 1.0) - (a - 1.0) * c + rr;
    BiquadCoefs r;
    r.B0 = g * a * ((a + 1.0) + (a - 1.0) * c + rr) / a0;
    r.B1 = g * (-2.0 * a) * ((a - 1.0) + (a + 1.0) * c) / a0;
    r.B2 = g * a * ((a + 1.0) + (a - 1.0) * c - rr) / a0;
    r.A1 = 2.0 * ((a - 1.0) - (a + 1.0) * c) / a0;
    r.A2 = ((a + 1.0) - (a - 1.0) * c - rr) / a0;
    return r;
}

namespace {

// k = 2 gives the Butterworth Q of 1/sqrt(2), k = 3 the Bessel Q of 1/sqrt(3).
constexpr double kButterworthK = 2.0;
constexpr double kBesselK = 3.0;

BiquadCoefs PassCoefs(double f0, double fs, double overallGainDb, double k, bool highPass) {
    const double w0 = OmegaOf(f0, fs);
    const double c = std::cos(w0);
    const double g = DbToAmplitude(overallGainDb);
    // This is sin w0 / (2Q) with Q = 1/sqrt(k): k 2 gives Q about 0.707, and k 3 about 0.577.
    const double alpha = std::sin(w0) / (2.0 / std::sqrt(k));
    const double a0 = 1.0 + alpha;
    BiquadCoefs r;
    if (highPass) {
        r.B0 = g * (1.0 + c) / 2.0 / a0;
        r.B1 = -g * (1.0 + c) / a0;
    } else {
        r.B0 = g * (1.0 - c) / 2.0 / a0;
        r.B1 = g * (1.0 - c) / a0;
    }
    // B2 equals B0 and B1 is twice B0 in size, negative for high-pass, so the numerator vanishes
    // at DC for high-pass and at fs/2 for low-pass.
    r.B2 = r.B0;
    r.A1 = -2.0 * c / a0;
    r.A2 = (1.0 - alpha) / a0;
    return r;
}

} // namespace

// The four pass shapes differ only in k and in direction.
BiquadCoefs LowPassButterworthCoefs(double f0, double fs, double overallGainDb) {
    return PassCoefs(f0, fs, overallGainDb, kButterworthK, false);
}

BiquadCoefs LowPassBesselCoefs(double f0, double fs, double overallGainDb) {
    return PassCoefs(f0, fs, overallGainDb, kBesselK, false);
}

BiquadCoefs HighPassButterworthCoefs(double f0, double fs, double overallGainDb) {
    return PassCoefs(f0, fs, overallGainDb, kButterworthK, true);
}

BiquadCoefs HighPassBesselCoefs(double f0, double fs, double overallGainDb) {
    return PassCoefs(f0, fs, overallGainDb, kBesselK, true);
}

SectionTerms MakeSectionTerms(const BiquadCoefs &c) {
    SectionTerms t;
    // From |H|^2 in phi = sin^2(w/2), N = (B0+B1+B2)^2 - P1 phi + P3 phi^2, and D is formed alike
    // from the A's. A flat section (B0 1, the rest 0) gives N = 1 at every column.
    t.P1 = static_cast<float>(4.0 * (c.B0 * c.B1 + 4.0 * c.B0 * c.B2 + c.B1 * c.B2));
    t.P2 = static_cast<float>((c.B0 + c.B1 + c.B2) * (c.B0 + c.B1 + c.B2));
    t.P3 = static_cast<float>(16.0 * c.B0 * c.B2);
    t.Q1 = static_cast<float>(4.0 * (c.A0 * c.A1 + 4.0 * c.A0 * c.A2 + c.A1 * c.A2));
    t.Q2 = static_cast<float>((c.A0 + c.A1 + c.A2) * (c.A0 + c.A1 + c.A2));
    t.Q3 = static_cast<float>(16.0 * c.A0 * c.A2);
    return t;
}

bool TermsAreFinite(const SectionTerms &t) {
    // Large coefficients can become infinite when rounded to float; this catches them along with
    // NaN.
    return std::isfinite(t.P1) && std::isfinite(t.P2) && std::isfinite(t.P3) &&
           std::isfinite(t.Q1) && std::isfinite(t.Q2) && std::isfinite(t.Q3);
}

float PhiOf(double f) {
    // f * pi / 48000 is w/2 at 48 kHz, so 24000 Hz gives phi near 1 and 10 Hz about 4.3e-7.
    const double s = std::sin(f * kHalfOmegaPerHz);
    return static_cast<float>(s * s);
}

void AccumulateSection(const SectionTerms &t, int count, const float *phi, const float *phi2,
                       float *row, int n) {
    // A zero or negative count leaves row untouched and skips the kernel.
    if (count <= 0) return;
    ClearUpperVectorState();
    SectionKernel::Chosen()(t, count, phi, phi2, row, n);
}

} // namespace FilterCalc
