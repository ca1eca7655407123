// meanscale(X): every column of X rewritten in place, each element divided by
// the running mean of the column's clipped values up to it.
#include "meanscale.h"

#include "../simd/dispatch.h"
#include "gateway.h"
#include "meanscale_messages.h"

// Every element is computed as the literal loop does: w = e when 0 < e else
// +0, s = s + w in row order, then w / (s / j) when s > 0, else 1.  The
// running sum is one chain per column and stays scalar; the two divisions
// per element, which cost most, run W elements at a time, and C columns go
// side by side so that their chains overlap.

// Row j of a column whose running sum before it is s.
ALWAYS_INLINE void scale_one(double *col, int32_t j, double &s) {
  const double e = col[j];
  const double w = 0.0 < e ? e : 0.0;
  s = s + w;
  col[j] = s > 0.0 ? w / (s / (double)j) : 1.0;
}

SIMD_BODIES_BEGIN

template <typename V, int C>
ALWAYS_INLINE void scale_columns(double *x, int32_t m) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  const V zero = splat<V>(0.0), one = splat<V>(1.0), step = splat<V>((double)W);
  double s[C];
  for (int c = 0; c < C; ++c) {
    x[c * m] = 1.0;
    s[c] = 0.0;
  }
  V jv;
  if constexpr (W == 4)
    jv = V{1.0, 2.0, 3.0, 4.0};
  else
    jv = V{1.0, 2.0};
  int32_t j = 1;
  for (; j + W <= m; j += W) {
    for (int c = 0; c < C; ++c) {
      double *col = x + c * m;
      const V e = vload<V>(col + j);
      const V w = zero < e ? e : zero;
      // The sums go through memory into a vector: valgrind, which the
      // tests run under as well, lacks some of the lane moves compilers
      // pick for building vectors in registers.
      double sums[W];
      for (int32_t i = 0; i < W; ++i) {
        s[c] = s[c] + w[i];
        sums[i] = s[c];
      }
      const V sv = vload<V>(sums);
      const V q = sv / jv;
      const V r = w / q;
      vstore(col + j, zero < sv ? r : one);
    }
    jv = jv + step;
  }
  for (; j < m; ++j)
    for (int c = 0; c < C; ++c) scale_one(x + c * m, j, s[c]);
}

template <typename V>
ALWAYS_INLINE void meanscale_body(double *x, int32_t m, int32_t ncols) {
  constexpr int C = 4;
  int32_t i = 0;
  for (; i + C <= ncols; i += C) scale_columns<V, C>(x + i * m, m);
  for (; i < ncols; ++i) scale_columns<V, 1>(x + i * m, m);
}

SIMD_BODIES_END

SIMD_ENTRIES(meanscale, (double *x, int32_t m, int32_t ncols), (x, m, ncols));

void meanscale_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], meanscale_kernel *kernel) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 1) mexErrMsgTxt(meanscale_messages::count);
  const mxArray *X = prhs[0];
  if (!is_real_double(X)) mexErrMsgTxt(meanscale_messages::x_class);
  // Emptiness is judged on the full-width counts, so a matrix with no rows
  // or no columns is called empty whatever the other count.
  const size_t rows = mxGetM(X), cols = mxGetN(X);
  if (rows == 0 || cols == 0) mexErrMsgTxt(meanscale_messages::empty);
  if (!fits_int32_elements(X)) mexErrMsgTxt(meanscale_messages::too_many_elements);
  const int32_t m = (int32_t)rows, ncols = (int32_t)cols;

  double *x = mxGetPr(X);
  checkin_matrix(X);
  kernel(x, m, ncols);
  checkout_matrix(X);
}

MEX_MODULE_ENTRY(meanscale_gateway, meanscale);
