// P = troughpick2(D, B, T): as troughpick, with a threshold that starts at T
// and is raised by each column's minimum over the row range, carried on from
// column to column.
#include "troughpick2.h"

#include "dispatch.h"
#include "least.h"
#include "dip_scan.h"
#include "gateway.h"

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
    p[c] = (double)dip_scan(col, lo, hi, threshold);
  }
}

SIMD_ENTRIES(troughpick2, (const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p), (d, m, n, lo, hi, t, p));

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  (void)nlhs;
  if (nrhs != 3) mexErrMsgTxt("TROUGHPICK requires 3 input arguments");
  const mxArray *D = prhs[0], *B = prhs[1], *T = prhs[2];
  if (!is_real_double(D)) mexErrMsgTxt("TROUGHPICK: D should be doubles");
  if (!is_real_double(B)) mexErrMsgTxt("TROUGHPICK: B should be doubles");
  if (!is_real_double(T)) mexErrMsgTxt("TROUGHPICK: T should be double");
  // Also keeps the element counts of B and T below from wrapping around.
  if (!fits_int32_elements(D) || !fits_int32_elements(B) || !fits_int32_elements(T))
    mexErrMsgTxt("TROUGHPICK: input matrices should have fewer than 2^31 elements");

  const int32_t m = (int32_t)mxGetM(D), n = (int32_t)mxGetN(D);
  if (mxGetM(B) * mxGetN(B) != 2) mexErrMsgTxt("TROUGHPICK: B should be a size 2 vector");
  if (mxGetM(T) * mxGetN(T) != 1) mexErrMsgTxt("TROUGHPICK: T should be scalar");

  mxArray *P = mxCreateDoubleMatrix(1, n, mxREAL);
  plhs[0] = P;
  const double *d = mxGetPr(D);
  const double *b = mxGetPr(B);
  const double t = mxGetPr(T)[0];
  double *p = mxGetPr(P);
  checkin_matrix(D);
  checkin_matrix(B);
  checkin_matrix(P);

  // lo >= hi passes: every column then gets lo without being read.
  const int32_t lo = to_int32(b[0]), hi = to_int32(b[1]);
  if (hi > m || lo < 0) {
    mexPrintf("%d %d\n", (int)lo, (int)hi);
    mexErrMsgTxt("TROUGHPICK: bounds are out of bounds");
  }

  troughpick2(d, m, n, lo, hi, t, p);
  checkout_matrix(D);
  checkout_matrix(B);
  checkout_matrix(P);
}
