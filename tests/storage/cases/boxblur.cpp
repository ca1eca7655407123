// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]) creates Y and writes no argument.
#include <vector>

#include "../layouts.h"

namespace {

using namespace layouts;
// Supplies two layouts whose arguments overlap or adjoin in one array A; add gets no in-place rule
// with them, so they are held to what copies of the arguments give.
constexpr char name[] = "boxblur";

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 1, "SMOOTH_NPASSES_TRIM_in_X",
               "X = A as 6x1, SMOOTH = A(2) = 2, NPASSES = A(1) = 2, the fourth argument X itself: what copies "
               "give, Y = [1.5 2.25 3 4 5 4.25], A unchanged", {2, 2, 3, 4, 5, 6},
               {view(0, 6, 1), view(1, 1, 1), view(0, 1, 1), view(0, 6, 1)}});
  // The 9 in element 0 belongs to neither view, so the test bars access to it during the call.
  t.push_back({name, 1, "odd_offset_reshape",
               "X = A(2:7) as 3x2, SMOOTH = A(8) = 3: what copies give (5x2), A unchanged",
               {9, 1, 2, 3, 4, 5, 6, 3},
               {view(1, 3, 2), view(7, 1, 1)}});
  return t;
}

[[maybe_unused]] const bool registered = add({name, table});

}  // namespace
