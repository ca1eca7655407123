// meanscale(X) writes into X.
#include <cstdint>
#include <vector>

#include "../layouts.h"
#include "literal.h"

namespace {

using namespace layouts;
// Registers columns cut from inside A and the in-place rule that rewrites them on a copy of A, so
// the neighbours outside X must come out unchanged.
constexpr char name[] = "meanscale";

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 0, "odd_offset_column", "X = A(2:6) of A = [-5 5 2 -1 4 3 100]: A becomes [-5 1 1 0 2 4/3 100]",
               {-5, 5, 2, -1, 4, 3, 100}, {view(1, 5, 1)}});
  // The running sum starts anew in column 2: its third value gives 8 * 2 / (7 + 8) = 16/15, with
  // nothing carried over from column 1.
  t.push_back({name, 0, "reshape_columns",
               "X = A(2:9) as 4x2 of A = 1:11: each column as on its own, A becomes [1 1 1 8/7 1.25 1 1 16/15 1.125 "
               "10 11]", iota(11),
               {view(1, 4, 2)}});
  t.push_back({name, 0, "one_column_of_a_matrix",
               "X = A(:, 2) of a 3x3 A: [3 0.3 0.7] becomes [1 1 1.4], the rest stays",
               {9, 9, 9, 3, 0.3, 0.7, 9, 9, 9}, {view(3, 3, 1)}});
  return t;
}

void in_place(const Layout &l, const std::vector<double *> &at) {
  literal_meanscale(at[0], int32_t(l.args[0].rows), int32_t(l.args[0].cols));
}

[[maybe_unused]] const bool registered = add({name, table, in_place});

}  // namespace
