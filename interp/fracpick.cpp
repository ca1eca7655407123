// fracpick(X, IDX): each 0-based position in IDX replaced in place by the
// linear interpolation of the column X there, extrapolated past both ends.
#include "fracpick.h"

#include <math.h>

#include "../simd/dispatch.h"
#include "gateway.h"
#include "fracpick_messages.h"

// One position as the literal loop computes it.
ALWAYS_INLINE double pick_one(const double *x, int32_t m, double p) {
  // NaN, the infinities and floors beyond 32 bits give INT32_MIN and so
  // take the first segment's line, which no index of x depends on.
  const int32_t seg = to_int32(floor(p));
  if (seg < 0) return x[0] + (x[1] - x[0]) * p;
  if (seg <= m - 2) return x[seg] + (x[seg + 1] - x[seg]) * (p - (double)seg);
  // (p - m) + 1 in two roundings, not p - (m - 1).
  return x[m - 1] + ((p - (double)m) + 1.0) * (x[m - 1] - x[m - 2]);
}

// W positions at a time.  The three formulas share one form, anchor +
// slope * t, with the slope x[s+1] - x[s] of segment s = 0, the position's
// own segment or m-2, the anchor x[s] (x[m-1] past the end) and t = p,
// p - k or (p - m) + 1; products and sums do not depend on operand order,
// so each lane gives the literal bits.  floor comes from truncation: for p
// within the 32-bit range, trunc(p) - 1 where trunc(p) > p, else trunc(p).
//
// A column that the caches hold (fewer than SCALAR_BELOW samples, 512 KB,
// half of a common L2) gives its samples without waiting, and there the
// lanes' gathering through memory costs more than it saves: such columns,
// small calls among them, take one position at a time.
constexpr int32_t SCALAR_BELOW = 1 << 16;

SIMD_BODIES_BEGIN

template <typename V>
ALWAYS_INLINE void fracpick_body(const double *x, int32_t m, double *idx, int32_t k) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  typedef int32_t VI __attribute__((vector_size(W * 4)));
  const V lo = splat<V>(-2147483648.0), hi = splat<V>(2147483648.0), zero = splat<V>(0.0);
  const V md = splat<V>((double)m), one = splat<V>(1.0);
  int32_t i = 0;
  // IDX may lie in X's own storage (fracpick(X, X), or two parts of one
  // array): then a position reads samples that positions before it have
  // rewritten, and only one position at a time in ascending order gives the
  // same bits on every path.
  const uintptr_t xa = (uintptr_t)x, ia = (uintptr_t)idx;
  const bool shared = ia < xa + (uintptr_t)m * sizeof(double) && xa < ia + (uintptr_t)k * sizeof(double);
  const int32_t lanes_end = m < SCALAR_BELOW || shared ? 0 : k;
  // Positions are usually scattered over a column far larger than the
  // caches, so the samples of positions further on are fetched ahead.
  constexpr int32_t AHEAD = 64;
  for (; i + W <= lanes_end; i += W) {
    if (i + AHEAD + W <= k)
      for (int32_t l = 0; l < W; ++l) {
        const double q = idx[i + AHEAD + l];
        __builtin_prefetch(x + (q >= 0.0 && q < md[0] ? (int32_t)q : 0));
      }
    const V p = vload<V>(idx + i);
    // NaN fails both tests and keeps the lane out of range.
    const auto in = (p >= lo) & (p < hi);
    const V safe = in ? p : zero;
    const VI tr = __builtin_convertvector(safe, VI);
    const V trd = __builtin_convertvector(tr, V);
    V seg = trd > safe ? trd - one : trd;  // floor, exact as a double
    // The lanes are gathered through memory: valgrind, which the tests run
    // under as well, lacks some of the lane moves compilers pick for
    // building vectors in registers.
    double bl[W], nl[W], tl[W], pl[W];
    for (int32_t l = 0; l < W; ++l) {
      const int32_t f = in[l] ? (int32_t)seg[l] : INT32_MIN;
      int32_t s;
      pl[l] = 0.0;
      if (f < 0) {
        s = 0;
        tl[l] = p[l];
      } else if (f <= m - 2) {
        s = f;
        tl[l] = p[l] - seg[l];
      } else {
        s = m - 2;
        tl[l] = (p[l] - md[l]) + one[l];
        pl[l] = 1.0;
      }
      bl[l] = x[s];
      nl[l] = x[s + 1];
    }
    const V base = vload<V>(bl), next = vload<V>(nl), t = vload<V>(tl);
    const V slope = next - base;
    const V anchor = vload<V>(pl) != zero ? next : base;
    vstore(idx + i, anchor + slope * t);
  }
  for (; i < k; ++i) idx[i] = pick_one(x, m, idx[i]);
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
