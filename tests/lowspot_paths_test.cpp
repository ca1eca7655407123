// Every code path of the lowspot kernel against the literal scan: windows
// that slide, grow, shrink and jump, on data full of ties, NaN and signed
// zeros, so that the carried minimum and its first position are tested
// wherever they could go stale.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "check.h"
#include "literal.h"
#include "lowspot.h"
#include "paths.h"

using testsupport::PathTest;
using testsupport::same_bits;
using testsupport::special_mix;

namespace {

class LowspotPaths : public PathTest {
 protected:
  void compare(const std::vector<double> &x, const std::vector<double> &interval, const char *what) {
    const int32_t n = int32_t(x.size());
    std::vector<double> want(n, -1), got(n, -1);
    literal_lowspot(x.data(), interval.data(), want.data(), n);
    lowspot_on(path(), x.data(), interval.data(), got.data(), n);
    EXPECT_TRUE(same_bits(want, got)) << what << ", n = " << n;
  }
};

// Few distinct values, so that equal minima occur in most windows; both
// zeros count as equal, NaN never wins.
std::vector<double> ties(size_t n, uint32_t seed) {
  std::mt19937 g(seed);
  const double pool[] = {3, 1, 2, 0.0, -0.0, NAN, 1, -1, INFINITY, -INFINITY};
  std::uniform_int_distribution<int> u(0, 9);
  std::vector<double> v(n);
  for (double &e : v) e = pool[u(g)];
  return v;
}

TEST_P(LowspotPaths, ConstantWidths) {
  uint32_t seed = 1;
  for (int32_t n : {2, 3, 7, 17, 64, 301})
    for (double w : {0.0, 1.0, 2.0, 3.0, 4.5, 7.0, 8.0, 16.0, 33.0, 100.0, 1e9, -1.0, -6.0})
      for (int kind = 0; kind < 3; ++kind) {
        std::vector<double> x = kind == 0 ? ties(n, seed++) : special_mix(n, seed++, kind == 1 ? 0.3 : 0.0);
        compare(x, std::vector<double>(n, w), "constant width");
      }
}

TEST_P(LowspotPaths, WidthsThatChangeFromElementToElement) {
  std::mt19937 g(7);
  for (int round = 0; round < 40; ++round) {
    const int32_t n = 1 + int32_t(g() % 500) + 1;
    std::vector<double> x = round % 2 ? ties(n, round) : special_mix(n, round, 0.2);
    std::vector<double> interval(n);
    // Random widths, slowly drifting widths, and widths with odd entries.
    double drift = 10;
    for (int32_t i = 0; i < n; ++i) {
      switch (round % 4) {
        case 0: interval[i] = double(g() % 80); break;
        case 1: drift += double(int(g() % 5) - 2); interval[i] = drift; break;
        case 2: interval[i] = g() % 9 == 0 ? (g() % 2 ? NAN : -3.0) : 20.0 + (g() % 3); break;
        default: interval[i] = i % 50 < 25 ? 9 : 31; break;
      }
    }
    compare(x, interval, "changing widths");
  }
}

TEST_P(LowspotPaths, MonotoneRowsMoveTheMinimumEveryStep) {
  // Rising values: the least leaves every window at once.  Falling ones:
  // it is always the newest element.
  const int32_t n = 3000;
  std::vector<double> up(n), down(n);
  for (int32_t i = 0; i < n; ++i) {
    up[i] = i * 0.5;
    down[i] = -i * 0.5;
  }
  for (double w : {5.0, 200.0, 2000.0}) {
    compare(up, std::vector<double>(n, w), "rising");
    compare(down, std::vector<double>(n, w), "falling");
  }
}

INSTANTIATE_PATHS(LowspotPaths);

}  // namespace
