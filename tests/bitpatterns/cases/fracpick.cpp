// fracpick(X, IDX) rewrites IDX.
#include "../cases.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = std::max(2, pick(lengths, i + 1));
    const int32_t k = pick(lengths, i * 5 + 2) + i % 4;
    std::vector<double> idx(k);
    for (double &p : idx) {
      // Six of the 14 draws give a special index; the other eight give an ordinary one that may
      // lie up to two outside the column. Draw 5 starts at the last sample: for m = 5 it is 4 plus
      // a fraction.
      const int32_t kind = r.below(14);
      if (kind == 0) p = nan;
      else if (kind == 1) p = r.chance(0.5) ? inf : -inf;
      else if (kind == 2) p = r.chance(0.5) ? -0.0 : 0.0;
      else if (kind == 3) p = (double)r.below(m + 2);  // on a sample, and past the last
      else if (kind == 4) p = r.chance(0.5) ? 3e9 : -3e9;  // floors beyond 32 bits
      else if (kind == 5) p = (double)(m - 1) + r.unit();
      else p = r.between(-2.0, (double)m + 2.0);
    }
    // The closing 2 marks IDX as rewritten, so the table writes the result as "arg 2" instead of
    // "out".
    Call c{"fracpick", label("m=%d,k=%d", m, k), 0, {mat(m, 1, mixed(r, m, 0.1)), mat(k, 1, idx)}, {}, 2};
    // The loop works on this copy, so c.in[1] keeps the indices from before the call.
    Mat out = c.in[1];
    literal_fracpick(c.in[0].v.data(), m, out.v.data(), k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

[[maybe_unused]] const bool registered = add({"fracpick", 82, make});

}  // namespace
}  // namespace bitcases
