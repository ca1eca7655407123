#include "dip_scan.h"

int32_t dip_scan(const double *column, int32_t lo, int32_t hi, double threshold) {
  if (lo >= hi) return lo;
  double v = column[lo];
  int32_t r = lo;
  int32_t e = hi;
  for (int32_t j = lo; j < e; ++j) {
    const double x = column[j];
    // v is still the minimum of the rows before j, so an equal value cuts
    // too.  For j >= 0, floor(1.5*j) = j + floor(j/2); it leaves the 32-bit
    // range once j passes 2^31/1.5, so it is formed in 64 bits and then
    // clamped to hi.
    if (threshold > x && x <= v) {
      const int64_t cut = (int64_t)j + j / 2;
      e = cut < hi ? (int32_t)cut : hi;
    }
    if (x < v) {
      v = x;
      r = j;
    }
  }
  return r;
}
