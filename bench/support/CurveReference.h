#pragma once

// A plain reference for the curve benchmarks: the same per-point dB rows and
// their sum as a page recompute, written as simply as the maths goes and
// left to the compiler and the C library's vector log. It shares nothing
// with the project's kernel, so the benchmarks show how far that kernel is
// from what straightforward code reaches on this machine.

// One point's section (a0 = 1) and how many times it is cascaded.
struct ReferenceSection {
    double b0, b1, b2, a1, a2;
    int count;
};

// rows: sectionCount rows of n values, row-major; total: n values.
// phi[i] = sin^2(w_i / 2), phi2[i] = phi[i]^2.
void ReferencePage(const ReferenceSection *sections, int sectionCount, const float *phi,
                   const float *phi2, float *rows, float *total, int n);

// One point's row, then the sum of all rows: a drag step.
void ReferenceDrag(const ReferenceSection &section, int point, int sectionCount, const float *phi,
                   const float *phi2, float *rows, float *total, int n);
