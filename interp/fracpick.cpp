// fracpick(X, IDX): each 0-based position in IDX replaced in place by the
// linear interpolation of the column X there, extrapolated past both ends.
#include "fracpick.h"

#include <math.h>

#include "gateway.h"

void fracpick(const double *x, int32_t m, double *idx, int32_t k) {
  for (int32_t i = 0; i < k; ++i) {
    const double p = idx[i];
    // NaN, the infinities and floors beyond 32 bits give INT32_MIN and so
    // take the first segment's line, which no index of x depends on.
    const int32_t seg = to_int32(floor(p));
    if (seg < 0) {
      idx[i] = x[0] + (x[1] - x[0]) * p;
    } else if (seg <= m - 2) {
      idx[i] = x[seg] + (x[seg + 1] - x[seg]) * (p - (double)seg);
    } else {
      // (p - m) + 1 in two roundings, not p - (m - 1).
      idx[i] = x[m - 1] + ((p - (double)m) + 1.0) * (x[m - 1] - x[m - 2]);
    }
  }
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 2) mexErrMsgTxt("FRACPICK takes 2 input arguments");
  const mxArray *X = prhs[0], *IDX = prhs[1];
  if (!is_real_double(X)) mexErrMsgTxt("FRACPICK: X should be doubles");
  if (!is_real_double(IDX)) mexErrMsgTxt("FRACPICK: Y should be doubles");
  if (!fits_int32_elements(X)) mexErrMsgTxt("FRACPICK: X should have fewer than 2^31 elements");
  if (!fits_int32_elements(IDX)) mexErrMsgTxt("FRACPICK: IDX should have fewer than 2^31 elements");
  const int32_t mx = (int32_t)mxGetM(X), nx = (int32_t)mxGetN(X);
  const int32_t mi = (int32_t)mxGetM(IDX), ni = (int32_t)mxGetN(IDX);
  if (ni > 1 || nx > 1) mexErrMsgTxt("FRACPICK: X and IDX should be column vectors");
  // Counted in elements: an X of rows but no columns holds no samples, an
  // IDX of rows but no columns no positions.
  const int32_t m = mx * nx, k = mi * ni;
  if (m < 2) mexErrMsgTxt("FRACPICK: X should have at least two samples");

  const double *x = mxGetPr(X);
  double *idx = mxGetPr(IDX);
  checkin_matrix(IDX);
  checkin_matrix(X);
  fracpick(x, m, idx, k);
  checkout_matrix(X);
  checkout_matrix(IDX);
}
