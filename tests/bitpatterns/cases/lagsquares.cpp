// lagsquares(X, Y, R, LAGS[, N]) rewrites R: pairs of lags, with and
// without N, X and Y one signal or two.
#include "../cases.h"
#include "gateway.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) {
  const double blocks[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 2.9};  // 0: no fifth argument
  for (int32_t i = 0; i < 34; ++i) {
    const double nb = blocks[i % 11];
    const int32_t n = nb == 0 ? 1 : to_int32(nb);
    const int32_t mr = pick(lengths, i + i / 11);
    const int32_t k = pick(widths, i * 5 + 1);
    const bool zero_tau = i % 3 != 2;  // the (0, tau) form users call most
    std::vector<double> lags(2 * k);
    int32_t xmax = 0, ymax = 0;
    for (int32_t c = 0; c < k; ++c) {
      double xl = zero_tau ? 0.0 : (double)r.below(6);
      double yl = zero_tau ? (double)c : (double)r.below(6);
      if (r.chance(0.1)) yl = yl + 0.75;  // truncated toward zero
      lags[2 * c] = xl;
      lags[2 * c + 1] = yl;
      xmax = std::max(xmax, to_int32(xl));
      ymax = std::max(ymax, to_int32(yl));
    }
    // Every fourth call differences a signal with itself.
    const bool same = i % 4 == 1;
    int32_t mx = xmax + n * mr + r.below(3), my = ymax + n * mr + r.below(3);
    if (same) mx = my = std::max(mx, my);
    Call c{"lagsquares", label("N=%s,mr=%d,K=%d,%s%s", nb == 0 ? "none" : label("%g", nb).c_str(), mr, k,
                               zero_tau ? "0tau" : "pairs", same ? ",X=Y" : ""),
           0, {}, {}, 3};
    c.in.push_back(mat(mx, 1, mixed(r, mx, 0.08)));
    c.in.push_back(same ? c.in[0] : mat(my, 1, mixed(r, my, 0.08)));
    c.in.push_back(mat(mr, k, std::vector<double>(mr * k, -7.0)));
    c.in.push_back(mat(2, k, lags));
    if (nb != 0) c.in.push_back(scalar(nb));
    Mat out = c.in[2];
    literal_lagsquares(c.in[0].v.data(), c.in[1].v.data(), out.v.data(), lags.data(), n, mr, k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

[[maybe_unused]] const bool registered = add({"lagsquares", 12, make});

}  // namespace
}  // namespace bitcases
