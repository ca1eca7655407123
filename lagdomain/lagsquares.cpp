// lagsquares(X, Y, R, LAGS) or lagsquares(X, Y, R, LAGS, N): R rewritten in
// place with the (block-summed) squared differences of X and Y at each lag
// pair.
#include "lagsquares.h"

#include "../simd/dispatch.h"
#include "gateway.h"
#include "lagsquares_messages.h"
#include "../simd/stream.h"

// Every path computes each result as the literal loop does: d = x - y, then
// s = s + d*d from s = +0 in increasing t.  The speed comes from computing
// many independent results at once, never from regrouping one result's sum.

// Rows of squares (one row per result, W consecutive terms each) turned into
// columns, so that lane i of m[t] holds term t of result i.
// SHUFFLE(a, b, i...) picks lanes of a (0 ...) and b (W ...) in both
// compilers.
#if defined(__clang__)
#define SHUFFLE2(a, b, i, j) __builtin_shufflevector(a, b, i, j)
#define SHUFFLE4(a, b, i, j, k, l) __builtin_shufflevector(a, b, i, j, k, l)
#else
typedef int64_t v2i __attribute__((vector_size(16)));
typedef int64_t v4i __attribute__((vector_size(32)));
#define SHUFFLE2(a, b, i, j) __builtin_shuffle(a, b, v2i{i, j})
#define SHUFFLE4(a, b, i, j, k, l) __builtin_shuffle(a, b, v4i{i, j, k, l})
#endif

SIMD_BODIES_BEGIN

template <typename V, int W>
ALWAYS_INLINE void transpose(V (&m)[W]) {
  if constexpr (W == 2) {
    V a = SHUFFLE2(m[0], m[1], 0, 2);
    V b = SHUFFLE2(m[0], m[1], 1, 3);
    m[0] = a;
    m[1] = b;
  } else {
    V t0 = SHUFFLE4(m[0], m[1], 0, 4, 2, 6);
    V t1 = SHUFFLE4(m[0], m[1], 1, 5, 3, 7);
    V t2 = SHUFFLE4(m[2], m[3], 0, 4, 2, 6);
    V t3 = SHUFFLE4(m[2], m[3], 1, 5, 3, 7);
    m[0] = SHUFFLE4(t0, t2, 0, 1, 4, 5);
    m[1] = SHUFFLE4(t1, t3, 0, 1, 4, 5);
    m[2] = SHUFFLE4(t0, t2, 2, 3, 6, 7);
    m[3] = SHUFFLE4(t1, t3, 2, 3, 6, 7);
  }
}

// n = 1: one square per result, W results per step.
template <typename V>
ALWAYS_INLINE void squares(const double *x, const double *y, double *out, int32_t mr) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  int32_t j = 0;
  for (; j + W <= mr; j += W) {
    V d = vload<V>(x + j) - vload<V>(y + j);
    vstore(out + j, d * d);
  }
  for (; j < mr; ++j) {
    double d = x[j] - y[j];
    out[j] = d * d;
  }
}

// n = 1 with a result far larger than the caches: streaming stores write R
// without first reading every line of it from memory, a whole 64-byte line
// per step.  They need addresses aligned to the vector, so the results up to
// the first aligned one (and the last few) are stored plainly.
template <typename V>
ALWAYS_INLINE void squares_streamed(const double *x, const double *y, double *out, int32_t mr) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  int32_t j = 0;
  for (; j < mr && ((uintptr_t)(out + j) & (sizeof(V) - 1)) != 0; ++j) {
    double d = x[j] - y[j];
    out[j] = d * d;
  }
  for (; j + 8 <= mr; j += 8) {
    for (int32_t h = 0; h < 8; h += W) {
      const V d = vload<V>(x + j + h) - vload<V>(y + j + h);
      stream_store(out + j + h, d * d);
    }
  }
  for (; j < mr; ++j) {
    double d = x[j] - y[j];
    out[j] = d * d;
  }
}

// Results of 2^21 doubles and more (16 MB) are streamed.
static inline bool streams(int32_t mr, int32_t ncols) { return (int64_t)mr * ncols >= (int64_t(1) << 21); }

// Block sums of Q*W unrelated lag pairs at once, lane i of vector q being
// pair q*W + i.  Each pair walks its own stretch of x and y from start to
// end; W terms of W pairs are squared as rows of a small matrix and then
// transposed, so every lane still adds its terms in increasing t.  xs[p],
// ys[p] and outs[p] are pair p's samples and result at row 0.
template <typename V, int Q>
ALWAYS_INLINE void pair_sums(const double *const *xs, const double *const *ys, double *const *outs,
                             int32_t n, int32_t rows) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  for (int32_t j = 0; j < rows; ++j) {
    const int32_t off = j * n;
    V acc[Q];
    for (int q = 0; q < Q; ++q) acc[q] = V{};
    int32_t t = 0;
    for (; t + W <= n; t += W) {
      for (int q = 0; q < Q; ++q) {
        V sq[W];
        for (int32_t i = 0; i < W; ++i) {
          V d = vload<V>(xs[q * W + i] + off + t) - vload<V>(ys[q * W + i] + off + t);
          sq[i] = d * d;
        }
        transpose(sq);
        for (int32_t i = 0; i < W; ++i) acc[q] = acc[q] + sq[i];
      }
    }
    for (; t < n; ++t) {
      for (int q = 0; q < Q; ++q) {
        V d;
        for (int32_t i = 0; i < W; ++i) d[i] = xs[q * W + i][off + t] - ys[q * W + i][off + t];
        acc[q] = acc[q] + d * d;
      }
    }
    for (int q = 0; q < Q; ++q)
      for (int32_t i = 0; i < W; ++i) outs[q * W + i][j] = acc[q][i];
  }
}

// Block sums of G*W lag pairs that share the X lag and take consecutive Y
// lags: lane i of vector g is pair g*W + i, whose Y samples at one t lie
// side by side in y, so one broadcast X sample and G loads of Y feed G*W
// results.  R rows are summed at once for independent chains.
template <typename V, int G, int R>
ALWAYS_INLINE void lag_run_rows(const double *x, const double *y, double *r, int32_t n, int32_t mr,
                                int32_t j) {
  // r: row 0 of the run's first column; mr: the distance between columns.
  constexpr int32_t W = sizeof(V) / sizeof(double);
  V acc[R][G];
  for (int q = 0; q < R; ++q)
    for (int g = 0; g < G; ++g) acc[q][g] = V{};
  for (int32_t t = 0; t < n; ++t) {
    for (int q = 0; q < R; ++q) {
      const int32_t at = (j + q) * n + t;
      const V xv = splat<V>(x[at]);
      for (int g = 0; g < G; ++g) {
        V d = xv - vload<V>(y + at + g * W);
        acc[q][g] = acc[q][g] + d * d;
      }
    }
  }
  for (int q = 0; q < R; ++q)
    for (int g = 0; g < G; ++g)
      for (int32_t i = 0; i < W; ++i) r[(g * W + i) * mr + j + q] = acc[q][g][i];
}

template <typename V, int G>
ALWAYS_INLINE void lag_run(const double *x, const double *y, double *r, int32_t n, int32_t rows,
                           int32_t mr) {
  int32_t j = 0;
  for (; j + 2 <= rows; j += 2) lag_run_rows<V, G, 2>(x, y, r, n, mr, j);
  if (j < rows) lag_run_rows<V, G, 1>(x, y, r, n, mr, j);
}

// Eight unrelated pairs: two vectors of four, or four of two lanes where
// blocks are too short for four-term steps.
template <typename V>
ALWAYS_INLINE void unrelated_pairs(const double *const *xs, const double *const *ys, double *const *outs,
                                   int32_t n, int32_t rows) {
  if (sizeof(V) == 32 && n >= 4)
    pair_sums<V, 8 * sizeof(double) / sizeof(V)>(xs, ys, outs, n, rows);
  else
    pair_sums<v2d, 4>(xs, ys, outs, n, rows);
}

// True when R's storage meets what the results are made from: the lags, or
// a stretch of X or Y that some pair reads (lagsquares(X, Y, X, LAGS), or
// parts of one array).  Addresses are compared as integers, since R and the
// others are usually unrelated arrays.
static inline bool r_meets_inputs(const double *x, const double *y, const double *r, const double *lags,
                                  int32_t n, int32_t mr, int32_t ncols) {
  const uintptr_t r0 = (uintptr_t)r, r1 = r0 + (uintptr_t)mr * (uintptr_t)ncols * sizeof(double);
  auto meets = [&](const double *p, int64_t from, int64_t to) {
    const uintptr_t a = (uintptr_t)p + (uintptr_t)(from * (int64_t)sizeof(double));
    const uintptr_t b = (uintptr_t)p + (uintptr_t)(to * (int64_t)sizeof(double));
    return a < r1 && r0 < b;
  };
  if (meets(lags, 0, 2 * (int64_t)ncols)) return true;
  int64_t xlo = INT64_MAX, xhi = INT64_MIN, ylo = INT64_MAX, yhi = INT64_MIN;
  for (int32_t k = 0; k < ncols; ++k) {
    const int64_t xl = to_int32(lags[2 * k]), yl = to_int32(lags[2 * k + 1]);
    xlo = xl < xlo ? xl : xlo;
    xhi = xl > xhi ? xl : xhi;
    ylo = yl < ylo ? yl : ylo;
    yhi = yl > yhi ? yl : yhi;
  }
  const int64_t span = (int64_t)n * mr;
  return meets(x, xlo, xhi + span) || meets(y, ylo, yhi + span);
}

// The results one at a time, pair by pair and row by row: where R shares
// storage with what they are made from, each result must see exactly the
// writes that come before it in this order, whatever the path.
static void squares_in_order(const double *x, const double *y, double *r, const double *lags, int32_t n,
                             int32_t mr, int32_t ncols) {
  for (int32_t k = 0; k < ncols; ++k) {
    const int32_t xl = to_int32(lags[2 * k]);
    const int32_t yl = to_int32(lags[2 * k + 1]);
    double *out = r + k * mr;
    for (int32_t j = 0; j < mr; ++j) {
      double s;
      if (n == 1) {
        const double d = x[xl + j] - y[yl + j];
        s = d * d;
      } else {
        s = 0.0;
        for (int32_t t = 0; t < n; ++t) {
          const double d = x[xl + j * n + t] - y[yl + j * n + t];
          s = s + d * d;
        }
      }
      out[j] = s;
    }
  }
}

template <typename V>
ALWAYS_INLINE void lagsquares_body(const double *x, const double *y, double *r, const double *lags,
                                   int32_t n, int32_t mr, int32_t ncols) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  constexpr int32_t G = 4;
  if (n <= 0) {
    // An empty block sums to +0; neither signal is read.
    for (int32_t k = 0; k < ncols; ++k)
      for (int32_t j = 0; j < mr; ++j) r[k * mr + j] = 0.0;
    return;
  }
  if (r_meets_inputs(x, y, r, lags, n, mr, ncols)) {
    squares_in_order(x, y, r, lags, n, mr, ncols);
    return;
  }
  if (n == 1 && streams(mr, ncols)) {
    for (int32_t k = 0; k < ncols; ++k)
      squares_streamed<V>(x + to_int32(lags[2 * k]), y + to_int32(lags[2 * k + 1]), r + k * mr, mr);
    stream_fence();
    return;
  }
  if (n == 1) {
    for (int32_t k = 0; k < ncols; ++k)
      squares<V>(x + to_int32(lags[2 * k]), y + to_int32(lags[2 * k + 1]), r + k * mr, mr);
    return;
  }
  // Rows are taken in chunks of about 8192 samples, every pair over one
  // chunk before the next: lags usually lie close together, so the pairs of
  // a chunk find its samples in the cache.
  const int32_t chunk = n >= 1024 ? 8 : (8192 / n + 7) / 8 * 8;
  // Pairs outside runs wait here until P of them can go at once.
  constexpr int32_t P = 8;
  const double *xs[P], *ys[P];
  double *outs[P];
  int32_t pending = 0;
  for (int32_t j0 = 0; j0 < mr; j0 += chunk) {
    const int32_t rows = mr - j0 < chunk ? mr - j0 : chunk;
    const int32_t at = j0 * n;
    int32_t k = 0;
    while (k < ncols) {
      const int32_t xl = to_int32(lags[2 * k]);
      const int32_t yl = to_int32(lags[2 * k + 1]);
      // The run of pairs from k on that keep X lag xl and step the Y lag by 1.
      int32_t run = 1;
      while (run < G * W && k + run < ncols && to_int32(lags[2 * (k + run)]) == xl &&
             (int64_t)to_int32(lags[2 * (k + run) + 1]) == (int64_t)yl + run)
        ++run;
      double *out = r + k * mr + j0;
      if (run >= G * W) {
        lag_run<V, G>(x + xl + at, y + yl + at, out, n, rows, mr);
        k += G * W;
      } else if (run >= W) {
        lag_run<V, 1>(x + xl + at, y + yl + at, out, n, rows, mr);
        k += W;
      } else {
        xs[pending] = x + xl + at;
        ys[pending] = y + yl + at;
        outs[pending] = out;
        if (++pending == P) {
          unrelated_pairs<V>(xs, ys, outs, n, rows);
          pending = 0;
        }
        ++k;
      }
    }
    if (pending > 0) {
      // The last lanes repeat a pair: they write its own result once more.
      for (int32_t p = pending; p < P; ++p) {
        xs[p] = xs[pending - 1];
        ys[p] = ys[pending - 1];
        outs[p] = outs[pending - 1];
      }
      unrelated_pairs<V>(xs, ys, outs, n, rows);
      pending = 0;
    }
  }
}

SIMD_BODIES_END

SIMD_ENTRIES(lagsquares,
             (const double *x, const double *y, double *r, const double *lags, int32_t n, int32_t mr,
              int32_t ncols),
             (x, y, r, lags, n, mr, ncols));

void lagsquares_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[],
                        lagsquares_kernel *kernel) {
  (void)nlhs;
  (void)plhs;
  if (nrhs != 4 && nrhs != 5) mexErrMsgTxt(lagsquares_messages::count);
  const mxArray *X = prhs[0], *Y = prhs[1], *R = prhs[2], *LAGS = prhs[3];
  if (!is_real_double(X)) mexErrMsgTxt(lagsquares_messages::x_class);
  if (!is_real_double(Y)) mexErrMsgTxt(lagsquares_messages::y_class);
  if (!is_real_double(R)) mexErrMsgTxt(lagsquares_messages::r_class);
  // LAGS is read as 2*K doubles, which only a real full double matrix holds.
  if (!is_real_double(LAGS)) mexErrMsgTxt(lagsquares_messages::lags_class);
  int32_t n = 1;
  if (nrhs == 5) {
    if (!is_real_double(prhs[4])) mexErrMsgTxt(lagsquares_messages::n_class);
    // Only the first element is used, but there has to be one.
    if (mxGetM(prhs[4]) == 0 || mxGetN(prhs[4]) == 0) mexErrMsgTxt(lagsquares_messages::n_empty);
    n = to_int32(mxGetPr(prhs[4])[0]);
  }

  if (!fits_int32_elements(X) || !fits_int32_elements(Y) || !fits_int32_elements(R) ||
      !fits_int32_elements(LAGS))
    mexErrMsgTxt(lagsquares_messages::too_many_elements);
  const int32_t mx = (int32_t)mxGetM(X), nx = (int32_t)mxGetN(X);
  const int32_t my = (int32_t)mxGetM(Y), ny = (int32_t)mxGetN(Y);
  const int32_t mr = (int32_t)mxGetM(R), nr = (int32_t)mxGetN(R);
  const int32_t ml = (int32_t)mxGetM(LAGS), nl = (int32_t)mxGetN(LAGS);

  if (ny > 1 || nx > 1) mexErrMsgTxt(lagsquares_messages::not_columns);
  if (nr != nl) mexErrMsgTxt(lagsquares_messages::column_counts);
  if (ml != 2) mexErrMsgTxt(lagsquares_messages::lags_rows);
  if (mx == 0 || nx == 0 || my == 0 || ny == 0 || mr == 0 || nr == 0 || ml == 0 || nl == 0)
    mexErrMsgTxt(lagsquares_messages::empty);

  const double *x = mxGetPr(X);
  const double *y = mxGetPr(Y);
  double *r = mxGetPr(R);
  const double *lags = mxGetPr(LAGS);
  checkin_matrix(LAGS);

  int32_t xmax = 0, ymax = 0;
  for (int32_t k = 0; k < nl; ++k) {
    int32_t xl = to_int32(lags[2 * k]);
    int32_t yl = to_int32(lags[2 * k + 1]);
    if (yl < 0 || xl < 0) mexErrMsgTxt(lagsquares_messages::negative_lag);
    if (xl > xmax) xmax = xl;
    if (yl > ymax) ymax = yl;
  }

  // The length tests are made in 64 bits so that a large lag plus N*mr
  // cannot wrap around; N*mr itself is printed as a 32-bit value, so a
  // product beyond that range is refused on its own.
  const int64_t nmr = (int64_t)n * mr;
  if (nmr > INT32_MAX) mexErrMsgTxt(lagsquares_messages::block_too_large);
  if (my < ymax + nmr) {
    mexPrintf("mr*N: %d, ymax: %d, my: %d\n", (int)nmr, (int)ymax, (int)my);
    mexErrMsgTxt(lagsquares_messages::y_short);
  }
  if (mx < xmax + nmr) {
    mexPrintf("mr*N: %d, xmax: %d, mx: %d\n", (int)nmr, (int)xmax, (int)mx);
    mexErrMsgTxt(lagsquares_messages::x_short);
  }

  // Where R's storage meets LAGS's (a host passes parts of one array, such
  // as reshape(A(1:4), 2, 2) and reshape(A(3:6), 2, 2), in that array's
  // storage), a pair's results could overwrite the lags of a later pair
  // before it reads them, and the kernel would then take a result for a lag
  // that no test has seen.  So the pairs get the lags checked above: before
  // any result is written, they are copied into scratch from the host, which
  // no result can reach.  Nothing smaller than room for every pair would do,
  // since one pair's results can overwrite the lags of every pair after it.
  // Calls without such sharing take nothing and run as before.
  const uintptr_t r0 = (uintptr_t)r, r1 = r0 + (uintptr_t)mr * (uintptr_t)nr * sizeof(double);
  const uintptr_t l0 = (uintptr_t)lags, l1 = l0 + (uintptr_t)2 * (uintptr_t)nl * sizeof(double);
  if (l0 < r1 && r0 < l1) {
    double *checked = static_cast<double *>(mxCalloc((size_t)2 * (size_t)nl, sizeof(double)));
    for (int32_t i = 0; i < 2 * nl; ++i) checked[i] = (double)to_int32(lags[i]);
    lags = checked;
  }

  const bool shared = y == x;
  checkin_matrix(X);
  if (!shared) checkin_matrix(Y);
  checkin_matrix(R);
  kernel(x, y, r, lags, n, mr, nr);
  checkout_matrix(X);
  if (!shared) checkout_matrix(Y);
  checkout_matrix(R);
  checkout_matrix(LAGS);
}

MEX_MODULE_ENTRY(lagsquares_gateway, lagsquares);
