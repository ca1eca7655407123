#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "check.h"
#include "loader.h"
#include "meanscale.h"
#include "paths.h"
#include "through.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct Column {
  std::vector<double> before, after;
};

// Single columns before and after, exact to the bit.
const std::vector<Column> &worked() {
  static const std::vector<Column> cases = {
      {{5, 2, -1, 4}, {1, 1, 0, 2}},
      {{1, 2, 3, 4, 5}, {1, 1, 1.2, 4.0 / 3.0, 5.0 / 3.5}},
      {{3, 0, 0, 2}, {1, 1, 1, 3}},
      // 0.7 / (1.0 / 3); 0.7 * 3 / 1.0 would be 2.0999999999999996.
      {{9, 0, 0.3, 0.7}, {1, 1, 2, 2.1}},
      {{-2, -3, 0.5, 0.5}, {1, 1, 2, 1.5}},
      {{-0.0, -0.0, 2}, {1, 1, 2}},
      {{1, nan, 3}, {1, 1, 2}},
      {{0, inf, 1}, {1, nan, 0}},
      {{7}, {1}},
      // Row 0 is never used, even when it is NaN or infinite.
      {{nan, 4, 2}, {1, 1, 2.0 / 3.0}},
  };
  return cases;
}

// Each worked column in place, through the kernel and through the module.
class MeanscaleWorked : public testsupport::ThroughTest {};

TEST_P(MeanscaleWorked, WorkedColumns) {
  for (const Column &c : worked()) {
    std::vector<double> x = c.before;
    if (on_kernel()) {
      meanscale(x.data(), static_cast<int32_t>(x.size()), 1);
    } else {
      mexhost::Module mod{mexhost::module_path("meanscale")};
      Array a = Array::column(c.before);
      mexhost::Result res = mod.call(0, {&a});
      ASSERT_FALSE(res.failed) << res.error;
      EXPECT_EQ("", res.printed);
      x = a.values();
    }
    EXPECT_TRUE(same_bits(c.after, x)) << "column of " << c.before.size();
  }
}
INSTANTIATE_THROUGH(MeanscaleWorked);

TEST(MeanscaleKernel, NoColumnsTouchNothing) {
  // Four rows but no columns, on every path: the storage after the call is
  // as before, and a null X is never dereferenced.
  for (const testsupport::PathCase &p : testsupport::all_paths()) {
    std::vector<double> x = {5, 2, -1, 4};
    meanscale_on(p.path, x.data(), 4, 0);
    EXPECT_TRUE(same_bits({5, 2, -1, 4}, x)) << p.name;
    meanscale_on(p.path, nullptr, 4, 0);
  }
}

class MeanscaleModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("meanscale")};
};

TEST_F(MeanscaleModule, ColumnsAreIndependent) {
  // The running sum restarts in every column: the third column alone gives
  // [1, 1, 1, 3], not a continuation of the second.
  Array x = Array::matrix(4, 3, {5, 2, -1, 4, 1, 2, 3, 4, 3, 0, 0, 2});
  ASSERT_FALSE(mod.call(0, {&x}).failed);
  EXPECT_TRUE(same_bits({1, 1, 0, 2, 1, 1, 1.2, 4.0 / 3.0, 1, 1, 1, 3}, x.values()));

  // A row is rows of one-element columns: all become 1.
  Array row = Array::row({-3, 0, nan, 8});
  ASSERT_FALSE(mod.call(0, {&row}).failed);
  EXPECT_TRUE(same_bits({1, 1, 1, 1}, row.values()));
}

}  // namespace
