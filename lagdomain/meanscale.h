// Each column divided by the running mean of its clipped values so far.
#ifndef LAGDOMAIN_MEANSCALE_H
#define LAGDOMAIN_MEANSCALE_H

#include <stdint.h>

#include "../simd/dispatch.h"
#include "mex.h"

// Rewrites every column of the m x ncols column-major x in place: row 0
// becomes 1, row j >= 1 becomes w_j / (S_j / j), where w_j is x[j] when it is
// above 0 and +0 otherwise and S_j = w_1 + ... + w_j; while S_j is 0 the row
// becomes 1.  m is at least 1.
// meanscale_on(path, ...) runs a chosen code path (simd/dispatch.h).
typedef void meanscale_kernel(double *x, int32_t m, int32_t ncols);
SIMD_DECLARE_ENTRIES(meanscale, (double *x, int32_t m, int32_t ncols));

// Every step of the module's mexFunction, around its one call of kernel:
// meanscale in the module, the literal loop in the timing builds.
void meanscale_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], meanscale_kernel *kernel);

#endif
