// The AVX2 forms. The build compiles this one file for AVX2 and FMA (without
// contraction into fused multiply-adds); they are only called after the
// processor has been asked, and the file includes nothing whose inline code
// could be shared with the other files.
#include "curves/SectionKernel.h"

#if defined(__AVX2__) && defined(__FMA__)

#include "curves/SectionKernelBody.h"

namespace {

void Accumulate8(const SectionTerms &t, int count, const float *phi, const float *phi2, float *row,
                 int n) {
    VectorKernel<8>::Accumulate(t, count, phi, phi2, row, n);
}

void SumRows8(const float *rows, int rowCount, long stride, float *total, int n) {
    VectorKernel<8>::SumRows(rows, rowCount, stride, total, n);
}

} // namespace

namespace SectionKernel {
const AccumulateFn AccumulateAvx2 = Accumulate8;
const SumRowsFn SumRowsAvx2 = SumRows8;
} // namespace SectionKernel

#else

namespace SectionKernel {
const AccumulateFn AccumulateAvx2 = nullptr;
const SumRowsFn SumRowsAvx2 = nullptr;
} // namespace SectionKernel

#endif
