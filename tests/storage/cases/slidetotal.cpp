// slidetotal(X, N) writes into X.
#include <cstdint>
#include <vector>

#include "../layouts.h"
#include "literal.h"

namespace {

using namespace layouts;
// Supplies layouts where N is itself an element of the matrix being rewritten, or sits just after
// it, and the in-place rule that runs the literal loop on a copy of A.
constexpr char name[] = "slidetotal";

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 0, "N_inside_X", "N = X(2) = 2: N is read before X is rewritten; X = [3 5 7 9 5]",
               {1, 2, 3, 4, 5}, {view(0, 5, 1), view(1, 1, 1)}});
  t.push_back({name, 0, "N_in_rewritten_row",
               "N = 2.5 in X's first row, which the call rewrites first: A becomes [4 4 6.5 9 11.5 5]",
               {2.5, 1, 2, 3, 4, 5}, {view(0, 6, 1), view(0, 1, 1)}});
  t.push_back({name, 0, "same_array_twice", "slidetotal(A, A) with A = 1x1 [1]: N = 1, A stays 1",
               {1}, {view(0, 1, 1), view(0, 1, 1)}});
  // Row 3 of column 1 stays 3: its window ends with the column and takes nothing from the 10 that
  // follows in A.
  t.push_back({name, 0, "odd_offset_reshape_N_after",
               "X = A(2:7) as 3x2, N = A(8) = 2 beyond it: each column on its own, A becomes [9 3 5 3 30 50 30 2 9]",
               {9, 1, 2, 3, 10, 20, 30, 2, 9},
               {view(1, 3, 2), view(7, 1, 1)}});
  return t;
}

// N is read before X is rewritten.
void in_place(const Layout &l, const std::vector<double *> &at) {
  // Kept as a double, so that a fractional N such as 2.5 reaches the loop whole.
  const double n = at[1][0];
  literal_slidetotal(at[0], int32_t(l.args[0].rows), int32_t(l.args[0].cols), n);
}

[[maybe_unused]] const bool registered = add({name, table, in_place});

}  // namespace
