// meanscale(X) rewrites X.
#include "../cases.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = pick(lengths, i), k = pick(widths, i * 7 + i / 12);
    std::vector<double> x = mixed(r, m * k, 0.12);
    // Columns that start with values clipped to zero keep the sum at zero.
    if (i % 5 == 3)
      for (int32_t j = 0; j < k; ++j)
        for (int32_t t = 0; t < std::min(m, 3); ++t) x[j * m + t] = r.chance(0.5) ? -r.unit() : -0.0;
    Call c{"meanscale", label("%dx%d", m, k), 0, {mat(m, k, x)}, {}, 1};
    Mat out = c.in[0];
    literal_meanscale(out.v.data(), m, k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

[[maybe_unused]] const bool registered = add({"meanscale", 22, make});

}  // namespace
}  // namespace bitcases
