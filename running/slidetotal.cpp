// slidetotal(X, N): every element of X replaced in place by the sum of the N
// elements of its column that start at it; N may be fractional.
#include "slidetotal.h"

#include <math.h>

#include "gateway.h"

void slidetotal(double *x, int32_t m, int32_t k, double n) {
  const int32_t f = to_int32(floor(n));
  // A window that starts before the column or ends past it has no rows.
  if (f < 1 || f > m) return;
  const double frac = n - (double)f;
  const bool whole = frac == 0.0;
  for (int32_t j = 0; j < k; ++j) {
    double *col = x + j * m;
    double s = 0.0;
    for (int32_t i = 0; i < f - 1; ++i) s = s + col[i];
    for (int32_t i = 0; i <= m - f; ++i) {
      // Rows are rewritten in ascending order and i+f-1 >= i, so row i+f-1
      // still holds its input; row i is read before it is written.
      const double a = col[i];
      const double b = col[i + f - 1];
      s = s + b;
      col[i] = whole ? s : (frac * b) + s;
      // The frac term never enters the carried sum.
      s = s - a;
    }
  }
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 2) mexErrMsgTxt("SLIDETOTAL takes 2 input arguments");
  const mxArray *X = prhs[0], *N = prhs[1];
  if (!is_real_double(X)) mexErrMsgTxt("SLIDETOTAL: X should be doubles");
  if (!is_real_double(N)) mexErrMsgTxt("SLIDETOTAL: N should be doubles");
  if (!fits_int32_elements(X)) mexErrMsgTxt("SLIDETOTAL: X should have fewer than 2^31 elements");
  const int32_t m = (int32_t)mxGetM(X), k = (int32_t)mxGetN(X);
  // Both counts are compared, not their product, which could wrap to 1.
  if (mxGetM(N) != 1 || mxGetN(N) != 1) mexErrMsgTxt("SLIDETOTAL: N should be a scalar");

  double *x = mxGetPr(X);
  const double n = mxGetPr(N)[0];
  // A comparison with NaN is false, so NaN passes here.
  if (ceil(n) > (double)m) mexErrMsgTxt("SLIDETOTAL: X should have at least N rows");
  // Below 1 (0, negatives, -Inf) or NaN the window would start before the
  // column.
  if (!(n >= 1.0)) mexErrMsgTxt("SLIDETOTAL: N should be at least 1");

  checkin_matrix(X);
  slidetotal(x, m, k, n);
  checkout_matrix(X);
}
