// The least of a stretch of values, many per step.
#ifndef SIMD_LEAST_H
#define SIMD_LEAST_H

#include <stdint.h>

#include "vectors.h"

// A helper of the bodies, quiet as they are (vectors.h says why).
SIMD_PSABI_OFF

// The least of init and the values x[from .. hi-1] by "<", 4*W values per
// step.  A comparison with NaN is false, so a NaN value is never taken; of
// equal values (+0 and -0 among them) which one is kept is not defined, so
// callers that care look for the first one afterwards.
template <typename V>
ALWAYS_INLINE double least_of(const double *x, int32_t from, int32_t hi, double init) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  V a0 = splat<V>(init), a1 = a0, a2 = a0, a3 = a0;
  int32_t j = from;
  for (; j + 4 * W <= hi; j += 4 * W) {
    const V b0 = vload<V>(x + j), b1 = vload<V>(x + j + W), b2 = vload<V>(x + j + 2 * W),
            b3 = vload<V>(x + j + 3 * W);
    a0 = b0 < a0 ? b0 : a0;
    a1 = b1 < a1 ? b1 : a1;
    a2 = b2 < a2 ? b2 : a2;
    a3 = b3 < a3 ? b3 : a3;
  }
  a0 = a1 < a0 ? a1 : a0;
  a2 = a3 < a2 ? a3 : a2;
  a0 = a2 < a0 ? a2 : a0;
  double least = a0[0];
  for (int32_t l = 1; l < W; ++l)
    if (a0[l] < least) least = a0[l];
  for (; j < hi; ++j)
    if (x[j] < least) least = x[j];
  return least;
}

SIMD_PSABI_RESTORE

#endif
