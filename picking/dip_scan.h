// The column search shared by troughpick and troughpick2: the bottom of the
// first dip below a threshold within a row range.
#ifndef PICKING_DIP_SCAN_H
#define PICKING_DIP_SCAN_H

#include <stdint.h>

// The 0-based row of the lowest value met while walking rows lo .. hi-1 of
// column (row 0 at column[0]).  Each row that is below threshold and not above
// the running minimum pulls the end of the walk to min(hi, floor(1.5*row)).
// Reads only rows lo .. hi-1, and none when lo >= hi (the result is then lo).
int32_t dip_scan(const double *column, int32_t lo, int32_t hi, double threshold);

#endif
