// Every code path of the fracpick kernel against the literal loop, bit for
// bit (NaN positions compared): positions in every segment, at and around
// both ends and the limits of the 32-bit segment index.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "check.h"
#include "fracpick.h"
#include "literal.h"
#include "paths.h"

using testsupport::PathTest;
using testsupport::same_bits;
using testsupport::special_mix;

namespace {

class FracpickPaths : public PathTest {
 protected:
  void compare(const std::vector<double> &x, const std::vector<double> &positions) {
    const int32_t m = int32_t(x.size()), k = int32_t(positions.size());
    std::vector<double> want = positions, got = positions;
    literal_fracpick(x.data(), m, want.data(), k);
    fracpick_on(path(), x.data(), m, got.data(), k);
    EXPECT_TRUE(same_bits(want, got)) << "m = " << m << ", k = " << k;
  }
};

std::vector<double> positions_for(int32_t m, size_t k, uint32_t seed) {
  const double edge[] = {NAN, INFINITY, -INFINITY, 0.0, -0.0, -0.5, -1.0, 0.5, 1.0,
                         double(m - 2), m - 1.5, double(m - 1), m - 0.5, double(m), m + 0.25,
                         -2147483648.0, -2147483648.5, -2147483649.0, 2147483647.0, 2147483647.5,
                         2147483648.0, 3e9, -3e9, 1e300, -1e300, 4.9e-324, -4.9e-324};
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-3.0, m + 3.0), pick(0, 1);
  std::uniform_int_distribution<size_t> which(0, sizeof edge / sizeof edge[0] - 1);
  std::vector<double> v(k);
  for (double &e : v) e = pick(g) < 0.4 ? edge[which(g)] : u(g);
  return v;
}

TEST_P(FracpickPaths, MatchesTheLiteralLoopForEveryShape) {
  // W positions that all lie inside the column go side by side, any other
  // group one position at a time: the edge cases mixed in give both, in
  // columns short and long.
  uint32_t seed = 1;
  for (int32_t m : {2, 3, 5, 17, 1000, 65535, 65536})
    for (size_t k : {0, 1, 2, 3, 4, 5, 7, 8, 9, 31, 100, 1000}) {
      compare(special_mix(m, seed, 0.0), positions_for(m, k, seed + 1));
      compare(special_mix(m, seed + 2, 0.3), positions_for(m, k, seed + 3));
      seed += 4;
    }
}

TEST_P(FracpickPaths, ManyPositionsOverALongColumn) {
  // Far more positions than the look-ahead, over a column larger than the
  // caches; the last positions have nothing left to fetch ahead.
  compare(special_mix(300000, 3, 0.01), positions_for(300000, 100003, 4));
}

TEST_P(FracpickPaths, PositionsInTheSamplesOwnStorage) {
  // fracpick(X, X), or IDX a later part of the very array X lies in: each
  // position reads samples the ones before it rewrote, so every path must
  // take them one at a time in ascending order, as the literal loop does.
  const int32_t m = 70000;
  for (int32_t offset : {0, 1, 5, 40000}) {
    std::vector<double> base = special_mix(size_t(m) + size_t(offset), 11, 0.01, double(m));
    for (double &v : base) v = std::fabs(v);  // positions mostly inside the column
    std::vector<double> want = base, got = base;
    const int32_t k = m - (offset > 0 ? 1 : 0);
    literal_fracpick(want.data(), m, want.data() + offset, k);
    fracpick_on(path(), got.data(), m, got.data() + offset, k);
    EXPECT_TRUE(same_bits(want, got)) << "positions from element " << offset;
  }
}

INSTANTIATE_PATHS(FracpickPaths);

}  // namespace
