// Every code path of the meanscale kernel against the literal loop, bit for
// bit (NaN positions compared).
#include <gtest/gtest.h>

#include <vector>

#include "check.h"
#include "literal.h"
#include "meanscale.h"
#include "paths.h"

using testsupport::PathTest;
using testsupport::same_bits;
using testsupport::special_mix;

namespace {

class MeanscalePaths : public PathTest {
 protected:
  void compare(const std::vector<double> &input, int32_t m, int32_t k) {
    std::vector<double> want = input, got = input;
    literal_meanscale(want.data(), m, k);
    meanscale_on(path(), got.data(), m, k);
    EXPECT_TRUE(same_bits(want, got)) << m << " x " << k;
  }
};

TEST_P(MeanscalePaths, MatchesTheLiteralLoopForEveryShape) {
  // Rows cover every remainder of the vector width after row 0; column
  // counts cover every remainder of the columns taken side by side.
  uint32_t seed = 1;
  for (int32_t m : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 33, 100})
    for (int32_t k : {1, 2, 3, 4, 5, 6, 7, 8, 9}) compare(special_mix(size_t(m) * k, seed++, 0.2), m, k);
}

TEST_P(MeanscalePaths, LongRunsOfZerosAndValuesThatOverflowTheSum) {
  // The sum stays +0 for a while (results 1), then turns positive; huge
  // values drive it to +Inf, after which finite values give 0.
  const int32_t m = 300;
  std::vector<double> x(size_t(m) * 3, 0.0);
  for (int32_t j = 100; j < m; ++j) x[j] = (j % 7) * 0.3 - 0.5;
  for (int32_t j = 0; j < m; ++j) x[m + j] = j % 50 == 49 ? 1.7e308 : 1e300 * (j % 3);
  for (int32_t j = 0; j < m; ++j) x[2 * m + j] = j % 2 ? -0.0 : std::numeric_limits<double>::denorm_min();
  compare(x, m, 3);
}

TEST_P(MeanscalePaths, LongColumns) {
  compare(special_mix(20000 * 5, 7, 0.01), 20000, 5);
}

INSTANTIATE_PATHS(MeanscalePaths);

}  // namespace
