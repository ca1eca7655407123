// K = lowspot(X, INTERVAL) creates K and writes no argument.
#include <vector>

#include "../layouts.h"

namespace {

using namespace layouts;
// Registers layouts in which the window widths share elements with the samples; with no in-place
// rule, the test expects what copies give.
constexpr char name[] = "lowspot";

std::vector<Layout> table() {
  std::vector<Layout> t;
  // Width 4 at position 3 takes in the 1s at positions 2 and 4; K names the first.
  t.push_back({name, 1, "INTERVAL_is_X",
               "lowspot(A, A), A = [3 1 4 1 5 9 2]: the values are the widths too, K = [2 2 2 4 4 2 7]",
               {3, 1, 4, 1, 5, 9, 2}, {view(0, 1, 7), view(0, 1, 7)}});
  t.push_back({name, 1, "overlapping_rows",
               "X = A(1:6), INTERVAL = A(2:7), both rows: K = [1 2 3 3 5 6]",
               {2, 3, 1, 2, 5, 1, 3},
               {view(0, 1, 6), view(1, 1, 6)}});
  return t;
}

[[maybe_unused]] const bool registered = add({name, table});

}  // namespace
