// Squared differences between stretches of two signals at a list of lag
// pairs, optionally summed over blocks of n samples.
#ifndef LAGDOMAIN_LAGSQUARES_H
#define LAGDOMAIN_LAGSQUARES_H

#include <stdint.h>

#include "dispatch.h"

// r[k*mr + j] = sum over t < n of (x[xl + j*n + t] - y[yl + j*n + t])^2 for
// the pair (xl, yl) = (lags[2k], lags[2k+1]) truncated to integers.  For
// n >= 1 the caller guarantees 0 <= xl, 0 <= yl, xl + n*mr <= length of x
// and yl + n*mr <= length of y; for n <= 0 every result is +0 and neither
// signal is read.
// lagsquares_on(path, ...) runs a chosen code path (simd/dispatch.h).
SIMD_DECLARE_ENTRIES(lagsquares, (const double *x, const double *y, double *r, const double *lags, int32_t n,
                                 int32_t mr, int32_t ncols));

#endif
