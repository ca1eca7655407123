// slidetotal(X, N) rewrites X.
#include "../cases.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) {
  const double fracs[] = {0.0, 0.5, 0.0, 0.25, 0.3, 0.0, 0.999};
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(1, pick(lengths, i + 2) - i % 2);
    const int32_t k = pick(widths, i * 5 + 2);
    double frac = fracs[i % 7];
    int32_t f = 1 + r.below(m);
    if (i % 9 == 4) f = m;  // one window over the whole column
    // Keeps a fractional N below m: with m = 5, f = 5 and a fraction of 0.5, f drops to 4 and N is
    // 4.5.
    if (frac != 0.0 && f == m) f = m - 1;
    // Reached just for a column of one row, where the line above took f from 1 to 0; N is then a
    // plain 1.
    if (f < 1) {
      frac = 0.0;
      f = 1;
    }
    const double n = (double)f + frac;
    Call c{"slidetotal", label("%dx%d,N=%g", m, k, n), 0, {mat(m, k, mixed(r, m * k, 0.08)), scalar(n)}, {}, 1};
    Mat out = c.in[0];
    literal_slidetotal(out.v.data(), m, k, n);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

[[maybe_unused]] const bool registered = add({"slidetotal", 32, make});

}  // namespace
}  // namespace bitcases
