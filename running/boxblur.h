// Repeated moving-average smoothing of every column, with zeros outside it.
#ifndef RUNNING_BOXBLUR_H
#define RUNNING_BOXBLUR_H

#include <stdint.h>

#include "../simd/dispatch.h"
#include "mex.h"

// Smooths each column of the m x k column-major x by p passes of a trailing
// mean of width w, with zeros before and after the column.  With
// E = p*(w-1) and L = m + w + E, a and b are the work buffers of k*L doubles
// each, zero on entry.  y receives (m + E) x k values, or with trim the m x k
// rows that start E/2 (rounded down) rows in.  Requires m >= 2, w >= 1,
// p >= 1 and k*L within the signed 32-bit range.
// boxblur_on(path, ...) runs a chosen code path (simd/dispatch.h).
typedef void boxblur_kernel(const double *x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim,
                            double *y, double *a, double *b);
SIMD_DECLARE_ENTRIES(boxblur, (const double *x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim,
                              double *y, double *a, double *b));

// Every step of the module's mexFunction, around its one call of kernel:
// boxblur in the module, the literal loop in the timing builds.
void boxblur_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], boxblur_kernel *kernel);

#endif
