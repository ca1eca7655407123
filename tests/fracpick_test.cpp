#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "check.h"
#include "fracpick.h"
#include "loader.h"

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

TEST(FracpickKernel, WorkedPositions) {
  for (const Picks &c : worked()) {
    std::vector<double> idx = c.positions;
    fracpick(c.x.data(), static_cast<int32_t>(c.x.size()), idx.data(), static_cast<int32_t>(idx.size()));
    EXPECT_TRUE(same_bits(c.values, idx));
  }
}

TEST(FracpickKernel, NoPositionsReadNothing) {
  fracpick(nullptr, 2, nullptr, 0);
}

class FracpickModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("fracpick")};
};

TEST_F(FracpickModule, WorkedPositionsInPlace) {
  for (const Picks &c : worked()) {
    Array x = Array::column(c.x);
    Array idx = Array::column(c.positions);
    const std::vector<unsigned char> x_before = x.bytes();
    mexhost::Result res = mod.call(0, {&x, &idx});
    ASSERT_FALSE(res.failed) << res.error;
    EXPECT_TRUE(same_bits(c.values, idx.values()));
    EXPECT_EQ(x_before, x.bytes());
  }
}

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

TEST_F(FracpickModule, CreatesNothingWhenAnOutputIsAsked) {
  Array x = Array::column(X3);
  Array idx = Array::scalar(1.5);
  mexhost::Result res = mod.call(1, {&x, &idx});
  ASSERT_FALSE(res.failed) << res.error;
  ASSERT_EQ(1u, res.outputs.size());
  EXPECT_FALSE(res.outputs[0]);
  EXPECT_EQ(0, testsupport::count_queries(res, "mxCreateDoubleMatrix", nullptr));
  EXPECT_TRUE(same_bits({30}, idx.values()));
}

TEST_F(FracpickModule, RefusalsInGatewayOrderLeaveBothUntouched) {
  using testsupport::bad_kinds;
  using testsupport::make_bad;
  const char *cols = "FRACPICK: X and IDX should be column vectors";
  const char *two = "FRACPICK: X should have at least two samples";
  auto virt = [](size_t m, size_t n) { return Array::virtual_size(mxDOUBLE_CLASS, m, n); };
  auto x3 = [] { return Array::column(X3); };
  auto idx = [] { return Array::column({0.5, 1.5}); };
  auto pair = [](Array a, Array b) {
    std::vector<Array> v;
    v.push_back(std::move(a));
    v.push_back(std::move(b));
    return v;
  };
  struct Case {
    const char *what;
    std::function<std::vector<Array>()> in;
    const char *message;
  };
  std::vector<Case> cases = {
      {"one input", [&] { auto v = pair(x3(), idx()); v.pop_back(); return v; }, "FRACPICK takes 2 input arguments"},
      {"three inputs", [&] { auto v = pair(x3(), idx()); v.push_back(idx()); return v; },
       "FRACPICK takes 2 input arguments"},
      {"X int8, IDX complex", [&] { return pair(make_bad(bad_kinds()[1]), make_bad(bad_kinds()[11])); },
       "FRACPICK: X should be doubles"},
      {"IDX complex, X too big", [&] { return pair(virt(size_t(1) << 31, 1), make_bad(bad_kinds()[11])); },
       "FRACPICK: Y should be doubles"},
      {"X of 2^31 rows", [&] { return pair(virt(size_t(1) << 31, 1), virt(size_t(1) << 31, 1)); },
       "FRACPICK: X should have fewer than 2^31 elements"},
      {"IDX of 2^31 rows", [&] { return pair(x3(), virt(size_t(1) << 31, 1)); },
       "FRACPICK: IDX should have fewer than 2^31 elements"},
      {"IDX 1 x 2^32", [&] { return pair(x3(), virt(1, size_t(1) << 32)); },
       "FRACPICK: IDX should have fewer than 2^31 elements"},
      {"X a row", [&] { return pair(Array::row(X3), idx()); }, cols},
      {"IDX a row of two", [&] { return pair(x3(), Array::row({0.5, 1.5})); }, cols},
      {"IDX a row, X one sample", [&] { return pair(Array::scalar(5), Array::row({0.5, 1.5})); }, cols},
      {"X one sample", [&] { return pair(Array::scalar(5), idx()); }, two},
      {"X empty", [&] { return pair(Array::matrix(0, 0), idx()); }, two},
      // Rows but no columns: no samples at all.
      {"X 3 x 0", [&] { return pair(Array::matrix(3, 0), idx()); }, two},
      {"X 3 x 0, IDX empty", [&] { return pair(Array::matrix(3, 0), Array::matrix(0, 1)); }, two},
  };
  for (Case &c : cases) {
    std::vector<Array> v = c.in();
    std::vector<const mxArray *> in;
    for (auto &a : v) in.push_back(a.get());
    std::vector<std::vector<unsigned char>> before;
    for (auto &a : v) before.push_back(a.bytes());
    mexhost::Result res = mod.call(0, in);
    EXPECT_TRUE(res.failed) << c.what;
    EXPECT_EQ(c.message, res.error) << c.what;
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(before[i], v[i].bytes()) << c.what;
  }
}

TEST_F(FracpickModule, EveryNonDoubleKindIsRefusedForEachArgument) {
  for (const auto &kind : testsupport::bad_kinds()) {
    Array bad_x = testsupport::make_bad(kind, 3, 1);
    Array idx = Array::column({0.5});
    EXPECT_EQ("FRACPICK: X should be doubles", mod.call(0, {&bad_x, &idx}).error) << kind.name;
    EXPECT_TRUE(same_bits({0.5}, idx.values())) << kind.name;

    Array x = Array::column(X3);
    Array bad_idx = testsupport::make_bad(kind, 2, 1);
    const std::vector<unsigned char> before = bad_idx.bytes();
    EXPECT_EQ("FRACPICK: Y should be doubles", mod.call(0, {&x, &bad_idx}).error) << kind.name;
    EXPECT_EQ(before, bad_idx.bytes()) << kind.name;
  }
}

TEST_F(FracpickModule, StoresThePlatformApiValues) {
  EXPECT_TRUE(testsupport::stores_platform_api_values(mod));
}

}  // namespace
