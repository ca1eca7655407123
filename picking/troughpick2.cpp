// P = troughpick2(D, B, T): as troughpick, with a threshold that starts at T
// and is raised by each column's minimum over the row range, carried on from
// column to column.
#include "troughpick2.h"

#include "dip_gateway.h"
#include "dip_scan.h"
#include "../simd/dispatch.h"
#include "gateway.h"
#include "../simd/least.h"

SIMD_BODIES_BEGIN

// The least value of rows lo .. hi-1 by the top-to-bottom rule: it starts
// at row lo and only a strictly smaller value replaces it, so a NaN at row
// lo stays, a NaN further down is passed over, and of equal values the
// first one stays.  Taken many rows per step, the order matters only for
// which zero stays, which a look for the first zero settles.
template <typename V>
ALWAYS_INLINE double column_least(const double *col, int32_t lo, int32_t hi) {
  const double start = col[lo];
  if (start != start) return start;
  const double least = least_of<V>(col, lo + 1, hi, start);
  if (least == 0.0)
    for (int32_t j = lo;; ++j)
      if (col[j] == 0.0) return col[j];
  return least;
}

template <typename V>
ALWAYS_INLINE void troughpick2_body(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t,
                                    double *p) {
  double threshold = t;
  for (int32_t c = 0; c < n; ++c) {
    if (lo >= hi) {
      p[c] = (double)lo;
      continue;
    }
    const double *col = d + c * m;
    threshold = threshold + column_least<V>(col, lo, hi);
    p[c] = (double)dip_walk(col, lo, hi, threshold);
  }
}

SIMD_BODIES_END

SIMD_ENTRIES(troughpick2, (const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p), (d, m, n, lo, hi, t, p));

void troughpick2_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], dip_kernel *kernel) {
  dip_gateway(nlhs, plhs, nrhs, prhs, kernel);
}

MEX_MODULE_ENTRY(troughpick2_gateway, troughpick2);
