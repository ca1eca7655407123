/*
 * Wraps the inline walk in an ordinary function that callers can link against.
 */
#include "dip_scan.h"

int32_t dip_scan(const double *column, int32_t lo, int32_t hi, double threshold) {
  return dip_walk(column, lo, hi, threshold);
}
