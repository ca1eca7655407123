// The slidetotal kernel, which takes several columns side by side, against
// the literal loop, bit for bit (NaN positions compared).  It has one code
// path for every CPU.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "check.h"
#include "literal.h"
#include "paths.h"
#include "slidetotal.h"

using testsupport::same_bits;
using testsupport::special_mix;

namespace {

void compare(const std::vector<double> &input, int32_t m, int32_t k, double n) {
  std::vector<double> want = input, got = input;
  literal_slidetotal(want.data(), m, k, n);
  slidetotal(got.data(), m, k, n);
  EXPECT_TRUE(same_bits(want, got)) << m << " x " << k << ", N = " << n;
}

TEST(SlidetotalColumns, MatchesTheLiteralLoopForEveryColumnCount) {
  // Column counts cover every remainder of the groups of eight, four and two.
  uint32_t seed = 1;
  for (int32_t k = 0; k <= 19; ++k)
    for (int32_t m : {1, 2, 5, 9, 40})
      for (double n : {1.0, 1.5, 2.0, 3.25, 7.0, 7.9, double(m), m - 0.5, 0.5, -3.0, std::nan("")})
        compare(special_mix(size_t(m) * k, seed++, 0.1), m, k, n);
}

TEST(SlidetotalColumns, FinitePrefixThenSpecials) {
  // Long columns where the specials come late, so many rows are ordinary
  // sums before Inf and NaN take over the carried sum.
  const int32_t m = 5000, k = 11;
  std::vector<double> x = special_mix(size_t(m) * k, 3, 0.0);
  for (int32_t c = 0; c < k; ++c) x[size_t(c) * m + 4000 + c] = c % 2 ? INFINITY : NAN;
  for (double n : {100.0, 100.5}) compare(x, m, k, n);
}

}  // namespace
