// K = lowspot(X, INTERVAL): for each element of the row X, the 1-based index
// of the smallest value inside a window of width INTERVAL(i) around it.
#include "lowspot.h"

#include "../simd/dispatch.h"
#include "../simd/least.h"
#include "gateway.h"
#include "lowspot_messages.h"

// The literal scan keeps x[i] unless the window holds a strictly smaller
// value, and then takes the first position of the smallest value; NaN never
// wins.  So K(i) = P + 1 when M < x[i], and i + 1 otherwise, where M is the
// least non-NaN value of the window and P the first position holding a
// value equal to M (+0 and -0 count as equal, as in the literal
// comparison).  M and P of one window carry over to the next as long as P
// stays inside it: only the elements that enter need a look.  Otherwise the
// window is scanned afresh, many elements per step.

SIMD_BODIES_BEGIN

// The least non-NaN value of x[lo .. hi-1] and its first position, false
// when every element is NaN.
template <typename V>
ALWAYS_INLINE bool least_in(const double *x, int32_t lo, int32_t hi, double &least, int32_t &at) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  // A few elements, as a narrow window's entering ones are, cost less in one
  // scalar pass than the vectors' setup and reduction.  A strict "<" keeps
  // the first of equal values; +Inf alone is found by the "==" pass below.
  if (hi - lo < 4 * W) {
    double v = __builtin_inf();
    int32_t p = -1;
    for (int32_t j = lo; j < hi; ++j)
      if (x[j] < v) {
        v = x[j];
        p = j;
      }
    if (p >= 0) {
      least = v;
      at = p;
      return true;
    }
  }
  const double v = least_of<V>(x, lo, hi, __builtin_inf());
  // v is +Inf also when no element is below it; then an element equal to
  // +Inf is the least, and without one every element is NaN.
  const V lv = splat<V>(v);
  int32_t j = lo;
  for (; j + 2 * W <= hi; j += 2 * W) {
    const auto hit = (vload<V>(x + j) == lv) | (vload<V>(x + j + W) == lv);
    bool any = false;
    for (int32_t l = 0; l < W; ++l) any |= hit[l] != 0;
    if (any) break;
  }
  for (; j < hi; ++j)
    if (x[j] == v) {
      least = v;
      at = j;
      return true;
    }
  return false;
}

constexpr int32_t NARROW = 8;

template <typename V>
ALWAYS_INLINE void lowspot_body(const double *x, const double *interval, double *k, int32_t n) {
  // The window last scanned, [a, b), its least value m and that value's
  // first position p; have is false before the first scan and after one
  // that found only NaN.
  bool have = false;
  double m = 0.0;
  int32_t p = 0, a = 0, b = 0;
  constexpr int32_t W = sizeof(V) / sizeof(double);
  V lane;
  if constexpr (W == 4)
    lane = V{0.0, 1.0, 2.0, 3.0};
  else
    lane = V{0.0, 1.0};
  // The width of the window carried from the element before, when that
  // window lay wholly inside the row, else NaN (which equals no width).
  double slid = __builtin_nan("");
  for (int32_t i = 0; i < n; ++i) {
    // The same width as that window: this one is the next element's window,
    // one place on, and while its least value stays inside, only the one
    // element that enters on the right needs a look (it lies after p, so
    // only a smaller value wins).
    if (interval[i] == slid && b < n && p > a) {
      ++a;
      const double v = x[b];
      if (v < m) {
        m = v;
        p = b;
      }
      ++b;
      k[i] = (double)(m < x[i] ? p : i) + 1;
      continue;
    }
    slid = __builtin_nan("");
    const int32_t w = to_int32(interval[i]);
    // W elements side by side when they share one narrow width and their
    // windows lie inside the row: lane l scans its own window in the literal
    // order, and the windows of neighbours are the same elements one place
    // on, so each step is one load for every lane.
    if (w >= 1 && w <= NARROW && i + W <= n) {
      const int32_t start = i - w / 2;
      bool same = start >= 0 && (int64_t)start + (W - 1) + w <= n;
      for (int32_t l = 1; l < W; ++l) same &= interval[i + l] == interval[i];
      if (same) {
        V y = vload<V>(x + i);
        V q = splat<V>((double)i) + lane;
        const V first = splat<V>((double)start) + lane;
        for (int32_t d = 0; d < w; ++d) {
          const V v = vload<V>(x + start + d);
          const auto lower = v < y;
          q = lower ? first + splat<V>((double)d) : q;
          y = lower ? v : y;
        }
        vstore(k + i, q + splat<V>(1.0));
        have = false;
        i += W - 1;
        continue;
      }
    }
    if (w == INT32_MIN) {  // NaN or out of range: an empty window
      k[i] = (double)i + 1;
      continue;
    }
    // The window ends are formed in 64 bits: i plus half of a width near
    // 2^31 leaves the 32-bit range.  A negative width puts stop before
    // start, so its window is empty once clipped as signed numbers.
    const int64_t start = (int64_t)i - w / 2;
    int64_t stop64 = start + w;
    const int64_t first64 = start > 0 ? start : 0;
    if (stop64 > n) stop64 = n;
    if (first64 >= stop64) {
      k[i] = (double)i + 1;
      continue;
    }
    const int32_t first = (int32_t)first64, stop = (int32_t)stop64;
    if (stop - first <= NARROW) {
      // A narrow window costs less scanned as the literal loop scans it
      // than carried; the next wide one is scanned afresh.  Without
      // branches: in noise a window's least value moves at random, which a
      // branch on each comparison would guess wrong half the time.
      double y = x[i];
      int32_t q = i;
      for (int32_t j = first; j < stop; ++j) {
        const double v = x[j];
        const bool lower = v < y;
        q = lower ? j : q;
        y = lower ? v : y;
      }
      k[i] = (double)q + 1;
      have = false;
      continue;
    }
    if (have && p >= first && p < stop) {
      double v;
      int32_t at;
      // Entering on the left: they lie before p, so an equal value wins.
      if (first < a && least_in<V>(x, first, a < stop ? a : stop, v, at) && v <= m) {
        m = v;
        p = at;
      }
      // Entering on the right: they lie after p, so only a smaller one wins.
      const int32_t from = b > first ? b : first;
      if (stop > from && least_in<V>(x, from, stop, v, at) && v < m) {
        m = v;
        p = at;
      }
    } else {
      have = least_in<V>(x, first, stop, m, p);
    }
    a = first;
    b = stop;
    if (have && first == start && stop64 == start + w) slid = interval[i];
    k[i] = (double)(have && m < x[i] ? p : i) + 1;
  }
}

SIMD_BODIES_END

SIMD_ENTRIES(lowspot, (const double *x, const double *interval, double *k, int32_t n), (x, interval, k, n));

void lowspot_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], lowspot_kernel *kernel) {
  if (nrhs != 2) mexErrMsgTxt(lowspot_messages::count);
  if (nlhs != 1) mexErrMsgTxt(lowspot_messages::output_count);
  const mxArray *X = prhs[0], *INTERVAL = prhs[1];
  if (!is_real_double(X)) mexErrMsgTxt(lowspot_messages::x_class);
  if (!is_real_double(INTERVAL)) mexErrMsgTxt(lowspot_messages::interval_class);
  if (!fits_int32_elements(X) || !fits_int32_elements(INTERVAL))
    mexErrMsgTxt(lowspot_messages::too_many_elements);
  if (mxGetN(X) < 2 || mxGetM(X) != 1) mexErrMsgTxt(lowspot_messages::not_row);
  if (mxGetM(INTERVAL) != mxGetM(X) || mxGetN(INTERVAL) != mxGetN(X))
    mexErrMsgTxt(lowspot_messages::interval_size);

  const int32_t n = (int32_t)mxGetN(X);
  mxArray *K = mxCreateDoubleMatrix(1, n, mxREAL);
  plhs[0] = K;
  const double *x = mxGetPr(X);
  const double *interval = mxGetPr(INTERVAL);
  double *k = mxGetPr(K);
  checkin_matrix(X);
  checkin_matrix(INTERVAL);
  checkin_matrix(K);
  kernel(x, interval, k, n);
  checkout_matrix(X);
  checkout_matrix(INTERVAL);
  checkout_matrix(K);
}

MEX_MODULE_ENTRY(lowspot_gateway, lowspot);
