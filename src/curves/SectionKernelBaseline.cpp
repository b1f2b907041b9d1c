// The vector form for every x86-64 processor (SSE2), and for other
// processors whatever their compiler makes of four-lane vectors.
#include "curves/SectionKernel.h"
#include "curves/SectionKernelBody.h"

namespace SectionKernel {

void AccumulateBaseline(const SectionTerms &t, int count, const float *phi, const float *phi2,
                        float *row, int n) {
    VectorKernel<4>::Accumulate(t, count, phi, phi2, row, n);
}

void SumRowsBaseline(const float *rows, int rowCount, long stride, float *total, int n) {
    VectorKernel<4>::SumRows(rows, rowCount, stride, total, n);
}

} // namespace SectionKernel
