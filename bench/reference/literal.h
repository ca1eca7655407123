// The literal scalar loop of every kernel: each operation in its stated
// order, one result at a time.  The tests compare every code path of the
// shipped kernels with these, and the benchmarks time the kernels against
// them.  They share the kernels' signatures.
#ifndef BENCH_REFERENCE_LITERAL_H
#define BENCH_REFERENCE_LITERAL_H

#include <stdint.h>

void literal_lagsquares(const double *x, const double *y, double *r, const double *lags, int32_t n,
                        int32_t mr, int32_t ncols);

#endif
