// Sliding-window sums down every column, for whole or fractional windows.
#ifndef RUNNING_SLIDETOTAL_H
#define RUNNING_SLIDETOTAL_H

#include <stdint.h>

#include "mex.h"

// With f = floor(n) and frac = n - f, rewrites rows 0 .. m-f of every column
// of the m x k column-major x in place: row i becomes the running sum of
// x[i] .. x[i+f-1] plus, when frac is not 0, frac * x[i+f-1] once more.  The
// last f-1 rows keep their values.  Requires 1 <= n and ceil(n) <= m; for any
// n whose whole part lies outside 1 .. m, x is left as it is.
typedef void slidetotal_kernel(double *x, int32_t m, int32_t k, double n);
void slidetotal(double *x, int32_t m, int32_t k, double n);

// Every step of the module's mexFunction, around its one call of kernel:
// slidetotal in the module, the literal loop in the timing builds.
void slidetotal_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[],
                        slidetotal_kernel *kernel);

#endif
