// Every code path of the troughpick2 kernel against the literal loop: the
// column minimum feeds the carried threshold, so its value must be the
// literal one to the bit, NaN at the top of the range and the sign of a
// zero minimum included.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "check.h"
#include "literal.h"
#include "paths.h"
#include "troughpick2.h"

using testsupport::PathTest;
using testsupport::same_bits;
using testsupport::special_mix;

namespace {

class Troughpick2Paths : public PathTest {
 protected:
  void compare(const std::vector<double> &d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t) {
    std::vector<double> want(n, -1), got(n, -1);
    literal_troughpick2(d.data(), m, n, lo, hi, t, want.data());
    troughpick2_on(path(), d.data(), m, n, lo, hi, t, got.data());
    EXPECT_TRUE(same_bits(want, got)) << m << " x " << n << ", rows " << lo << " .. " << hi << ", T = " << t;
  }
};

TEST_P(Troughpick2Paths, MatchesTheLiteralLoopForEveryRange) {
  uint32_t seed = 1;
  for (int32_t m : {1, 2, 5, 9, 17, 40})
    for (int32_t lo = 0; lo < m; lo += 3)
      for (int32_t hi : {lo, lo + 1, lo + 2, lo + 5, lo + 16, lo + 17, m})
        for (double t : {0.5, 0.0, -0.0, -1.0, 3.0}) {
          if (hi > m) continue;
          compare(special_mix(size_t(m) * 6, seed++, 0.15, 1.0), m, 6, lo, hi, t);
        }
}

TEST_P(Troughpick2Paths, ZeroMinimaOfEitherSign) {
  // Zero minima met in either order, at the top and the bottom of the range,
  // added to a zero threshold of either sign.
  const int32_t m = 40;
  std::vector<double> d(size_t(m) * 4, 1.0);
  d[5] = 0.0, d[30] = -0.0;            // +0 first
  d[m + 3] = -0.0, d[m + 20] = 0.0;    // -0 first
  d[2 * m + 0] = -0.0;                 // at the top of the range
  d[3 * m + 39] = 0.0;                 // the last row
  for (double t : {-0.0, 0.0}) compare(d, m, 4, 0, m, t);
}

TEST_P(Troughpick2Paths, DipShapedColumns) {
  std::mt19937_64 g(3);
  std::uniform_real_distribution<double> u(0, 0.1), period(20, 300);
  const int32_t m = 2000, n = 50;
  std::vector<double> d(size_t(m) * n);
  for (int32_t c = 0; c < n; ++c) {
    const double per = period(g);
    for (int32_t j = 0; j < m; ++j) d[size_t(c) * m + j] = (1 - std::cos(6.283185307179586 * j / per)) / 2 + u(g);
  }
  for (double t : {0.01, 0.1, -0.5}) compare(d, m, n, 20, m, t);
}

INSTANTIATE_PATHS(Troughpick2Paths);

}  // namespace
