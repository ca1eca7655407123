/*
 * Tests lowspot, which gives for each element the 1-based position of the least value in a window
 * around it. One table of cases runs through the kernel and through the loaded module. A width w
 * is cut to a whole number, and the window starts w / 2 (whole division) before the element and is
 * clipped to the row. The element itself is the first candidate and gives way only to a strictly
 * smaller value, so it keeps its place on a tie; among smaller equal values the first wins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "loader.h"
#include "lowspot.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

const std::vector<double> X7 = {4, 2, 3, 1, 5, 1, 6};

std::vector<double> all(size_t n, double w) { return std::vector<double>(n, w); }

struct Case {
  const char *what;
  std::vector<double> x, interval, k;
};

// Shared by the kernel and the module: each K is 1-based.
const std::vector<Case> &cases() {
  // Width 3 at the fifth element of X7 sees 1, 5, 1 and gives 4, the earlier 1; width 2 at the
  // first sees only itself. A NaN element keeps its own position, since nothing compares less than
  // NaN. An infinite width acts as an empty window, not as the whole row: the first of 2, 1, 3
  // gives 1, not 2.
  static const std::vector<Case> c = {
      {"odd width", X7, all(7, 3), {2, 2, 4, 4, 4, 6, 6}},
      {"even width reaches further back", X7, all(7, 2), {1, 2, 2, 4, 4, 6, 6}},
      {"widths of their own", X7, {1, 3, 5, 2, 4, 7, 0}, {1, 2, 4, 4, 4, 6, 7}},
      {"equal earlier value does not win", {7, 3, 3, 9}, all(4, 3), {2, 2, 3, 3}},
      {"ends", {1, 5, 1}, all(3, 3), {1, 1, 3}},
      {"widths 0.9, -0.5 and 1 keep every element", {3, 2, 1}, {0.9, -0.5, 1}, {1, 2, 3}},
      {"2.9 acts as 2 and 3.7 as 3", {3, 2, 1, 0}, {2.9, 2.9, 3.7, 3.7}, {1, 2, 4, 4}},
      {"window wider than the row", {5, 4}, {100, 100}, {2, 2}},
      {"widest window", {5, 4, 6}, all(3, 2147483647.0), {2, 2, 2}},
      {"NaN element is never chosen", {2, nan, 1, 3}, all(4, 3), {1, 2, 3, 3}},
      {"NaN and out-of-range widths", {2, 1, 3}, {nan, 1e10, -1e10}, {1, 2, 3}},
      {"infinite widths", {2, 1, 3}, {inf, -inf, inf}, {1, 2, 3}},
      {"+0 and -0 are equal", {0.0, -0.0}, all(2, 3), {1, 2}},
      {"-inf is chosen and keeps its place", {1, -inf, -inf}, all(3, 3), {2, 2, 3}},
      // Negative widths are empty windows, however far they reach.
      {"width -1", {1, 3, 1, 0}, all(4, -1), {1, 2, 3, 4}},
      {"width -2", {1, 3, 1, 0}, all(4, -2), {1, 2, 3, 4}},
      {"width -7", {1, 3, 1, 0}, all(4, -7), {1, 2, 3, 4}},
      {"most negative width", {1, 3, 1, 0}, all(4, -2147483647.0), {1, 2, 3, 4}},
  };
  return c;
}

TEST(LowspotKernel, Cases) {
  for (const Case &c : cases()) {
    // No position is -1, so an entry left unwritten shows up.
    std::vector<double> k(c.x.size(), -1);
    lowspot(c.x.data(), c.interval.data(), k.data(), static_cast<int32_t>(c.x.size()));
    EXPECT_TRUE(same_bits(c.k, k)) << c.what;
  }
}

TEST(LowspotKernel, WindowStaysInsideTheRow) {
  // Exactly n elements: anything read past either end is an ASan error.
  std::vector<double> x = {9, 8, 7, 6, 5};
  // The largest odd and even widths, a far negative one, then one above, at and one below the
  // row's length of 5.
  for (double w : {2147483647.0, 2147483646.0, -2147483647.0, 6.0, 5.0, 4.0}) {
    std::vector<double> interval(x.size(), w);
    std::vector<double> k(x.size());
    lowspot(x.data(), interval.data(), k.data(), 5);
    for (size_t i = 0; i < k.size(); ++i) EXPECT_TRUE(k[i] >= 1 && k[i] <= 5) << w;
  }
}

class LowspotModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("lowspot")};
};

TEST_F(LowspotModule, Cases) {
  for (const Case &c : cases()) {
    Array X = Array::row(c.x);
    Array I = Array::row(c.interval);
    mexhost::Result res = mod.call(1, {&X, &I});
    ASSERT_FALSE(res.failed) << c.what << ": " << res.error;
    ASSERT_EQ(1u, res.outputs[0].rows());
    EXPECT_TRUE(same_bits(c.k, res.outputs[0].values())) << c.what;
    // Unlike lagsquares with R, the module returns K as an output, and both inputs must come back
    // unchanged.
    EXPECT_TRUE(same_bits(c.x, X.values())) << c.what;
    EXPECT_TRUE(same_bits(c.interval, I.values())) << c.what;
  }
}

TEST_F(LowspotModule, HooksAndCreation) {
  Array X = Array::row(X7), I = Array::row(all(7, 3));
  mexhost::Result res = mod.call(1, {&X, &I});
  ASSERT_FALSE(res.failed) << res.error;
  using testsupport::count_queries;
  EXPECT_EQ(1, count_queries(res, "mxCreateDoubleMatrix", nullptr));
  const mxArray *k = res.outputs[0].get();
  // Data taken, checked in and checked out: three mxGetPr each.
  for (const mxArray *a : std::vector<const mxArray *>{X.get(), I.get(), k}) EXPECT_EQ(3, count_queries(res, "mxGetPr", a));
}

}  // namespace
