// slidetotal(X, N): every element of X replaced in place by the sum of the N
// elements of its column that start at it; N may be fractional.
#include "slidetotal.h"

#include <math.h>

#include "gateway.h"
#include "slidetotal_messages.h"

// Each column's running sum is one dependent chain (an addition and a
// subtraction per row), so one column runs at the speed of that chain.
// Several columns go side by side, each with its own sum, so that their
// chains overlap; every column still sees exactly the literal sequence of
// operations.
template <int C, bool WHOLE>
static inline __attribute__((always_inline)) void slide_columns(double *x, int32_t m, int32_t f,
                                                                double frac) {
  double s[C];
  for (int c = 0; c < C; ++c) {
    const double *col = x + c * m;
    s[c] = 0.0;
    for (int32_t i = 0; i < f - 1; ++i) s[c] = s[c] + col[i];
  }
  for (int32_t i = 0; i <= m - f; ++i) {
    for (int c = 0; c < C; ++c) {
      double *col = x + c * m;
      // Rows are rewritten in ascending order and i+f-1 >= i, so row i+f-1
      // still holds its input; row i is read before it is written.
      const double a = col[i];
      const double b = col[i + f - 1];
      s[c] = s[c] + b;
      col[i] = WHOLE ? s[c] : (frac * b) + s[c];
      // The frac term never enters the carried sum.
      s[c] = s[c] - a;
    }
  }
}

template <bool WHOLE>
static void slide_all(double *x, int32_t m, int32_t k, int32_t f, double frac) {
  constexpr int C = 8;
  int32_t j = 0;
  for (; j + C <= k; j += C) slide_columns<C, WHOLE>(x + j * m, m, f, frac);
  for (; j + 4 <= k; j += 4) slide_columns<4, WHOLE>(x + j * m, m, f, frac);
  for (; j + 2 <= k; j += 2) slide_columns<2, WHOLE>(x + j * m, m, f, frac);
  for (; j < k; ++j) slide_columns<1, WHOLE>(x + j * m, m, f, frac);
}

void slidetotal(double *x, int32_t m, int32_t k, double n) {
  const int32_t f = to_int32(floor(n));
  // A window that starts before the column or ends past it has no rows.
  if (f < 1 || f > m) return;
  const double frac = n - (double)f;
  if (frac == 0.0)
    slide_all<true>(x, m, k, f, frac);
  else
    slide_all<false>(x, m, k, f, frac);
}

void slidetotal_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[],
                        slidetotal_kernel *kernel) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 2) mexErrMsgTxt(slidetotal_messages::count);
  const mxArray *X = prhs[0], *N = prhs[1];
  if (!is_real_double(X)) mexErrMsgTxt(slidetotal_messages::x_class);
  if (!is_real_double(N)) mexErrMsgTxt(slidetotal_messages::n_class);
  if (!fits_int32_elements(X)) mexErrMsgTxt(slidetotal_messages::too_many_elements);
  const int32_t m = (int32_t)mxGetM(X), k = (int32_t)mxGetN(X);
  // Both counts are compared, not their product, which could wrap to 1.
  if (mxGetM(N) != 1 || mxGetN(N) != 1) mexErrMsgTxt(slidetotal_messages::n_not_scalar);

  double *x = mxGetPr(X);
  const double n = mxGetPr(N)[0];
  // A comparison with NaN is false, so NaN passes here.
  if (ceil(n) > (double)m) mexErrMsgTxt(slidetotal_messages::too_few_rows);
  // Below 1 (0, negatives, -Inf) or NaN the window would start before the
  // column.
  if (!(n >= 1.0)) mexErrMsgTxt(slidetotal_messages::n_below_one);

  checkin_matrix(X);
  kernel(x, m, k, n);
  checkout_matrix(X);
}

MEX_MODULE_ENTRY(slidetotal_gateway, slidetotal);
