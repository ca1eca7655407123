#include "literal.h"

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
