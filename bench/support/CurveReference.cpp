// Built with -O3 -ffast-math -fopenmp-simd, so the loops below become vector
// code calling the C library's vector logf; one clone per instruction set.
#include "CurveReference.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TAV_REFERENCE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TAV_REFERENCE_CLONES
#endif

namespace {

// |H(w)|^2 of b0 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2, written in
// phi = sin^2(w/2), is (p2 - p1 phi + p3 phi^2) / (q2 - q1 phi + q3 phi^2).
TAV_REFERENCE_CLONES
void Row(const ReferenceSection &s, const float *phi, const float *phi2, float *row, int n) {
    const float p1 = 4 * (s.b0 * s.b1 + 4 * s.b0 * s.b2 + s.b1 * s.b2);
    const float p2 = (s.b0 + s.b1 + s.b2) * (s.b0 + s.b1 + s.b2);
    const float p3 = 16 * s.b0 * s.b2;
    const float q1 = 4 * (s.a1 + 4 * s.a2 + s.a1 * s.a2);
    const float q2 = (1 + s.a1 + s.a2) * (1 + s.a1 + s.a2);
    const float q3 = 16 * s.a2;
    const float scale = s.count * 10 / std::log(10.0f);
    for (int i = 0; i < n; ++i) {
        const float num = p2 - p1 * phi[i] + p3 * phi2[i];
        const float den = q2 - q1 * phi[i] + q3 * phi2[i];
        row[i] = scale * std::log(num / den);
    }
}

TAV_REFERENCE_CLONES
void Sum(const float *rows, int sectionCount, float *total, int n) {
    for (int i = 0; i < n; ++i) total[i] = 0;
    for (int k = 0; k < sectionCount; ++k)
        for (int i = 0; i < n; ++i) total[i] += rows[k * n + i];
}

} // namespace

void ReferencePage(const ReferenceSection *sections, int sectionCount, const float *phi,
                   const float *phi2, float *rows, float *total, int n) {
    for (int k = 0; k < sectionCount; ++k) Row(sections[k], phi, phi2, rows + k * n, n);
    Sum(rows, sectionCount, total, n);
}

void ReferenceDrag(const ReferenceSection &section, int point, int sectionCount, const float *phi,
                   const float *phi2, float *rows, float *total, int n) {
    Row(section, phi, phi2, rows + point * n, n);
    Sum(rows, sectionCount, total, n);
}
