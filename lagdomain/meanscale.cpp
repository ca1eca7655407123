// meanscale(X): every column of X rewritten in place, each element divided by
// the running mean of the column's clipped values up to it.
#include "meanscale.h"

#include "gateway.h"

void meanscale(double *x, int32_t m, int32_t ncols) {
  for (int32_t i = 0; i < ncols; ++i) {
    double *col = x + i * m;
    col[0] = 1.0;
    double s = 0.0;
    for (int32_t j = 1; j < m; ++j) {
      // Only rows before j have been rewritten, so row j still holds its
      // input.  Negative values, zeros and NaN count as +0.
      const double e = col[j];
      const double w = 0.0 < e ? e : 0.0;
      s = s + w;
      if (s > 0.0) {
        // Two divisions in this order: w * j / s rounds differently.
        const double q = s / (double)j;
        col[j] = w / q;
      } else {
        col[j] = 1.0;
      }
    }
  }
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 1) mexErrMsgTxt("CUMSUM_INPLACE takes 1 input argument");
  const mxArray *X = prhs[0];
  if (!is_real_double(X)) mexErrMsgTxt("CUMSUM_INPLACE: X should be doubles");
  // Emptiness is judged on the full-width counts, so a matrix with no rows
  // or no columns is called empty whatever the other count.
  const size_t rows = mxGetM(X), cols = mxGetN(X);
  if (rows == 0 || cols == 0) mexErrMsgTxt("CUMSUM_INPLACE: input matrix is empty");
  if (!fits_int32_elements(X)) mexErrMsgTxt("CUMSUM_INPLACE: X should have fewer than 2^31 elements");
  const int32_t m = (int32_t)rows, ncols = (int32_t)cols;

  double *x = mxGetPr(X);
  checkin_matrix(X);
  meanscale(x, m, ncols);
  checkout_matrix(X);
}
