// Each column divided by the running mean of its clipped values so far.
#ifndef LAGDOMAIN_MEANSCALE_H
#define LAGDOMAIN_MEANSCALE_H

#include <stdint.h>

#include "cpu.h"

// Rewrites every column of the m x ncols column-major x in place: row 0
// becomes 1, row j >= 1 becomes w_j / (S_j / j), where w_j is x[j] when it is
// above 0 and +0 otherwise and S_j = w_1 + ... + w_j; while S_j is 0 the row
// becomes 1.  m is at least 1.
void meanscale(double *x, int32_t m, int32_t ncols);

// The same on a chosen code path (the baseline when this CPU cannot run the
// one asked for); meanscale takes the fastest the CPU offers.  Every path
// gives the same bits.
void meanscale_on(simd_path path, double *x, int32_t m, int32_t ncols);

#endif
