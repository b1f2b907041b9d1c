/*
 * Holds the scalar reference accumulation and picks, at run time, between the baseline and AVX2
 * vector forms. The vector forms fall back on AccumulateScalarFrom for a block with an undefined
 * log and for leftover columns, passing the last column's dB in and out. Chosen and ChosenSum each
 * settle their choice once, through HasAvx2, which caches its own answer.
 */
#include "curves/SectionKernel.h"

#include "curves/FilterCalc.h"
#include "curves/SectionKernelBody.h"

namespace SectionKernel {

namespace detail {

// Each column's dB comes from FilterCalc::SectionMagnitudeDb, which is handed the previous
// column's value so it can repeat it where the log is undefined. The row gains count times that
// value. Returning the last value lets a later call resume from that column.
double AccumulateScalarFrom(const SectionTerms &t, int count, const float *phi, const float *phi2,
                            float *row, int n, double previous) {
    for (int i = 0; i < n; ++i) {
        previous = FilterCalc::SectionMagnitudeDb(t, phi[i], phi2[i], previous);
        row[i] += static_cast<float>(count * previous);
    }
    return previous;
}

} // namespace detail

void AccumulateScalar(const SectionTerms &t, int count, const float *phi, const float *phi2,
                      float *row, int n) {
    if (count <= 0) return;
    detail::AccumulateScalarFrom(t, count, phi, phi2, row, n, 0.0);
}

// The AVX2 forms need AccumulateAvx2 to be non-null, which holds only when this build compiled
// them with AVX2 and FMA.
bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    // Also false when the system does not save the wide registers.
    static const bool has = AccumulateAvx2 != nullptr && __builtin_cpu_supports("avx2") &&
                            __builtin_cpu_supports("fma");
    return has;
#else
    return false;
#endif
}

// With rowCount 0, total is all zeros.
void SumRowsScalar(const float *rows, int rowCount, long stride, float *total, int n) {
    for (int i = 0; i < n; ++i) total[i] = 0.0f;
    for (int p = 0; p < rowCount; ++p)
        for (int i = 0; i < n; ++i) total[i] += rows[p * stride + i];
}

AccumulateFn Chosen() {
    static const AccumulateFn chosen = HasAvx2() ? AccumulateAvx2 : AccumulateBaseline;
    return chosen;
}

SumRowsFn ChosenSum() {
    static const SumRowsFn chosen = HasAvx2() ? SumRowsAvx2 : SumRowsBaseline;
    return chosen;
}

const char *ChosenName() {
    // Only the baseline pointer is tested, so any other choice reads as "avx2".
    return Chosen() == AccumulateBaseline ? "baseline" : "avx2";
}

} // namespace SectionKernel
