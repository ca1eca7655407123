// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]): every column of X smoothed by
// NPASSES moving averages of width SMOOTH, full length or trimmed to X's rows.
#include "boxblur.h"

#include "../simd/dispatch.h"
#include "gateway.h"
#include "boxblur_messages.h"

SIMD_BODIES_BEGIN

// One pass over C column segments side by side.  Each segment's running sum
// is a scalar chain in ascending t, fed by differences formed W at a time;
// the divisions by w, which cost most, run W at a time too.  Every element
// sees exactly the literal operations: s = s + (src[t] - src[t-w]), then
// dst[t] = s / w.
template <typename V, int C>
ALWAYS_INLINE void pass_columns(const double *src, double *dst, int32_t len, int32_t w) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  const double width = (double)w;
  const V wv = splat<V>(width);
  double s[C];
  for (int c = 0; c < C; ++c) s[c] = 0.0;
  int32_t t = w;
  for (; t + W <= len; t += W) {
    for (int c = 0; c < C; ++c) {
      const double *sc = src + c * len;
      const V d = vload<V>(sc + t) - vload<V>(sc + t - w);
      V sv;
      for (int32_t i = 0; i < W; ++i) {
        s[c] = s[c] + d[i];
        sv[i] = s[c];
      }
      vstore(dst + c * len + t, sv / wv);
    }
  }
  for (; t < len; ++t)
    for (int c = 0; c < C; ++c) {
      const double *sc = src + c * len;
      s[c] = s[c] + (sc[t] - sc[t - w]);
      dst[c * len + t] = s[c] / width;
    }
}

// One chunk of one pass over C columns: cur[c][i] = (running sum of
// src[c][w + i] - src[c][i]) / w for i < cl, the sums carried in s.  src
// holds the pass's input from w positions before the chunk on.
template <typename V, int C>
ALWAYS_INLINE void pass_chunk(const double *const *src, double *const *cur, double *carried, int32_t cl,
                              int32_t w) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  const double width = (double)w;
  const V wv = splat<V>(width);
  // The sums live in registers while the chunk runs.
  double s[C];
  for (int c = 0; c < C; ++c) s[c] = carried[c];
  int32_t i = 0;
  for (; i + W <= cl; i += W) {
    for (int c = 0; c < C; ++c) {
      const V d = vload<V>(src[c] + w + i) - vload<V>(src[c] + i);
      V sv;
      for (int32_t l = 0; l < W; ++l) {
        s[c] = s[c] + d[l];
        sv[l] = s[c];
      }
      vstore(cur[c] + i, sv / wv);
    }
  }
  for (; i < cl; ++i)
    for (int c = 0; c < C; ++c) {
      s[c] = s[c] + (src[c][w + i] - src[c][i]);
      cur[c][i] = s[c] / width;
    }
  for (int c = 0; c < C; ++c) carried[c] = s[c];
}

// One chunk of G successive passes over one column, each pass a little
// behind the one before it over the same stretch, so that G chains of
// running sums advance at once instead of one after the other.  in[g] holds
// pass g's input from w positions before the chunk on, out[g] receives its
// output; for g >= 1, in[g] + w is out[g - 1], so pass g reads what pass
// g - 1 wrote.  Pass g works LAG positions behind pass g - 1, and a block of
// W positions of pass g reads pass g - 1's values only up to its own last
// position, which pass g - 1 wrote in an earlier step; so each pass sees the
// values the passes one after the other would give it, and each element
// gets exactly the literal operations in their order.
template <typename V, int G>
ALWAYS_INLINE void passes_skewed(const double *const *in, double *const *out, double *carried, int32_t cl,
                                 int32_t w) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  // One block behind: far enough that a pass never waits for the block the
  // pass before it is writing in the same step.
  constexpr int32_t LAG = W;
  const double width = (double)w;
  const V wv = splat<V>(width);
  double s[G];
  for (int g = 0; g < G; ++g) s[g] = carried[g];
  const int32_t whole = cl - cl % W;
  for (int32_t i = 0; i < whole + (G - 1) * LAG; i += W)
    for (int g = 0; g < G; ++g) {
      const int32_t t = i - g * LAG;
      if (t < 0 || t >= whole) continue;
      const V d = vload<V>(in[g] + w + t) - vload<V>(in[g] + t);
      V sv;
      for (int32_t l = 0; l < W; ++l) {
        s[g] = s[g] + d[l];
        sv[l] = s[g];
      }
      vstore(out[g] + t, sv / wv);
    }
  // The last few positions, pass by pass: each needs only the ones of the
  // pass before it.
  for (int g = 0; g < G; ++g)
    for (int32_t t = whole; t < cl; ++t) {
      s[g] = s[g] + (in[g][w + t] - in[g][t]);
      out[g][t] = s[g] / width;
    }
  for (int g = 0; g < G; ++g) carried[g] = s[g];
}

// Passes q .. q + G - 1 of one column over one chunk, G chosen at run time.
template <typename V>
ALWAYS_INLINE void passes_skewed_any(int g, const double *const *in, double *const *out, double *carried,
                                     int32_t cl, int32_t w) {
  switch (g) {
    case 4: passes_skewed<V, 4>(in, out, carried, cl, w); break;
    case 3: passes_skewed<V, 3>(in, out, carried, cl, w); break;
    case 2: passes_skewed<V, 2>(in, out, carried, cl, w); break;
    default: passes_skewed<V, 1>(in, out, carried, cl, w); break;
  }
}

// n doubles from src to dst, W at a time; dst may lie before an overlapping
// src, since each element is read before anything past it is written.
template <typename V>
ALWAYS_INLINE void copy_forward(double *dst, const double *src, int32_t n) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  int32_t i = 0;
  if (dst + n <= src || src + n <= dst)
    for (; i + W <= n; i += W) vstore(dst + i, vload<V>(src + i));
  for (; i < n; ++i) dst[i] = src[i];
}

// All passes over C columns, chunk by chunk along the segment: every pass
// takes a chunk right after the pass before it, so the chunk and the w
// values before it stay in the cache and nothing travels through the full
// work buffers.  Pass q (0 being the loaded column) keeps, in a stretch of
// work of w + CH values, the w values before the chunk followed by the
// chunk; a pass reads at t and t - w exactly what the full-length buffers
// would hold there, head zeros included, so every value is the literal one.
constexpr int32_t CH = 1024;
constexpr int32_t MAX_PASSES = 16;

template <typename V, int C>
ALWAYS_INLINE void blur_chunked(const double *x, int32_t m, int32_t w, int32_t p, double *y, int32_t rows,
                                int32_t skip, double *work) {
  const int32_t span = w + CH, e = p * (w - 1), npos = m + e;
  double *buf[C][MAX_PASSES + 1];
  double s[MAX_PASSES + 1][C];
  for (int c = 0; c < C; ++c)
    for (int32_t q = 0; q <= p; ++q) {
      buf[c][q] = work + ((int64_t)c * (p + 1) + q) * span;
      for (int32_t i = 0; i < w; ++i) buf[c][q][i] = 0.0;  // the head of every segment
      s[q][c] = 0.0;
    }
  for (int32_t u0 = 0; u0 < npos; u0 += CH) {
    const int32_t cl = npos - u0 < CH ? npos - u0 : CH;
    // The first pass reads the column itself where the chunk and the w
    // values before it lie inside it, and otherwise a copy with the head and
    // tail zeros in place.
    const bool inside = u0 >= w && u0 + cl <= m;
    const double *src[C];
    for (int c = 0; c < C; ++c) {
      const double *xc = x + (int64_t)c * m;
      if (inside) {
        src[c] = xc + (u0 - w);
        continue;
      }
      double *b0 = buf[c][0];
      for (int32_t i = 0; i < w + cl; ++i) {
        const int32_t u = u0 - w + i;
        b0[i] = u >= 0 && u < m ? xc[u] : 0.0;
      }
      src[c] = b0;
    }
    // The last pass writes straight into the output where the whole chunk
    // belongs to it; nothing reads that pass's values again.
    const bool kept = u0 >= skip && u0 + cl <= skip + rows;
    if constexpr (C == 1) {
      // One column has one chain per pass: up to four passes run at once.
      for (int32_t q = 1; q <= p;) {
        const int32_t left = p - q + 1;
        const int g = left == 5 ? 3 : left < 4 ? left : 4;
        const double *in[4];
        double *out[4];
        double carried[4];
        for (int i = 0; i < g; ++i) {
          in[i] = i == 0 ? src[0] : buf[0][q + i - 1];
          out[i] = q + i == p && kept ? y + (u0 - skip) : buf[0][q + i] + w;
          carried[i] = s[q + i][0];
        }
        passes_skewed_any<V>(g, in, out, carried, cl, w);
        for (int i = 0; i < g; ++i) s[q + i][0] = carried[i];
        src[0] = buf[0][q + g - 1];
        q += g;
      }
    } else {
      for (int32_t q = 1; q <= p; ++q) {
        double *cur[C];
        for (int c = 0; c < C; ++c) cur[c] = q == p && kept ? y + (int64_t)c * rows + (u0 - skip) : buf[c][q] + w;
        pass_chunk<V, C>(src, cur, s[q], cl, w);
        for (int c = 0; c < C; ++c) src[c] = buf[c][q];
      }
    }
    if (!kept) {
      const int32_t lo = skip > u0 ? skip : u0;
      const int32_t hi = skip + rows < u0 + cl ? skip + rows : u0 + cl;
      if (lo < hi)
        for (int c = 0; c < C; ++c)
          copy_forward<V>(y + (int64_t)c * rows + (lo - skip), buf[c][p] + w + (lo - u0), hi - lo);
    }
    // The last w values of each middle pass become the values before the
    // next chunk.
    for (int c = 0; c < C; ++c)
      for (int32_t q = 1; q < p; ++q) copy_forward<V>(buf[c][q], buf[c][q] + cl, w);
  }
}

template <typename V>
ALWAYS_INLINE void boxblur_body(const double *x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim,
                                double *y, double *a, double *b) {
  constexpr int C = 4;
  const int32_t e = p * (w - 1);
  const int32_t len = m + w + e;
  const int32_t rows = trim ? m : m + e;
  const int32_t skip = trim ? e / 2 : 0;
  // The chunked passes keep their stretches in the first work buffer, which
  // is long enough for them whenever the columns are much longer than a
  // chunk.
  const int64_t need = (int64_t)(p + 1) * (w + CH);
  const int64_t room = (int64_t)k * len;
  if (p <= MAX_PASSES && w <= CH && need <= room) {
    // Eight or four columns side by side where the buffer holds their
    // stretches, so that the chains of their running sums overlap.
    int32_t j = 0;
    if (need * 8 <= room)
      for (; j + 8 <= k; j += 8) blur_chunked<V, 8>(x + j * m, m, w, p, y + j * rows, rows, skip, a);
    if (need * 4 <= room)
      for (; j + 4 <= k; j += 4) blur_chunked<V, 4>(x + j * m, m, w, p, y + j * rows, rows, skip, a);
    for (; j < k; ++j) blur_chunked<V, 1>(x + j * m, m, w, p, y + j * rows, rows, skip, a);
    return;
  }

  // Otherwise the passes run over the full work buffers as the algorithm
  // lays them out.  Samples go after a head of w zeros, so every window
  // sees zeros before the column instead of reading outside its segment.
  for (int32_t j = 0; j < k; ++j) __builtin_memcpy(a + j * len + w, x + j * m, sizeof(double) * (size_t)m);
  double *src = a, *dst = b;
  for (int32_t pass = 1; pass <= p; ++pass) {
    int32_t j = 0;
    for (; j + C <= k; j += C) pass_columns<V, C>(src + j * len, dst + j * len, len, w);
    for (; j < k; ++j) pass_columns<V, 1>(src + j * len, dst + j * len, len, w);
    if (pass < p) {
      double *tmp = src;
      src = dst;
      dst = tmp;
    }
  }
  for (int32_t j = 0; j < k; ++j)
    __builtin_memcpy(y + j * rows, dst + j * len + w + skip, sizeof(double) * (size_t)rows);
}

SIMD_BODIES_END

SIMD_ENTRIES(boxblur, (const double *x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim, double *y, double *a,
              double *b), (x, m, k, w, p, trim, y, a, b));

void boxblur_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], boxblur_kernel *kernel) {
  if (nrhs < 2 || nrhs > 4) mexErrMsgTxt(boxblur_messages::count);
  if (nlhs > 1) mexErrMsgTxt(boxblur_messages::output_count);
  const mxArray *X = prhs[0], *SMOOTH = prhs[1];
  const size_t rows = mxGetM(X), cols = mxGetN(X);
  if (!is_real_double(X) || rows < 2) mexErrMsgTxt(boxblur_messages::x_class);
  if (!fits_int32_elements(X)) mexErrMsgTxt(boxblur_messages::too_many_elements);
  const int32_t m = (int32_t)rows, k = (int32_t)cols;

  // SMOOTH and NPASSES are read as one double each, which only an array of
  // class double holds; a NaN, infinite or huge value gives no width.
  if (mxGetM(SMOOTH) != 1 || mxGetN(SMOOTH) != 1 || !mxIsDouble(SMOOTH))
    mexErrMsgTxt(boxblur_messages::smooth);
  const double smooth = mxGetPr(SMOOTH)[0];
  if (smooth < 1.0 || to_int32(smooth) < 1) mexErrMsgTxt(boxblur_messages::smooth);
  const int32_t w = to_int32(smooth);
  int32_t p = 1;
  if (nrhs >= 3) {
    const mxArray *NPASSES = prhs[2];
    if (mxGetM(NPASSES) != 1 || mxGetN(NPASSES) != 1 || !mxIsDouble(NPASSES))
      mexErrMsgTxt(boxblur_messages::npasses);
    p = to_int32(mxGetPr(NPASSES)[0]);
    if (p < 1) mexErrMsgTxt(boxblur_messages::npasses);
  }
  const bool trim = nrhs == 4;

  // Lengths and offsets are 32-bit in the kernel: formed here in 64 bits and
  // refused before anything is created or allocated if one leaves the range.
  // The output's rows, M + E or M, never exceed L; each test runs only once
  // the one before has passed, so k * len cannot overflow either.
  const int64_t e = (int64_t)p * (w - 1);
  const int64_t len = (int64_t)m + w + e;
  if (e > INT32_MAX || len > INT32_MAX || k * len > INT32_MAX)
    mexErrMsgTxt(boxblur_messages::too_large);
  const int32_t r = trim ? m : m + (int32_t)e;

  mxArray *Y = mxCreateDoubleMatrix(r, k, mxREAL);
  plhs[0] = Y;
  const double *x = mxGetPr(X);
  double *y = mxGetPr(Y);
  checkin_matrix(X);
  checkin_matrix(Y);
  double *a = (double *)mxCalloc((size_t)(k * len), sizeof(double));
  double *b = (double *)mxCalloc((size_t)(k * len), sizeof(double));
  kernel(x, m, k, w, p, trim, y, a, b);
  checkout_matrix(X);
  checkout_matrix(Y);
}

MEX_MODULE_ENTRY(boxblur_gateway, boxblur);
