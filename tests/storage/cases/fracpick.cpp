// fracpick(X, IDX) writes into IDX.
#include <cstdint>
#include <limits>
#include <vector>

#include "../layouts.h"
#include "literal.h"

namespace {

using namespace layouts;
// Pairs layouts in which positions share an array with samples with the in-place rule that
// predicts their outcome: the literal loop run on a copy of A, argument 0 being the samples and
// argument 1 the positions it overwrites.
constexpr char name[] = "fracpick";

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

std::vector<Layout> table() {
  std::vector<Layout> t;
  // Position 0 reads element 0 after position 0.5 has made it (0.5 + 1.5) / 2 = 1; from copies it
  // would give 0.5.
  t.push_back({name, 0, "IDX_is_X",
               "fracpick(A, A): the positions go in ascending order, each reading the samples the ones before it "
               "rewrote: A becomes [1 0.75 1 3 1.25]",
               {0.5, 1.5, 0, 3, -1}, {view(0, 5, 1), view(0, 5, 1)}});
  // Position 2.5 gives (15 + 2.5) / 2 = 8.75, where copies would give (0.5 + 2.5) / 2 = 1.5.
  t.push_back({name, 0, "IDX_over_X_tail",
               "X = A(1:4), IDX = A(3:6) = [0.5 2.5 1e10 NaN]: position 2.5 reads the 15 that position 0.5 "
               "wrote; A becomes [10 20 15 8.75 100000000010 NaN]",
               {10, 20, 0.5, 2.5, 1e10, nan}, {view(0, 4, 1), view(2, 4, 1)}});
  t.push_back({name, 0, "X_after_IDX_odd",
               "IDX = A(2:4) and X = A(5:8), apart in one array: what copies give, IDX = [12.5 80 -Inf]",
               {9, 0.25, 3, -inf, 10, 20, 40, 80},
               {view(4, 4, 1), view(1, 3, 1)}});
  return t;
}

void in_place(const Layout &l, const std::vector<double *> &at) {
  literal_fracpick(at[0], int32_t(l.args[0].rows), at[1], int32_t(l.args[1].rows));
}

[[maybe_unused]] const bool registered = add({name, table, in_place});

}  // namespace
