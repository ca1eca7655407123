// Parabolic refinement of the interior local minima of every column.
#ifndef PICKING_VERTEXFIT_H
#define PICKING_VERTEXFIT_H

#include <stdint.h>

#include "../simd/dispatch.h"
#include "mex.h"

// For the m x n column-major x (m >= 3): at each interior row whose value f
// is at or below both neighbours e and g, with a = ((e + g) - 2f) * 0.5
// nonzero and b = (g - e) * 0.5, v = f - b*b / (4a) and s = -b / (2a);
// everywhere else v = x and s = +0.  s may be null when the offsets are not
// wanted; then only v is written.  x must not overlap v or s.
// vertexfit_on(path, ...) runs a chosen code path (simd/dispatch.h).
typedef void vertexfit_kernel(const double *x, double *v, double *s, int32_t m, int32_t n);
SIMD_DECLARE_ENTRIES(vertexfit, (const double *x, double *v, double *s, int32_t m, int32_t n));

// Every step of the module's mexFunction, around its one call of kernel:
// vertexfit in the module, the literal loop in the timing builds.
void vertexfit_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], vertexfit_kernel *kernel);

#endif
