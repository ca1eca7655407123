// The column search shared by troughpick and troughpick2: the bottom of the
// first dip below a threshold within a row range.
#ifndef PICKING_DIP_SCAN_H
#define PICKING_DIP_SCAN_H

#include <stdint.h>

#include "../simd/vectors.h"

// The 0-based row of the lowest value met while walking rows lo .. hi-1 of
// column (row 0 at column[0]).  Each row that is below threshold and not above
// the running minimum pulls the end of the walk to min(hi, floor(1.5*row)).
// Reads only rows lo .. hi-1, and none when lo >= hi (the result is then lo).
int32_t dip_scan(const double *column, int32_t lo, int32_t hi, double threshold);

// One row of the walk: v is still the minimum of the rows before j, so an
// equal value cuts too.  For j >= 0, floor(1.5*j) = j + floor(j/2); it
// leaves the 32-bit range once j passes 2^31/1.5, so it is formed in 64
// bits and then clamped to hi.
ALWAYS_INLINE void dip_row(double x, int32_t j, int32_t hi, double threshold, double &v, int32_t &r,
                           int32_t &e) {
  if (threshold > x && x <= v) {
    const int64_t cut = (int64_t)j + j / 2;
    e = cut < hi ? (int32_t)cut : hi;
  }
  if (x < v) {
    v = x;
    r = j;
  }
}

// dip_scan's one body, which the modules' loops over columns take inline.
// A row above the running minimum, or NaN, changes nothing: the cut needs a
// value at or below the minimum, and so does a new minimum.  So the walk
// tests four rows at once against the minimum and steps over them when none
// is at or below it, which after the bottom of a dip is most rows; four rows
// with one that is go one at a time as the literal walk takes them.
// Two-lane vectors, which every CPU the modules run on has.
ALWAYS_INLINE int32_t dip_walk(const double *column, int32_t lo, int32_t hi, double threshold) {
  if (lo >= hi) return lo;
  double v = column[lo];
  // A NaN at row lo stays the minimum, and no value is at or below it.
  if (v != v) return lo;
  int32_t r = lo;
  int32_t e = hi;
  int32_t j = lo;
  // Counts are compared as differences, which cannot pass the 32-bit range
  // near its end.
  while (j < e) {
    if (e - j >= 4) {
      const v2d m = {v, v};
      const auto at_or_below = (vload<v2d>(column + j) <= m) | (vload<v2d>(column + j + 2) <= m);
      if ((at_or_below[0] | at_or_below[1]) == 0) {
        j += 4;
        continue;
      }
    }
    for (int32_t left = 4; left > 0 && j < e; --left, ++j) dip_row(column[j], j, hi, threshold, v, r, e);
  }
  return r;
}

#endif
