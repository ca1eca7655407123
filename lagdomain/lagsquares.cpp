// lagsquares(X, Y, R, LAGS) or lagsquares(X, Y, R, LAGS, N): R rewritten in
// place with the (block-summed) squared differences of X and Y at each lag
// pair.
#include "lagsquares.h"

#include "gateway.h"

void lagsquares(const double *x, const double *y, double *r, const double *lags, int32_t n,
                int32_t mr, int32_t ncols) {
  for (int32_t k = 0; k < ncols; ++k) {
    const int32_t xl = to_int32(lags[2 * k]);
    const int32_t yl = to_int32(lags[2 * k + 1]);
    double *out = r + k * mr;
    if (n == 1) {
      for (int32_t j = 0; j < mr; ++j) {
        double d = x[xl + j] - y[yl + j];
        out[j] = d * d;
      }
      continue;
    }
    for (int32_t j = 0; j < mr; ++j) {
      // Accumulated from +0 in increasing t; n <= 0 adds nothing.
      double s = 0.0;
      for (int32_t t = 0; t < n; ++t) {
        double d = x[xl + j * n + t] - y[yl + j * n + t];
        s = s + d * d;
      }
      out[j] = s;
    }
  }
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 4 && nrhs != 5) mexErrMsgTxt("LAGSQUARES takes 4 or 5 input arguments");
  const mxArray *X = prhs[0], *Y = prhs[1], *R = prhs[2], *LAGS = prhs[3];
  if (!is_real_double(X)) mexErrMsgTxt("LAGSQUARES: X should be doubles");
  if (!is_real_double(Y)) mexErrMsgTxt("LAGSQUARES: Y should be doubles");
  if (!is_real_double(R)) mexErrMsgTxt("LAGSQUARES: R should be doubles");
  // LAGS is read as 2*K doubles, which only a real full double matrix holds.
  if (!is_real_double(LAGS)) mexErrMsgTxt("LAGSQUARES: LAGS should be doubles");
  int32_t n = 1;
  if (nrhs == 5) {
    if (!is_real_double(prhs[4])) mexErrMsgTxt("LAGSQUARES: N should double");
    // Only the first element is used, but there has to be one.
    if (mxGetM(prhs[4]) == 0 || mxGetN(prhs[4]) == 0) mexErrMsgTxt("LAGSQUARES: N should not be empty");
    n = to_int32(mxGetPr(prhs[4])[0]);
  }

  if (!fits_int32_elements(X) || !fits_int32_elements(Y) || !fits_int32_elements(R) ||
      !fits_int32_elements(LAGS))
    mexErrMsgTxt("LAGSQUARES: input matrices should have fewer than 2^31 elements");
  const int32_t mx = (int32_t)mxGetM(X), nx = (int32_t)mxGetN(X);
  const int32_t my = (int32_t)mxGetM(Y), ny = (int32_t)mxGetN(Y);
  const int32_t mr = (int32_t)mxGetM(R), nr = (int32_t)mxGetN(R);
  const int32_t ml = (int32_t)mxGetM(LAGS), nl = (int32_t)mxGetN(LAGS);

  if (ny > 1 || nx > 1) mexErrMsgTxt("LAGSQUARES: X and Y should be column vectors");
  if (nr != nl) mexErrMsgTxt("LAGSQUARES: result and lag matrices should have same number of columns");
  if (ml != 2) mexErrMsgTxt("LAGSQUARES: lags should be a two row matrix");
  if (mx == 0 || nx == 0 || my == 0 || ny == 0 || mr == 0 || nr == 0 || ml == 0 || nl == 0)
    mexErrMsgTxt("LAGSQUARES: one of the input matrices is empty");

  const double *x = mxGetPr(X);
  const double *y = mxGetPr(Y);
  double *r = mxGetPr(R);
  const double *lags = mxGetPr(LAGS);
  checkin_matrix(LAGS);

  int32_t xmax = 0, ymax = 0;
  for (int32_t k = 0; k < nl; ++k) {
    int32_t xl = to_int32(lags[2 * k]);
    int32_t yl = to_int32(lags[2 * k + 1]);
    if (yl < 0 || xl < 0) mexErrMsgTxt("LAGSQUARES: LAGS should be non-negative");
    if (xl > xmax) xmax = xl;
    if (yl > ymax) ymax = yl;
  }

  // The length tests are made in 64 bits so that a large lag plus N*mr
  // cannot wrap around; N*mr itself is printed as a 32-bit value, so a
  // product beyond that range is refused on its own.
  const int64_t nmr = (int64_t)n * mr;
  if (nmr > INT32_MAX) mexErrMsgTxt("LAGSQUARES: mr*N is too large");
  if (my < ymax + nmr) {
    mexPrintf("mr*N: %d, ymax: %d, my: %d\n", (int)nmr, (int)ymax, (int)my);
    mexErrMsgTxt("LAGSQUARES: Y data too short");
  }
  if (mx < xmax + nmr) {
    mexPrintf("mr*N: %d, xmax: %d, mx: %d\n", (int)nmr, (int)xmax, (int)mx);
    mexErrMsgTxt("LAGSQUARES: X data too short");
  }

  const bool shared = y == x;
  checkin_matrix(X);
  if (!shared) checkin_matrix(Y);
  checkin_matrix(R);
  lagsquares(x, y, r, lags, n, mr, nr);
  checkout_matrix(X);
  if (!shared) checkout_matrix(Y);
  checkout_matrix(R);
  checkout_matrix(LAGS);
}
