// [V, S] = vertexfit(X): each interior local minimum of every column of X
// refined by the parabola through it and its two neighbours, giving the
// parabola's lowest value V and its offset S from the row, in rows.
#include "vertexfit.h"

#include "../simd/dispatch.h"
#include "gateway.h"
#include "vertexfit_messages.h"

// One interior row as the literal loop computes it.
ALWAYS_INLINE void refine_one(const double *xc, double *vc, double *sc, int32_t i) {
  const double e = xc[i - 1], f = xc[i], g = xc[i + 1];
  double value = f, offset = 0.0;
  // Both tests are false with a NaN among the three, which keeps f.
  if (e >= f && g >= f) {
    // The neighbours are summed first: (e - f) + (g - f) rounds
    // differently.
    const double a = ((e + g) - 2.0 * f) * 0.5;
    if (a != 0.0) {  // a NaN curvature takes this branch too
      const double b = (g - e) * 0.5;
      offset = (-b) / (2.0 * a);
      value = f - (b * b) / (4.0 * a);
    }
  }
  vc[i] = value;
  if (sc) sc[i] = offset;
}

SIMD_BODIES_BEGIN

// W interior rows at a time: every row's refined value and offset are
// formed with the literal operations, and the tests then pick, per lane,
// either them or the sample with a +0 offset.  No branch depends on the
// data, which for noisy columns is what costs most in the literal loop.
template <typename V, bool OFFSETS>
ALWAYS_INLINE void refine_column(const double *xc, double *vc, double *sc, int32_t m) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  const V zero = splat<V>(0.0), half = splat<V>(0.5), two = splat<V>(2.0), four = splat<V>(4.0);
  int32_t i = 1;
  for (; i + W <= m - 1; i += W) {
    const V e = vload<V>(xc + i - 1), f = vload<V>(xc + i), g = vload<V>(xc + i + 1);
    const V a = ((e + g) - two * f) * half;
    const V b = (g - e) * half;
    // a != 0 holds for a NaN curvature too, as in the literal test.
    const auto refine = (e >= f) & (g >= f) & (a != zero);
    vstore(vc + i, refine ? f - (b * b) / (four * a) : f);
    if (OFFSETS) vstore(sc + i, refine ? (-b) / (two * a) : zero);
  }
  for (; i < m - 1; ++i) refine_one(xc, vc, OFFSETS ? sc : nullptr, i);
}

template <typename V>
ALWAYS_INLINE void vertexfit_body(const double *x, double *v, double *s, int32_t m, int32_t n) {
  for (int32_t c = 0; c < n; ++c) {
    const double *xc = x + c * m;
    double *vc = v + c * m;
    double *sc = s ? s + c * m : nullptr;
    vc[0] = xc[0];
    if (sc) sc[0] = 0.0;
    if (sc)
      refine_column<V, true>(xc, vc, sc, m);
    else
      refine_column<V, false>(xc, vc, sc, m);
    vc[m - 1] = xc[m - 1];
    if (sc) sc[m - 1] = 0.0;
  }
}

SIMD_BODIES_END

SIMD_ENTRIES(vertexfit, (const double *x, double *v, double *s, int32_t m, int32_t n), (x, v, s, m, n));

void vertexfit_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], vertexfit_kernel *kernel) {
  if (nrhs != 1) mexErrMsgTxt(vertexfit_messages::count);
  if (nlhs > 2) mexErrMsgTxt(vertexfit_messages::output_count);
  const mxArray *X = prhs[0];
  if (!is_real_double(X)) mexErrMsgTxt(vertexfit_messages::x_class);
  if (!fits_int32_elements(X)) mexErrMsgTxt(vertexfit_messages::too_many_elements);
  if (mxGetM(X) < 3) mexErrMsgTxt(vertexfit_messages::too_few_rows);

  const int32_t m = (int32_t)mxGetM(X), n = (int32_t)mxGetN(X);
  // S is made only when it is returned: a V-only call needs half the memory
  // and cannot fail for want of room for offsets nobody asked for.
  const bool offsets = nlhs == 2;
  mxArray *V = mxCreateDoubleMatrix(m, n, mxREAL);
  mxArray *S = offsets ? mxCreateDoubleMatrix(m, n, mxREAL) : nullptr;
  plhs[0] = V;
  if (offsets) plhs[1] = S;
  double *v = mxGetPr(V);
  double *s = offsets ? mxGetPr(S) : nullptr;
  const double *x = mxGetPr(X);
  checkin_matrix(X);
  checkin_matrix(V);
  if (offsets) checkin_matrix(S);
  kernel(x, v, s, m, n);
  checkout_matrix(X);
  checkout_matrix(V);
  if (offsets) checkout_matrix(S);
}

MEX_MODULE_ENTRY(vertexfit_gateway, vertexfit);
