// Per column, the row of the first dip below a threshold raised by each
// column's minimum and carried from column to column.
#ifndef PICKING_TROUGHPICK2_H
#define PICKING_TROUGHPICK2_H

#include <stdint.h>

#include "../simd/dispatch.h"
#include "dip_gateway.h"

// With a working threshold that starts at t and gains, column by column, the
// minimum of rows lo .. hi-1: p[c] = dip_scan of column c of the m x n
// column-major d with the threshold so far, as a double.  lo >= hi gives
// p[c] = lo without reading d.  The caller guarantees 0 <= lo and hi <= m.
// troughpick2_on(path, ...) runs a chosen code path (simd/dispatch.h).
SIMD_DECLARE_ENTRIES(troughpick2, (const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t,
                                  double *p));

// Every step of the module's mexFunction (those the dip searches share),
// around its one call of kernel: troughpick2 in the module, the literal loop
// in the timing builds.
void troughpick2_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], dip_kernel *kernel);

#endif
