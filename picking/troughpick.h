// Per column, the row of the first dip below a fixed threshold.
#ifndef PICKING_TROUGHPICK_H
#define PICKING_TROUGHPICK_H

#include <stdint.h>

#include "dip_gateway.h"

// p[c] = dip_scan of column c of the m x n column-major d over rows
// lo .. hi-1 with threshold t, as a double.  The caller guarantees 0 <= lo
// and hi <= m.  Writes nothing when n <= 0.
void troughpick(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p);

// Every step of the module's mexFunction (those the dip searches share),
// around its one call of kernel: troughpick in the module, the literal loop
// in the timing builds.
void troughpick_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], dip_kernel *kernel);

#endif
