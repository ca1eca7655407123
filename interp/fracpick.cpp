// fracpick(X, IDX): each 0-based position in IDX replaced in place by the
// linear interpolation of the column X there, extrapolated past both ends.
#include "fracpick.h"

#include "../simd/dispatch.h"
#include "gateway.h"
#include "fracpick_messages.h"

// Every position is formed as the literal loop forms it and stored in
// ascending order, each before the next one's samples are read, which keeps
// the literal order where IDX lies in X's own storage (fracpick(X, X), or
// two parts of one array: a position then reads samples that positions
// before it have rewritten).
//
// The work per position is a few operations; what costs is fetching its two
// samples from a column the caches may not hold, and the CPU fetches those
// of many positions at once only while each position's addresses follow
// from it in few steps.  A position inside the column, 0 <= p < m - 1, has
// floor(p) = trunc(p) in the middle segments: its samples' addresses come
// from one conversion, and the test is a branch the CPU predicts, not a
// step the addresses wait for.  W such positions at once have their
// segments and offsets formed in vector lanes, which saves steps too; the
// samples themselves are fetched one by one, since building lanes of them,
// or asking for them ahead, added steps per position and was slower.
//
// The other positions take floor from truncation (for p within the 32-bit
// range, trunc(p) - 1 where trunc(p) > p, else trunc(p)), without the call
// to floor the literal loop makes, and the three formulas share one form,
// anchor + slope * t, with the slope x[s+1] - x[s] of segment s = 0, the
// position's own segment or m-2, the anchor x[s] (x[m-1] past the end) and
// t = p, p - k or (p - m) + 1.  Products and sums do not depend on operand
// order, so each position gives the literal bits.
ALWAYS_INLINE double pick_outside(const double *x, int32_t m, double p) {
  // NaN fails both tests, and so do the infinities and positions beyond
  // the 32-bit range: all of them take the first segment's line.
  const bool in = p >= -2147483648.0 && p < 2147483648.0;
  const int32_t tr = (int32_t)(in ? p : 0.0);
  const int32_t f = in ? tr - ((double)tr > p ? 1 : 0) : INT32_MIN;
  const bool before = f < 0, past = f > m - 2;
  const int32_t s = before ? 0 : past ? m - 2 : f;
  const double t = before ? p : past ? (p - (double)m) + 1.0 : p - (double)f;
  const double base = x[s], next = x[s + 1];
  return (past ? next : base) + (next - base) * t;
}

SIMD_BODIES_BEGIN

// 32-bit integer lanes beside W double lanes.
template <int W>
struct int_lanes;
template <>
struct int_lanes<2> {
  typedef int32_t type __attribute__((vector_size(8)));
};
template <>
struct int_lanes<4> {
  typedef int32_t type __attribute__((vector_size(16)));
};

// One position inside the column or not.
ALWAYS_INLINE double pick_one(const double *x, int32_t m, double inner, double p) {
  if (p >= 0.0 && p < inner) {
    const int32_t s = (int32_t)p;
    return x[s] + (x[s + 1] - x[s]) * (p - (double)s);
  }
  return pick_outside(x, m, p);
}

template <typename V>
ALWAYS_INLINE void fracpick_body(const double *x, int32_t m, double *idx, int32_t k) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  typedef typename int_lanes<W>::type VI;
  const double inner = (double)(m - 1);
  const V zero = splat<V>(0.0), innerv = splat<V>(inner);
  int32_t i = 0;
  for (; i + W <= k; i += W) {
    // W positions that all lie inside have their segments and offsets
    // formed side by side; only the samples are fetched one by one.  The
    // lanes are taken apart, never built from single values: valgrind,
    // which the tests run under as well, lacks some of the moves compilers
    // pick for building vectors in registers.
    const V p = vload<V>(idx + i);
    const auto inside = (p >= zero) & (p < innerv);
    bool all = true;
    for (int32_t l = 0; l < W; ++l) all &= inside[l] != 0;
    if (all) {
      const VI s = __builtin_convertvector(p, VI);
      const V t = p - __builtin_convertvector(s, V);
      for (int32_t l = 0; l < W; ++l) {
        const double base = x[s[l]];
        idx[i + l] = base + (x[s[l] + 1] - base) * t[l];
      }
    } else {
      for (int32_t l = 0; l < W; ++l) idx[i + l] = pick_one(x, m, inner, idx[i + l]);
    }
  }
  for (; i < k; ++i) idx[i] = pick_one(x, m, inner, idx[i]);
}

SIMD_BODIES_END

SIMD_ENTRIES(fracpick, (const double *x, int32_t m, double *idx, int32_t k), (x, m, idx, k));

void fracpick_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], fracpick_kernel *kernel) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 2) mexErrMsgTxt(fracpick_messages::count);
  const mxArray *X = prhs[0], *IDX = prhs[1];
  if (!is_real_double(X)) mexErrMsgTxt(fracpick_messages::x_class);
  if (!is_real_double(IDX)) mexErrMsgTxt(fracpick_messages::idx_class);
  if (!fits_int32_elements(X)) mexErrMsgTxt(fracpick_messages::too_many_elements);
  if (!fits_int32_elements(IDX)) mexErrMsgTxt(fracpick_messages::idx_too_many_elements);
  const int32_t mx = (int32_t)mxGetM(X), nx = (int32_t)mxGetN(X);
  const int32_t mi = (int32_t)mxGetM(IDX), ni = (int32_t)mxGetN(IDX);
  if (ni > 1 || nx > 1) mexErrMsgTxt(fracpick_messages::not_columns);
  // Counted in elements: an X of rows but no columns holds no samples, an
  // IDX of rows but no columns no positions.
  const int32_t m = mx * nx, k = mi * ni;
  if (m < 2) mexErrMsgTxt(fracpick_messages::too_few_samples);

  const double *x = mxGetPr(X);
  double *idx = mxGetPr(IDX);
  checkin_matrix(IDX);
  checkin_matrix(X);
  kernel(x, m, idx, k);
  checkout_matrix(X);
  checkout_matrix(IDX);
}

MEX_MODULE_ENTRY(fracpick_gateway, fracpick);
