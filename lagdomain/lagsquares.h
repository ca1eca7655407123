// Squared differences between stretches of two signals at a list of lag
// pairs, optionally summed over blocks of n samples.
#ifndef LAGDOMAIN_LAGSQUARES_H
#define LAGDOMAIN_LAGSQUARES_H

#include <stdint.h>

#include "../simd/dispatch.h"
#include "mex.h"

// r[k*mr + j] = sum over t < n of (x[xl + j*n + t] - y[yl + j*n + t])^2 for
// the pair (xl, yl) = (lags[2k], lags[2k+1]) truncated to integers.  For
// n >= 1 the caller guarantees 0 <= xl, 0 <= yl, xl + n*mr <= length of x
// and yl + n*mr <= length of y; for n <= 0 every result is +0 and neither
// signal is read.
// r may share storage with x and y: the results then go pair by pair and row
// by row, each seeing the results before it.  Pair k's lags are read when
// pair k begins, so they must not lie where an earlier pair's results go
// (r over lags exactly, two rows, is safe); the gateway hands over a copy of
// the lags it checked wherever r shares storage with them.
// lagsquares_on(path, ...) runs a chosen code path (simd/dispatch.h).
typedef void lagsquares_kernel(const double *x, const double *y, double *r, const double *lags, int32_t n,
                               int32_t mr, int32_t ncols);
SIMD_DECLARE_ENTRIES(lagsquares, (const double *x, const double *y, double *r, const double *lags, int32_t n,
                                 int32_t mr, int32_t ncols));

// Every step of the module's mexFunction, around its one call of kernel:
// lagsquares in the module, the literal loop in the timing builds.
void lagsquares_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[],
                        lagsquares_kernel *kernel);

#endif
