// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]): every column of X smoothed by
// NPASSES moving averages of width SMOOTH, full length or trimmed to X's rows.
#include "boxblur.h"

#include "gateway.h"

void boxblur(const double *x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim, double *y, double *a,
             double *b) {
  const int32_t e = p * (w - 1);
  const int32_t len = m + w + e;
  // Samples go after a head of w zeros, so every window below sees zeros
  // before the column instead of reading outside its segment.
  for (int32_t j = 0; j < k; ++j)
    for (int32_t i = 0; i < m; ++i) a[j * len + w + i] = x[j * m + i];

  double *src = a, *dst = b;
  const double width = (double)w;
  for (int32_t pass = 1; pass <= p; ++pass) {
    for (int32_t j = 0; j < k; ++j) {
      const double *s_col = src + j * len;
      double *d_col = dst + j * len;
      double s = 0.0;
      // The head is zero, so the carried sum at t is the sum of the w
      // elements that end at t.
      for (int32_t t = w; t < len; ++t) {
        s = s + (s_col[t] - s_col[t - w]);
        d_col[t] = s / width;
      }
    }
    if (pass < p) {
      double *tmp = src;
      src = dst;
      dst = tmp;
    }
  }

  const int32_t rows = trim ? m : m + e;
  const int32_t skip = trim ? e / 2 : 0;
  for (int32_t j = 0; j < k; ++j)
    for (int32_t i = 0; i < rows; ++i) y[j * rows + i] = dst[j * len + w + skip + i];
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 2 || nrhs > 4) mexErrMsgTxt("BOXBLUR takes at least 2 and most 4 input arguments");
  if (nlhs > 1) mexErrMsgTxt("BOXBLUR allows at most 1 output argument");
  const mxArray *X = prhs[0], *SMOOTH = prhs[1];
  const size_t rows = mxGetM(X), cols = mxGetN(X);
  if (!is_real_double(X) || rows < 2) mexErrMsgTxt("BOXBLUR: X should be a column vector or matrix of doubles");
  if (!fits_int32_elements(X)) mexErrMsgTxt("BOXBLUR: X should have fewer than 2^31 elements");
  const int32_t m = (int32_t)rows, k = (int32_t)cols;

  // SMOOTH and NPASSES are read as one double each, which only an array of
  // class double holds; a NaN, infinite or huge value gives no width.
  if (mxGetM(SMOOTH) != 1 || mxGetN(SMOOTH) != 1 || !mxIsDouble(SMOOTH))
    mexErrMsgTxt("BOXBLUR: SMOOTH should be a positive scalar");
  const double smooth = mxGetPr(SMOOTH)[0];
  if (smooth < 1.0 || to_int32(smooth) < 1) mexErrMsgTxt("BOXBLUR: SMOOTH should be a positive scalar");
  const int32_t w = to_int32(smooth);
  int32_t p = 1;
  if (nrhs >= 3) {
    const mxArray *NPASSES = prhs[2];
    if (mxGetM(NPASSES) != 1 || mxGetN(NPASSES) != 1 || !mxIsDouble(NPASSES))
      mexErrMsgTxt("BOXBLUR: NPASSES should be a positive scalar");
    p = to_int32(mxGetPr(NPASSES)[0]);
    if (p < 1) mexErrMsgTxt("BOXBLUR: NPASSES should be a positive scalar");
  }
  const bool trim = nrhs == 4;

  // Lengths and offsets are 32-bit in the kernel: formed here in 64 bits and
  // refused before anything is created or allocated if one leaves the range.
  // The output's rows, M + E or M, never exceed L; each test runs only once
  // the one before has passed, so k * len cannot overflow either.
  const int64_t e = (int64_t)p * (w - 1);
  const int64_t len = (int64_t)m + w + e;
  if (e > INT32_MAX || len > INT32_MAX || k * len > INT32_MAX)
    mexErrMsgTxt("BOXBLUR: SMOOTH and NPASSES are too large for X");
  const int32_t r = trim ? m : m + (int32_t)e;

  mxArray *Y = mxCreateDoubleMatrix(r, k, mxREAL);
  plhs[0] = Y;
  const double *x = mxGetPr(X);
  double *y = mxGetPr(Y);
  checkin_matrix(X);
  checkin_matrix(Y);
  double *a = (double *)mxCalloc((size_t)(k * len), sizeof(double));
  double *b = (double *)mxCalloc((size_t)(k * len), sizeof(double));
  boxblur(x, m, k, w, p, trim, y, a, b);
  checkout_matrix(X);
  checkout_matrix(Y);
}
