#include "literal.h"

#include <math.h>

#include "gateway.h"

void literal_lagsquares(const double *x, const double *y, double *r, const double *lags, int32_t n,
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
      double s = 0.0;
      for (int32_t t = 0; t < n; ++t) {
        double d = x[xl + j * n + t] - y[yl + j * n + t];
        s = s + d * d;
      }
      out[j] = s;
    }
  }
}

void literal_meanscale(double *x, int32_t m, int32_t ncols) {
  for (int32_t i = 0; i < ncols; ++i) {
    double *col = x + i * m;
    col[0] = 1.0;
    double s = 0.0;
    for (int32_t j = 1; j < m; ++j) {
      // Only rows before j have been rewritten, so row j still holds its
      // input.  Negative values, zeros and NaN count as +0.
      const double e = col[j];
      const double w = 0.0 < e ? e : 0.0;
      s = s + w;
      if (s > 0.0) {
        // Two divisions in this order: w * j / s rounds differently.
        const double q = s / (double)j;
        col[j] = w / q;
      } else {
        col[j] = 1.0;
      }
    }
  }
}

void literal_slidetotal(double *x, int32_t m, int32_t k, double n) {
  const int32_t f = to_int32(floor(n));
  // A window that starts before the column or ends past it has no rows.
  if (f < 1 || f > m) return;
  const double frac = n - (double)f;
  const bool whole = frac == 0.0;
  for (int32_t j = 0; j < k; ++j) {
    double *col = x + j * m;
    double s = 0.0;
    for (int32_t i = 0; i < f - 1; ++i) s = s + col[i];
    for (int32_t i = 0; i <= m - f; ++i) {
      // Rows are rewritten in ascending order and i+f-1 >= i, so row i+f-1
      // still holds its input; row i is read before it is written.
      const double a = col[i];
      const double b = col[i + f - 1];
      s = s + b;
      col[i] = whole ? s : (frac * b) + s;
      // The frac term never enters the carried sum.
      s = s - a;
    }
  }
}

void literal_boxblur(const double *x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim, double *y,
                     double *a, double *b) {
  const int32_t e = p * (w - 1);
  const int32_t len = m + w + e;
  // Samples go after a head of w zeros, so every window below sees zeros
  // before the column instead of reading outside its segment.
  for (int32_t j = 0; j < k; ++j)
    for (int32_t i = 0; i < m; ++i) a[j * len + w + i] = x[j * m + i];

  double *src = a, *dst = b;
  const double width = (double)w;
  for (int32_t pass = 1; pass <= p; ++pass) {
    for (int32_t j = 0; j < k; ++j) {
      const double *s_col = src + j * len;
      double *d_col = dst + j * len;
      double s = 0.0;
      // The head is zero, so the carried sum at t is the sum of the w
      // elements that end at t.
      for (int32_t t = w; t < len; ++t) {
        s = s + (s_col[t] - s_col[t - w]);
        d_col[t] = s / width;
      }
    }
    if (pass < p) {
      double *tmp = src;
      src = dst;
      dst = tmp;
    }
  }

  const int32_t rows = trim ? m : m + e;
  const int32_t skip = trim ? e / 2 : 0;
  for (int32_t j = 0; j < k; ++j)
    for (int32_t i = 0; i < rows; ++i) y[j * rows + i] = dst[j * len + w + skip + i];
}

void literal_fracpick(const double *x, int32_t m, double *idx, int32_t k) {
  for (int32_t i = 0; i < k; ++i) {
    const double p = idx[i];
    // NaN, the infinities and floors beyond 32 bits give INT32_MIN and so
    // take the first segment's line, which no index of x depends on.
    const int32_t seg = to_int32(floor(p));
    if (seg < 0) {
      idx[i] = x[0] + (x[1] - x[0]) * p;
    } else if (seg <= m - 2) {
      idx[i] = x[seg] + (x[seg + 1] - x[seg]) * (p - (double)seg);
    } else {
      // (p - m) + 1 in two roundings, not p - (m - 1).
      idx[i] = x[m - 1] + ((p - (double)m) + 1.0) * (x[m - 1] - x[m - 2]);
    }
  }
}

int32_t literal_dip_scan(const double *column, int32_t lo, int32_t hi, double threshold) {
  if (lo >= hi) return lo;
  double v = column[lo];
  int32_t r = lo;
  int32_t e = hi;
  for (int32_t j = lo; j < e; ++j) {
    const double x = column[j];
    // v is still the minimum of the rows before j, so an equal value cuts
    // too.  For j >= 0, floor(1.5*j) = j + floor(j/2); it leaves the 32-bit
    // range once j passes 2^31/1.5, so it is formed in 64 bits and then
    // clamped to hi.
    if (threshold > x && x <= v) {
      const int64_t cut = (int64_t)j + j / 2;
      e = cut < hi ? (int32_t)cut : hi;
    }
    if (x < v) {
      v = x;
      r = j;
    }
  }
  return r;
}

void literal_troughpick(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t,
                        double *p) {
  for (int32_t c = 0; c < n; ++c) p[c] = (double)literal_dip_scan(d + c * m, lo, hi, t);
}

void literal_troughpick2(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t,
                         double *p) {
  double threshold = t;
  for (int32_t c = 0; c < n; ++c) {
    if (lo >= hi) {
      p[c] = (double)lo;
      continue;
    }
    const double *col = d + c * m;
    // Top to bottom with a strict test: a NaN at row lo stays the minimum,
    // a NaN further down is passed over.
    double least = col[lo];
    for (int32_t j = lo + 1; j < hi; ++j)
      if (col[j] < least) least = col[j];
    threshold = threshold + least;
    p[c] = (double)literal_dip_scan(col, lo, hi, threshold);
  }
}

void literal_lowspot(const double *x, const double *interval, double *k, int32_t n) {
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

void literal_vertexfit(const double *x, double *v, double *s, int32_t m, int32_t n) {
  for (int32_t c = 0; c < n; ++c) {
    const double *xc = x + c * m;
    double *vc = v + c * m;
    double *sc = s ? s + c * m : nullptr;
    vc[0] = xc[0];
    if (sc) sc[0] = 0.0;
    for (int32_t i = 1; i < m - 1; ++i) {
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
    vc[m - 1] = xc[m - 1];
    if (sc) sc[m - 1] = 0.0;
  }
}
