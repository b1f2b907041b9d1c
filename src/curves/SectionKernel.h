#pragma once

#include "curves/SectionTerms.h"

// The per-column work of the curves, in forms chosen by the processor at run
// time.
//
// Accumulate adds count times one section's dB
// response to row[0 .. n-1] for the grid given by phi[i] and phi2[i] =
// phi[i]^2 (see SectionTerms). This is where a page recompute or a drag
// spends its time, so it comes in vector forms chosen by the processor at
// run time; all give the scalar form's result within a few millionths of a
// dB, and exactly 0 dB where numerator and denominator are equal.
//
// Where N or D is not positive (or their ratio leaves the normal float
// range), the log is undefined and the previous column's value is repeated,
// as the scalar form does column by column; on the first column the previous
// value is 0 dB. count <= 0 adds nothing.
//
// SumRows sets total[i] to the sum of rowCount rows (row p starts at
// rows + p * stride), added in row order from 0: bit for bit the scalar
// loop's result in every form.
//
// The arrays are the caller's; the output never overlaps an input.
namespace SectionKernel {

using AccumulateFn = void (*)(const SectionTerms &t, int count, const float *phi,
                              const float *phi2, float *row, int n);

// The reference form: one column at a time, the log in double precision.
void AccumulateScalar(const SectionTerms &t, int count, const float *phi, const float *phi2,
                      float *row, int n);
// Four columns at a time with the instructions every x86-64 has (and the
// compiler's generic vectors elsewhere).
void AccumulateBaseline(const SectionTerms &t, int count, const float *phi, const float *phi2,
                        float *row, int n);
// Eight columns at a time with AVX2 (and FMA in the log); nullptr where the
// build has no such form. Call it only when HasAvx2() holds.
extern const AccumulateFn AccumulateAvx2;

using SumRowsFn = void (*)(const float *rows, int rowCount, long stride, float *total, int n);

void SumRowsScalar(const float *rows, int rowCount, long stride, float *total, int n);
void SumRowsBaseline(const float *rows, int rowCount, long stride, float *total, int n);
extern const SumRowsFn SumRowsAvx2;

// True when the running processor has AVX2 and FMA and the build has the
// AVX2 forms.
bool HasAvx2();
// The fastest forms for this processor, chosen once.
AccumulateFn Chosen();
SumRowsFn ChosenSum();
// "avx2" or "baseline": which forms Chosen() and ChosenSum() are
// (benchmarks print it).
const char *ChosenName();

} // namespace SectionKernel
