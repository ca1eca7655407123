// Every code path of the vertexfit kernel against the literal loop, bit for
// bit (NaN positions compared), with and without the offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "check.h"
#include "literal.h"
#include "paths.h"
#include "vertexfit.h"

using testsupport::PathTest;
using testsupport::same_bits;
using testsupport::special_mix;

namespace {

class VertexfitPaths : public PathTest {
 protected:
  void compare(const std::vector<double> &x, int32_t m, int32_t n) {
    const size_t len = size_t(m) * n;
    std::vector<double> v0(len, -7), s0(len, -7), v1(len, -7), s1(len, -7), v2(len, -7);
    literal_vertexfit(x.data(), v0.data(), s0.data(), m, n);
    vertexfit_on(path(), x.data(), v1.data(), s1.data(), m, n);
    vertexfit_on(path(), x.data(), v2.data(), nullptr, m, n);
    EXPECT_TRUE(same_bits(v0, v1)) << m << " x " << n << ": values";
    EXPECT_TRUE(same_bits(s0, s1)) << m << " x " << n << ": offsets";
    EXPECT_TRUE(same_bits(v0, v2)) << m << " x " << n << ": values without offsets";
  }
};

TEST_P(VertexfitPaths, MatchesTheLiteralLoopForEveryShape) {
  uint32_t seed = 1;
  for (int32_t m : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 33, 1000})
    for (int32_t n : {0, 1, 2, 5}) compare(special_mix(size_t(m) * n, seed++, 0.2), m, n);
}

TEST_P(VertexfitPaths, CasesWhereRegroupingWouldShow) {
  // Rounding of the curvature term, a signed zero offset, infinite and NaN
  // curvature, flat stretches, one column per case.
  const std::vector<std::vector<double>> columns = {
      {10000000000000002.0, 1, 1, 3, 3, 3}, {4, 1, 4, 4, 1, 4},        {INFINITY, 1, 2, 2, 1, INFINITY},
      {INFINITY, INFINITY, INFINITY, 1, 1, 1}, {1, NAN, 0, 2, 0, NAN}, {-0.0, 0.0, -0.0, 0.0, 0.0, -0.0},
      {5, 5, 5, 5, 5, 5}, {1e308, -1e308, 1e308, -1e308, 1e308, 1},  {4.9e-324, 0, 4.9e-324, 1e-310, 0, 1e-310},
  };
  std::vector<double> x;
  for (const auto &c : columns) x.insert(x.end(), c.begin(), c.end());
  compare(x, 6, int32_t(columns.size()));
}

INSTANTIATE_PATHS(VertexfitPaths);

}  // namespace
