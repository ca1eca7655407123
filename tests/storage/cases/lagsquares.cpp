// lagsquares(X, Y, R, LAGS[, N]) writes into R.  The first four layouts are
// the calls that read outside X before the pairs took the checked lags.
#include <cstdint>
#include <limits>
#include <vector>

#include "../../../gateway/gateway.h"
#include "../layouts.h"
#include "literal.h"

namespace {

using namespace layouts;
// Exercises overlaps of the result matrix with the lags, the count and the samples. table gives
// the arrays; in_place predicts the outcome by taking the lags and N by value and then running the
// literal loop on the shared storage. So results written over lags never steer a later pair, while
// results written over samples are read by later pairs. A column of LAGS is one pair: an offset
// into X, then one into Y.
constexpr char name[] = "lagsquares";

const double nan = std::numeric_limits<double>::quiet_NaN();

std::vector<Layout> table() {
  std::vector<Layout> t;
  std::vector<double> a998(1000, 0.0);
  a998[0] = 998;
  // (0 - 2)^2 = 4 fills both rows of pair 1; taken as lags, the 4s would point outside the
  // 2-element X.
  t.push_back({name, 0, "R_over_LAGS_columns",
               "R = A(3:6) as 2x2 over LAGS = A(1:4) as 2x2: pair 2 takes its checked lags (0, 0), not pair 1's "
               "results (4, 4); A becomes [0 0 4 4 4 4]",
               std::vector<double>(6, 0.0),
               {own(2, 1, {0, 0}), own(2, 1, {2, 2}), view(2, 2, 2), view(0, 2, 2)}});
  // 46340 is the largest whole number whose square fits int32_t (at most 2147483647), so the
  // result would still convert to an integer if it were taken for a lag.
  t.push_back({name, 0, "R_over_LAGS_huge_square",
               "as above with Y = [46340; 0]: A becomes [0 0 2147395600 0 2147395600 0]; the square is a result, "
               "never a lag",
               std::vector<double>(6, 0.0),
               {own(2, 1, {0, 0}), own(2, 1, {46340, 0}), view(2, 2, 2), view(0, 2, 2)}});
  t.push_back({name, 0, "R_over_LAGS_NaN_square",
               "as above with X = [NaN; 0]: A becomes [0 0 NaN 0 NaN 0]; the NaN is a result, never a lag",
               std::vector<double>(6, 0.0),
               {own(2, 1, {nan, 0}), own(2, 1, {0, 0}), view(2, 2, 2), view(0, 2, 2)}});
  t.push_back({name, 0, "X_Y_R_LAGS_one_array",
               "X = Y = A (1000 samples), R = A(3:6), LAGS = A(1:4): pair 1 (998, 0) writes 996004 and 0 over "
               "pair 2's lags, which stay (0, 0); A(1:6) becomes [998 0 996004 0 0 0]",
               a998, {view(0, 1000, 1), view(0, 1000, 1), view(2, 2, 2), view(0, 2, 2)}});
  // Pair 1 writes 4, 0 and 25 to elements 1 to 3, over its own second lag and both of pair 2's (2,
  // 0); pair 2 still starts at X's third sample, giving (3 - 0.5)^2 = 6.25.
  t.push_back({name, 0, "R_over_later_LAGS_3_rows",
               "R (3 rows) from A's element 1 over LAGS (2x4) from element 0: every pair after the first has its "
               "lags overwritten before it starts and takes the checked ones; A becomes "
               "[0 4 0 25 6.25 25 9 9 1 16 1 36 9]",
               {0, 1, 2, 0, 1, 1, 0, 2, 9, 9, 9, 9, 9},
               {own(8, 1, {1, 2, 3, 4, 5, 6, 7, 8}), own(8, 1, {0.5, -1, 2, 8, 0, 3, 1, -2}), view(1, 3, 4),
                view(0, 2, 4)}});
  t.push_back({name, 0, "R_is_LAGS",
               "R and LAGS the same 2x3 part of A: each pair reads its lags before its results replace them; A "
               "becomes [9 0 9 9 1 0 9 9]",
               {9, 0, 1, 1, 2, 0, 1, 9},
               {own(5, 1, {1, 2, 3, 4, 5}), own(5, 1, {0, 1, -1, 2, -2}), view(1, 2, 3), view(1, 2, 3)}});
  // Each row sums N = 2 squares: (1 - 8)^2 + (2 - 7)^2 = 74, which lands on the element N came
  // from.
  t.push_back({name, 0, "R_over_LAGS_with_N",
               "N = 2 from A's element in LAGS's second column, which R overwrites: N and the lags are the values "
               "the gateway checked; A becomes [0 0 74 10 20 4 7 7]",
               {0, 0, 2, 1, 7, 7, 7, 7},
               {own(8, 1, {1, 2, 3, 4, 5, 6, 7, 8}), own(8, 1, {8, 7, 6, 5, 4, 3, 2, 1}), view(2, 2, 2), view(0, 2, 2),
                view(2, 1, 1)}});
  // Pair 2 reads the 25 now in element 4: (25 - 1)^2 = 576, where copies would give (5 - 1)^2 =
  // 16.
  t.push_back({name, 0, "R_over_X",
               "R = A(5:8) as 2x2 over the samples X = Y = A(1:8), pairs (0, 5) and (4, 0): the literal order, "
               "the second pair reading the first one's results as samples; A becomes [1 2 3 4 25 25 576 529]",
               {1, 2, 3, 4, 5, 6, 7, 8},
               {view(0, 8, 1), view(0, 8, 1), view(4, 2, 2), own(2, 2, {0, 5, 4, 0})}});
  t.push_back({name, 0, "R_over_Y_N3",
               "N = 3, R = A(2:3) as 1x2 over Y = A(1:12), pairs (0, 0) and (3, 1): the second pair's block "
               "starts at the first one's result; A(2:3) becomes [5.6875 98.72265625]",
               iota(12, 0.25),
               {own(6, 1, {1, -1, 2, -2, 3, -3}), view(0, 12, 1), view(1, 1, 2), own(2, 2, {0, 0, 3, 1}),
                own(1, 1, {3})}});
  t.push_back({name, 0, "same_array_everywhere", "X = Y = R = LAGS = N = A = [0; 0]: every result is 0",
               {0, 0}, {view(0, 2, 1), view(0, 2, 1), view(0, 2, 1), view(0, 2, 1), view(0, 2, 1)}});
  // The samples rise by 1 and Y starts 2 higher than X, so a pair (p, q) gives (p - q - 2)^2 in
  // every row: (20, 2) gives 16^2 = 256.
  t.push_back({name, 0, "X_Y_odd_views_R_own",
               "X = A(2:40) and Y = A(4:40), R of its own (9 rows, 3 pairs): what copies of X and Y give, "
               "R = [4 16 256] in every row",
               iota(40, -9.5),
               {view(1, 39, 1), view(3, 37, 1), own(9, 3, std::vector<double>(27, -7)),
                own(2, 3, {0, 0, 1, 3, 20, 2})}});
  t.push_back({name, 0, "LAGS_in_X_R_own",
               "LAGS = A(1:4) inside the samples X = Y = A: A unchanged, R = [1 4; 4 1; 16 1]",
               {0, 2, 1, 0, 5, 6, 7, 8},
               {view(0, 8, 1), view(0, 8, 1), own(3, 2, std::vector<double>(6, -7)), view(0, 2, 2)}});
  return t;
}

// The gateway checks the lags and N before the kernel runs, and the kernel
// takes the lags from its own copy of them.
void in_place(const Layout &l, const std::vector<double *> &at) {
  const std::vector<Arg> &g = l.args;
  // Two lags per pair, hence 2 * cols values. The copy must come before the loop, since R may lie
  // over LAGS.
  const std::vector<double> lags(at[3], at[3] + 2 * g[3].cols);
  // N is optional and counts as 1 when absent; read here, its value outlasts R being written over
  // it.
  const int32_t n = g.size() == 5 ? to_int32(at[4][0]) : 1;
  literal_lagsquares(at[0], at[1], at[2], lags.data(), n, int32_t(g[2].rows), int32_t(g[2].cols));
}

[[maybe_unused]] const bool registered = add({name, table, in_place});

}  // namespace
