#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "check.h"
#include "fracpick.h"
#include "paths.h"
#include "loader.h"
#include "through.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

const std::vector<double> X3 = {10, 20, 40};

struct Picks {
  std::vector<double> x, positions, values;
};
const std::vector<Picks> &worked() {
  static const std::vector<Picks> cases = {
      {X3, {-1, -0.5, 0, 0.25, 1, 1.5, 2, 2.5, 3, 4}, {0, 5, 10, 12.5, 20, 30, 40, 50, 60, 80}},
      // Beyond the 32-bit range every position takes the first segment's line.
      {X3, {nan, inf, -inf, 3e9, -3e9}, {nan, inf, -inf, 30000000010, -29999999990}},
      {{1, 3}, {0.5, 1, -2, 3}, {2, 3, -3, 7}},
      // Order and repetition change nothing.
      {X3, {2.5, -1, 2.5, 0.25, -1}, {50, 0, 50, 12.5, 0}},
      // Signs of zero: -0 + (-1 * 0) is -0; at p = -0, (-1) * (-0 - 0) is +0.
      {{-0.0, -1}, {0, -0.0}, {-0.0, 0.0}},
      // The last floor inside the 32-bit range still extends the last
      // segment; the next position falls back to the first segment's line.
      {X3, {2147483647.5, 2147483648.0}, {42949672950.0, 21474836490.0}},
  };
  return cases;
}

// Each worked table in place, through the kernel and through the module,
// which leaves X as it was.
class FracpickWorked : public testsupport::ThroughTest {};

TEST_P(FracpickWorked, WorkedPositions) {
  for (const Picks &c : worked()) {
    std::vector<double> idx = c.positions;
    if (on_kernel()) {
      fracpick(c.x.data(), static_cast<int32_t>(c.x.size()), idx.data(), static_cast<int32_t>(idx.size()));
    } else {
      mexhost::Module mod{mexhost::module_path("fracpick")};
      Array x = Array::column(c.x);
      Array a = Array::column(c.positions);
      const std::vector<unsigned char> x_before = x.bytes();
      mexhost::Result res = mod.call(0, {&x, &a});
      ASSERT_FALSE(res.failed) << res.error;
      EXPECT_EQ(x_before, x.bytes());
      idx = a.values();
    }
    EXPECT_TRUE(same_bits(c.values, idx));
  }
}
INSTANTIATE_THROUGH(FracpickWorked);

TEST(FracpickKernel, NoPositionsReadNothing) {
  // No positions, on every path: X and the storage past IDX are as before,
  // and null pointers are never dereferenced.
  for (const testsupport::PathCase &p : testsupport::all_paths()) {
    std::vector<double> x = {10, 20}, idx = {0.5, 1.5};
    fracpick_on(p.path, x.data(), 2, idx.data(), 0);
    EXPECT_TRUE(same_bits({10, 20}, x)) << p.name;
    EXPECT_TRUE(same_bits({0.5, 1.5}, idx)) << p.name;
    fracpick_on(p.path, nullptr, 2, nullptr, 0);
  }
}

class FracpickModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("fracpick")};
};

TEST_F(FracpickModule, PositionsWithoutElementsChangeNothing) {
  // A single position passes as a 1 x 1; one with rows but no columns holds
  // no positions and is taken as empty.
  Array x = Array::column(X3);
  for (std::pair<size_t, size_t> shape : {std::pair<size_t, size_t>{0, 1}, {0, 0}, {3, 0}, {1, 0}}) {
    Array idx = Array::matrix(shape.first, shape.second);
    mexhost::Result res = mod.call(0, {&x, &idx});
    EXPECT_FALSE(res.failed) << shape.first << " x " << shape.second << ": " << res.error;
  }
}

}  // namespace
