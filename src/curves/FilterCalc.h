#pragma once

#include "curves/BiquadCoefs.h"
#include "curves/SectionTerms.h"

#include <cmath>

// Second-order section math for the response plot (audio EQ cookbook
// shapes). The console redraws what the speaker's processor does from the
// stored indices alone, always at 48 kHz whatever the device runs at.
namespace FilterCalc {

inline constexpr double kCurveSampleRate = 48000.0;

// 2*pi as the curve code has always written it; kept so that curves stay
// identical to the ones users are used to.
inline constexpr double kTwoPi = 6.2831852;

// pi / 48000 with the same short literal, for phi = sin^2(w/2).
inline constexpr double kHalfOmegaPerHz = 0.0000654498;

double OmegaOf(double f, double fs);
double DbToAmplitude(double g);
double ShelfAmplitude(double g);
double BandAlpha(double w0, double q);
double ShelfAlpha(double w0, double a, double s);

// The cookbook sections. f0 and fs in Hz; overallGainDb scales the whole
// section flat (the curves always pass 0); bandGainDb is the boost or cut
// of a peaking band or shelf at f0; q is the peaking Q, s the shelf slope.
BiquadCoefs PeakingCoefs(double f0, double fs, double overallGainDb, double q, double bandGainDb);
BiquadCoefs LowShelfCoefs(double f0, double fs, double overallGainDb, double s, double bandGainDb);
BiquadCoefs HighShelfCoefs(double f0, double fs, double overallGainDb, double s, double bandGainDb);
BiquadCoefs LowPassButterworthCoefs(double f0, double fs, double overallGainDb);
BiquadCoefs LowPassBesselCoefs(double f0, double fs, double overallGainDb);
BiquadCoefs HighPassButterworthCoefs(double f0, double fs, double overallGainDb);
BiquadCoefs HighPassBesselCoefs(double f0, double fs, double overallGainDb);

// The six terms, each rounded to a 32-bit float.
SectionTerms MakeSectionTerms(const BiquadCoefs &c);

// False when a term is infinite or NaN (a degenerate section); such a
// section is drawn flat rather than poisoning the combined curve.
bool TermsAreFinite(const SectionTerms &t);

// phi = sin^2(f * kHalfOmegaPerHz) for a grid frequency f.
float PhiOf(double f);

// The section's gain in dB at one grid point. Where N or D is not a
// positive number (exactly zero, or below zero from rounding) the log is
// undefined, and the value of the previous grid point is repeated instead.
inline double SectionMagnitudeDb(const SectionTerms &t, float phi, float phi2, double previous) {
    const float n = t.P2 - t.P1 * phi + t.P3 * phi2;
    const float d = t.Q2 - t.Q1 * phi + t.Q3 * phi2;
    if (!(n > 0.0f && d > 0.0f)) return previous;
    // 10*ln(N)/ln10 - 10*ln(D)/ln10 folded into one logarithm.
    constexpr double kDbPerNeper = 10.0 / 2.302585092994049898;
    return kDbPerNeper * std::log(static_cast<double>(n) / static_cast<double>(d));
}

// Adds count times the section's response to row[0 .. n-1]; a cascade of
// identical sections is the single section's dB times the count. Runs the
// fastest form of SectionKernel for this processor: SectionMagnitudeDb per
// column within a few millionths of a dB, with the same repeat of the
// previous column where the log is undefined.
void AccumulateSection(const SectionTerms &t, int count, const float *phi, const float *phi2,
                       float *row, int n);

} // namespace FilterCalc
