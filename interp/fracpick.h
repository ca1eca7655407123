// Linear interpolation of a column at fractional 0-based positions.
#ifndef INTERP_FRACPICK_H
#define INTERP_FRACPICK_H

#include <stdint.h>

#include "../simd/dispatch.h"
#include "mex.h"

// Replaces each of the k positions in idx by the value at that position of
// the piecewise-linear curve through the m samples of x (sample i at
// position i), continuing the first segment before position 0 and the last
// one from position m-1 on.  m is at least 2; x is only read.
// fracpick_on(path, ...) runs a chosen code path (simd/dispatch.h).
typedef void fracpick_kernel(const double *x, int32_t m, double *idx, int32_t k);
SIMD_DECLARE_ENTRIES(fracpick, (const double *x, int32_t m, double *idx, int32_t k));

// Every step of the module's mexFunction, around its one call of kernel:
// fracpick in the module, the literal loop in the timing builds.
void fracpick_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], fracpick_kernel *kernel);

#endif
