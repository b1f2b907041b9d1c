#pragma once

// The vector form of SectionKernel, written once over the compiler's generic
// vectors and compiled by one file per instruction set. Everything here has
// internal linkage and nothing from the standard library is pulled in, so a
// copy built for AVX2 can never stand in for the baseline one at link time.
// Only SectionKernelBaseline.cpp and SectionKernelAvx2.cpp include it.
//
// N and D are computed with the same operations in the same order as the
// scalar form (no fused multiply-add: the files are built without
// contraction), so they are bit for bit the scalar form's; only the log
// differs: a float log of the float ratio N/D instead of a double one, which
// moves a value by a few millionths of a dB. A ratio of exactly 1 gives
// exactly 0 dB.

#include "curves/SectionTerms.h"

namespace SectionKernel::detail {

// The scalar form from `previous` on; returns the value of the last column
// (defined in SectionKernel.cpp, built for the baseline).
double AccumulateScalarFrom(const SectionTerms &t, int count, const float *phi, const float *phi2,
                            float *row, int n, double previous);

} // namespace SectionKernel::detail

namespace {

template <int W> struct Lanes;
template <> struct Lanes<4> {
    typedef float F __attribute__((vector_size(16)));
    typedef int I __attribute__((vector_size(16)));
    typedef unsigned U __attribute__((vector_size(16)));
};
template <> struct Lanes<8> {
    typedef float F __attribute__((vector_size(32)));
    typedef int I __attribute__((vector_size(32)));
    typedef unsigned U __attribute__((vector_size(32)));
};

template <int W> struct VectorKernel {
    using F = typename Lanes<W>::F;
    using I = typename Lanes<W>::I;
    using U = typename Lanes<W>::U;

    // Columns handled per block: the block's dB values wait on the stack
    // until the whole block is known to be well defined.
    static constexpr int kBlock = 256;
    static_assert(kBlock % W == 0);

    static constexpr float kDbPerNeper = 4.342944819032518f; // 10 / ln 10

    static F Splat(float s) {
        F v = {};
        return v + s;
    }
    static F Load(const float *p) {
        F v;
        __builtin_memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(float *p, F v) { __builtin_memcpy(p, &v, sizeof v); }

    // a * b + c; fused where the form is built with FMA (only the log uses
    // it: N and D must stay the scalar form's operations).
    static F MulAdd(F a, F b, F c) {
#if defined(__FMA__)
        if constexpr (W == 8) return __builtin_ia32_vfmaddps256(a, b, c);
#endif
        return a * b + c;
    }

    // Natural log of positive normal floats: the mantissa brought to
    // [sqrt(1/2), sqrt(2)) around 1, a degree-8 polynomial in m - 1 (Estrin's
    // scheme, so the chain of dependent steps stays short), and the exponent
    // times ln 2 in two parts; the classic single-precision scheme, about one
    // unit in the last place.
    static F Ln(F x) {
        const F one = Splat(1.0f);
        const I bits = (I)x;
        I e = (bits >> 23) - 126;
        F m = (F)((bits & 0x007fffff) | 0x3f000000); // [0.5, 1)
        const I small = m < Splat(0.707106781186547524f);
        e += small; // -1 where the mantissa doubles
        const F fe = __builtin_convertvector(e, F);
        m = (m - one) + (F)((I)m & small);
        const F z = m * m;
        const F z2 = z * z;
        const F e01 = MulAdd(Splat(-2.4999993993e-1f), m, Splat(3.3333331174e-1f));
        const F e23 = MulAdd(Splat(-1.6668057665e-1f), m, Splat(2.0000714765e-1f));
        const F e45 = MulAdd(Splat(-1.2420140846e-1f), m, Splat(1.4249322787e-1f));
        const F e67 = MulAdd(Splat(-1.1514610310e-1f), m, Splat(1.1676998740e-1f));
        const F e03 = MulAdd(e23, z, e01);
        const F e47 = MulAdd(e67, z, e45);
        const F poly = MulAdd(MulAdd(Splat(7.0376836292e-2f), z2, e47), z2, e03);
        F y = poly * m * z;
        y = MulAdd(fe, Splat(-2.12194440e-4f), y);
        y = MulAdd(z, Splat(-0.5f), y);
        const F r = m + y;
        return MulAdd(fe, Splat(0.693359375f), r);
    }

    static void Accumulate(const SectionTerms &t, int count, const float *phi, const float *phi2,
                           float *row, int n) {
        if (count <= 0) return;
        const F p1 = Splat(t.P1), p2 = Splat(t.P2), p3 = Splat(t.P3);
        const F q1 = Splat(t.Q1), q2 = Splat(t.Q2), q3 = Splat(t.Q3);
        const F scale = Splat(kDbPerNeper), times = Splat(static_cast<float>(count));
        double previous = 0.0;
        float db[kBlock];
        for (int start = 0; start < n; start += kBlock) {
            const int len = n - start < kBlock ? n - start : kBlock;
            const int whole = len - len % W;
            I bad = {};
            for (int i = 0; i < whole; i += W) {
                const F ph = Load(phi + start + i), ph2 = Load(phi2 + start + i);
                const F num = p2 - p1 * ph + p3 * ph2;
                const F den = q2 - q1 * ph + q3 * ph2;
                const F ratio = num / den;
                // A lane is usable when N > 0 and N/D is a positive normal
                // float (which also rules out D <= 0): then the ratio's bits
                // less those of the smallest normal lie in [0, 0x7f000000).
                // Each test leaves a sign bit set where it fails.
                const U off = (U)ratio - 0x00800000u;
                bad |= (I)num | (I)off | (I)(off + 0x01000000u);
                Store(db + i, Ln(ratio) * scale);
            }
            int anyBad = 0;
            for (int k = 0; k < W; ++k) anyBad |= bad[k] < 0;
            if (anyBad) {
                // Rare (a zero of N or D on the grid): this block goes the
                // scalar way, which repeats the previous value there.
                previous = SectionKernel::detail::AccumulateScalarFrom(
                    t, count, phi + start, phi2 + start, row + start, len, previous);
                continue;
            }
            for (int i = 0; i < whole; i += W)
                Store(row + start + i, Load(row + start + i) + times * Load(db + i));
            if (whole > 0) previous = db[whole - 1];
            if (whole < len)
                previous = SectionKernel::detail::AccumulateScalarFrom(
                    t, count, phi + start + whole, phi2 + start + whole, row + start + whole,
                    len - whole, previous);
        }
    }

    // total[i] = ((0 + row 0) + row 1) + ..., the rows stride apart: the
    // scalar order, so the sum is bit for bit the scalar one.
    static void SumRows(const float *rows, int rowCount, long stride, float *total, int n) {
        int i = 0;
        for (; i + W <= n; i += W) {
            F sum = Splat(0.0f);
            for (int p = 0; p < rowCount; ++p) sum += Load(rows + p * stride + i);
            Store(total + i, sum);
        }
        for (; i < n; ++i) {
            float sum = 0.0f;
            for (int p = 0; p < rowCount; ++p) sum += rows[p * stride + i];
            total[i] = sum;
        }
    }
};

} // namespace
