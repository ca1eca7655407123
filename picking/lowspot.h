// For every element of a row, where the smallest value of a window of its
// own width lies.
#ifndef PICKING_LOWSPOT_H
#define PICKING_LOWSPOT_H

#include <stdint.h>

#include "../simd/dispatch.h"
#include "mex.h"

// k[i] = 1 + the position of the smallest value of x within the window of
// width interval[i] (truncated to an integer) that reaches floor(w/2)
// elements back from i, clipped to 0 .. n-1.  x[i] stays the choice unless
// the window holds a strictly smaller value; a width of 0 or less, or one
// that is NaN or out of range, leaves k[i] = i + 1.  k must not overlap x or
// interval.
// lowspot_on(path, ...) runs a chosen code path (simd/dispatch.h).
typedef void lowspot_kernel(const double *x, const double *interval, double *k, int32_t n);
SIMD_DECLARE_ENTRIES(lowspot, (const double *x, const double *interval, double *k, int32_t n));

// Every step of the module's mexFunction, around its one call of kernel:
// lowspot in the module, the literal loop in the timing builds.
void lowspot_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], lowspot_kernel *kernel);

#endif
