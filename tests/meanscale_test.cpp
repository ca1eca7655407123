#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "check.h"
#include "loader.h"
#include "meanscale.h"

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

TEST(MeanscaleKernel, WorkedColumns) {
  for (const Column &c : worked()) {
    std::vector<double> x = c.before;
    meanscale(x.data(), static_cast<int32_t>(x.size()), 1);
    EXPECT_TRUE(same_bits(c.after, x)) << "column of " << c.before.size();
  }
}

TEST(MeanscaleKernel, NoColumnsTouchNothing) {
  meanscale(nullptr, 4, 0);
}

class MeanscaleModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("meanscale")};
};

TEST_F(MeanscaleModule, WorkedColumnsInPlace) {
  for (const Column &c : worked()) {
    Array x = Array::column(c.before);
    mexhost::Result res = mod.call(0, {&x});
    ASSERT_FALSE(res.failed) << res.error;
    EXPECT_TRUE(same_bits(c.after, x.values())) << "column of " << c.before.size();
    EXPECT_EQ("", res.printed);
  }
}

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

TEST_F(MeanscaleModule, CreatesNothingWhenAnOutputIsAsked) {
  Array x = Array::column({5, 2, -1, 4});
  mexhost::Result res = mod.call(1, {&x});
  ASSERT_FALSE(res.failed) << res.error;
  ASSERT_EQ(1u, res.outputs.size());
  EXPECT_FALSE(res.outputs[0]);
  EXPECT_EQ(0, testsupport::count_queries(res, "mxCreateDoubleMatrix", nullptr));
  EXPECT_TRUE(same_bits({1, 1, 0, 2}, x.values()));
}

TEST_F(MeanscaleModule, RefusalsLeaveXUntouched) {
  const char *count = "CUMSUM_INPLACE takes 1 input argument";
  const char *empty = "CUMSUM_INPLACE: input matrix is empty";
  const char *too_big = "CUMSUM_INPLACE: X should have fewer than 2^31 elements";
  struct Case {
    const char *what;
    size_t nargs;
    std::function<Array()> x;  // the first argument; any further one is a copy
    const char *message;
  };
  const Case cases[] = {
      {"no input", 0, [] { return Array::scalar(1); }, count},
      {"two inputs", 2, [] { return Array::column({5, 2}); }, count},
      {"two inputs, X complex", 2, [] { return testsupport::make_bad(testsupport::bad_kinds()[11]); }, count},
      {"0 x 3", 1, [] { return Array::matrix(0, 3); }, empty},
      {"3 x 0", 1, [] { return Array::matrix(3, 0); }, empty},
      {"0 x 0", 1, [] { return Array::matrix(0, 0); }, empty},
      // No elements, however wide: empty, not too big.
      {"0 x 2^32", 1, [] { return Array::virtual_size(mxDOUBLE_CLASS, 0, size_t(1) << 32); }, empty},
      {"2^31 x 1", 1, [] { return Array::virtual_size(mxDOUBLE_CLASS, size_t(1) << 31, 1); }, too_big},
      {"65536 x 32768", 1, [] { return Array::virtual_size(mxDOUBLE_CLASS, 65536, 32768); }, too_big},
      {"1 x 2^32", 1, [] { return Array::virtual_size(mxDOUBLE_CLASS, 1, size_t(1) << 32); }, too_big},
      // 2^32 + 1 rows times 2^32 - 1 columns wraps to 1 in 64 bits.
      {"wrapping product", 1,
       [] { return Array::virtual_size(mxDOUBLE_CLASS, (size_t(1) << 32) + 1, (size_t(1) << 32) - 1); }, too_big},
  };
  for (const Case &c : cases) {
    std::vector<Array> args;
    for (size_t i = 0; i < c.nargs; ++i) args.push_back(c.x());
    std::vector<const mxArray *> in;
    for (auto &a : args) in.push_back(a.get());
    std::vector<std::vector<unsigned char>> before;
    for (auto &a : args) before.push_back(a.bytes());
    mexhost::Result res = mod.call(0, in);
    EXPECT_TRUE(res.failed) << c.what;
    EXPECT_EQ(c.message, res.error) << c.what;
    for (size_t i = 0; i < args.size(); ++i) EXPECT_EQ(before[i], args[i].bytes()) << c.what;
  }
}

TEST_F(MeanscaleModule, EveryNonDoubleKindIsRefusedUntouched) {
  for (const auto &kind : testsupport::bad_kinds())
    for (size_t rows : {size_t(2), size_t(0)}) {
      // The class test comes before the emptiness test.
      Array x = testsupport::make_bad(kind, rows, 2);
      std::vector<unsigned char> before = x.bytes();
      mexhost::Result res = mod.call(0, {&x});
      EXPECT_EQ("CUMSUM_INPLACE: X should be doubles", res.error) << kind.name;
      EXPECT_EQ(before, x.bytes()) << kind.name;
    }
}

TEST_F(MeanscaleModule, StoresThePlatformApiValues) {
  EXPECT_TRUE(testsupport::stores_platform_api_values(mod));
}

}  // namespace
