// Per column, the row of the first dip below a threshold raised by each
// column's minimum and carried from column to column.
#ifndef PICKING_TROUGHPICK2_H
#define PICKING_TROUGHPICK2_H

#include <stdint.h>

#include "cpu.h"

// With a working threshold that starts at t and gains, column by column, the
// minimum of rows lo .. hi-1: p[c] = dip_scan of column c of the m x n
// column-major d with the threshold so far, as a double.  lo >= hi gives
// p[c] = lo without reading d.  The caller guarantees 0 <= lo and hi <= m.
void troughpick2(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p);

// The same on a chosen code path (the baseline when this CPU cannot run the
// one asked for); troughpick2 takes the fastest the CPU offers.  Every path
// gives the same results.
void troughpick2_on(simd_path path, const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t,
                    double *p);

#endif
