// K = lowspot(X, INTERVAL): for each element of the row X, the 1-based index
// of the smallest value inside a window of width INTERVAL(i) around it.
#include "lowspot.h"

#include "gateway.h"

void lowspot(const double *x, const double *interval, double *k, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const int32_t w = to_int32(interval[i]);
    if (w == INT32_MIN) {  // NaN or out of range: an empty window
      k[i] = (double)i + 1;
      continue;
    }
    // The window ends are formed in 64 bits: i plus half of a width near
    // 2^31 leaves the 32-bit range.  A negative width puts stop before
    // start, so its window is empty once clipped as signed numbers.
    const int64_t start = (int64_t)i - w / 2;
    int64_t stop = start + w;
    const int64_t first = start > 0 ? start : 0;
    if (stop > n) stop = n;
    double y = x[i];
    int32_t p = i;
    for (int64_t j = first; j < stop; ++j)
      if (y > x[j]) {
        y = x[j];
        p = (int32_t)j;
      }
    k[i] = (double)p + 1;
  }
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 2) mexErrMsgTxt("LOWSPOT requires two input arguments");
  if (nlhs != 1) mexErrMsgTxt("LOWSPOT requires one output argument");
  const mxArray *X = prhs[0], *INTERVAL = prhs[1];
  if (!is_real_double(X)) mexErrMsgTxt("LOWSPOT: X should be matrix of doubles");
  if (!is_real_double(INTERVAL)) mexErrMsgTxt("LOWSPOT X should be matrix of doubles");
  if (!fits_int32_elements(X) || !fits_int32_elements(INTERVAL))
    mexErrMsgTxt("LOWSPOT: input matrices should have fewer than 2^31 elements");
  if (mxGetN(X) < 2 || mxGetM(X) != 1) mexErrMsgTxt("LOWSPOT X should be row vector");
  if (mxGetM(INTERVAL) != mxGetM(X) || mxGetN(INTERVAL) != mxGetN(X))
    mexErrMsgTxt("LOWSPOT: INTERVAL should be of same size as X");

  const int32_t n = (int32_t)mxGetN(X);
  mxArray *K = mxCreateDoubleMatrix(1, n, mxREAL);
  plhs[0] = K;
  const double *x = mxGetPr(X);
  const double *interval = mxGetPr(INTERVAL);
  double *k = mxGetPr(K);
  checkin_matrix(X);
  checkin_matrix(INTERVAL);
  checkin_matrix(K);
  lowspot(x, interval, k, n);
  checkout_matrix(X);
  checkout_matrix(INTERVAL);
  checkout_matrix(K);
}
