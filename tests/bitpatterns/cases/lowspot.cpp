// K = lowspot(X, INTERVAL).
#include "../cases.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t n = std::max(2, pick(lengths, i + 1) + i % 3);
    std::vector<double> x = grainy(r, n, 0.12, -1.0, 1.0);
    std::vector<double> w(n);
    for (double &v : w) {
      // Seven of the 12 draws give a whole width from 0 to n + 1, the other five an odd one. A
      // negated draw of 0 is -0.0, and 2 * n + 1 is more than twice the row: 11 for n = 5.
      const int32_t pickw = r.below(12);
      if (pickw == 0) v = nan;
      else if (pickw == 1) v = -(double)r.below(4);
      else if (pickw == 2) v = 1e10;  // beyond 32 bits: an empty window
      else if (pickw == 3) v = (double)(2 * n + 1);
      else if (pickw == 4) v = (double)r.below(5) + 0.5;
      else v = (double)r.below(n + 2);
    }
    Call c{"lowspot", label("n=%d", n), 1, {mat(1, n, x), mat(1, n, w)}, {}, 0};
    Mat k = mat(1, n, std::vector<double>(n));
    // No argument is marked as rewritten, so k is written to the table as a created output.
    literal_lowspot(x.data(), w.data(), k.v.data(), n);
    c.out.push_back(k);
    calls.push_back(c);
  }
}

[[maybe_unused]] const bool registered = add({"lowspot", 62, make});

}  // namespace
}  // namespace bitcases
