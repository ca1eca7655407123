#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "check.h"
#include "loader.h"
#include "slidetotal.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct Window {
  double n;
  std::vector<double> after;  // of X = [1; 2; 3; 4]
};
const std::vector<Window> &worked() {
  static const std::vector<Window> cases = {
      {2, {3, 5, 7, 4}},      {2.5, {4, 6.5, 9, 4}}, {1, {1, 2, 3, 4}},
      {1.5, {1.5, 3, 4.5, 6}}, {3.5, {7.5, 11, 3, 4}}, {4, {10, 2, 3, 4}},
  };
  return cases;
}
const std::vector<double> X4 = {1, 2, 3, 4};

TEST(SlidetotalKernel, WorkedWindows) {
  for (const Window &c : worked()) {
    std::vector<double> x = X4;
    slidetotal(x.data(), 4, 1, c.n);
    EXPECT_TRUE(same_bits(c.after, x)) << "N = " << c.n;
  }
}

TEST(SlidetotalKernel, WholePartOutsideTheColumnLeavesXAlone) {
  for (double n : {0.0, 0.5, -1.0, -inf, nan, 5.0, inf, 3e9}) {
    std::vector<double> x = X4;
    slidetotal(x.data(), 4, 1, n);
    EXPECT_TRUE(same_bits(X4, x)) << "N = " << n;
  }
}

class SlidetotalModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("slidetotal")};

  mexhost::Result run(Array &x, double n) {
    Array N = Array::scalar(n);
    return mod.call(0, {&x, &N});
  }
};

TEST_F(SlidetotalModule, WorkedWindowsInPlace) {
  for (const Window &c : worked()) {
    Array x = Array::column(X4);
    mexhost::Result res = run(x, c.n);
    ASSERT_FALSE(res.failed) << res.error;
    EXPECT_TRUE(same_bits(c.after, x.values())) << "N = " << c.n;
  }
}

TEST_F(SlidetotalModule, FurtherColumns) {
  struct Case {
    const char *what;
    size_t m, k;
    std::vector<double> before, after;
    double n;
  };
  const Case cases[] = {
      {"columns restart", 3, 2, {1, 2, 3, 10, 20, 30}, {3, 5, 3, 30, 50, 30}, 2},
      {"carried rounding", 4, 1, {0.1, 0.2, 0.3, 0.4}, {0.30000000000000004, ((0.1 + 0.2) - 0.1) + 0.3, ((((0.1 + 0.2) - 0.1) + 0.3) - 0.2) + 0.4, 0.4}, 2},
      {"Inf spoils the rest", 5, 1, {1, inf, 2, 3, 4}, {inf, inf, nan, nan, 4}, 2},
      // Every element becomes +0 plus itself: -0 turns into +0.
      {"N = 1 and negative zero", 3, 1, {-0.0, -2.5, 0.0}, {0.0, -2.5, 0.0}, 1},
      // The weighted element is the window's own last one.
      {"fraction on the last", 3, 1, {1, 10, 100}, {1 + 10 + 0.25 * 10, 10 + 100 + 0.25 * 100, 100}, 2.25},
      {"no columns", 4, 0, {}, {}, 2},
      {"full-length window per column", 2, 3, {1, 2, 3, 4, 5, 6}, {3, 2, 7, 4, 11, 6}, 2},
  };
  for (const Case &c : cases) {
    Array x = Array::matrix(c.m, c.k, c.before);
    mexhost::Result res = run(x, c.n);
    ASSERT_FALSE(res.failed) << c.what << ": " << res.error;
    EXPECT_TRUE(same_bits(c.after, x.values())) << c.what;
  }
}

TEST_F(SlidetotalModule, CreatesNothingWhenAnOutputIsAsked) {
  Array x = Array::column(X4);
  Array n = Array::scalar(2);
  mexhost::Result res = mod.call(1, {&x, &n});
  ASSERT_FALSE(res.failed) << res.error;
  ASSERT_EQ(1u, res.outputs.size());
  EXPECT_FALSE(res.outputs[0]);
  EXPECT_EQ(0, testsupport::count_queries(res, "mxCreateDoubleMatrix", nullptr));
}

TEST_F(SlidetotalModule, RefusalsInGatewayOrderLeaveXUntouched) {
  using testsupport::bad_kinds;
  using testsupport::make_bad;
  const char *rows = "SLIDETOTAL: X should have at least N rows";
  const char *below = "SLIDETOTAL: N should be at least 1";
  struct Case {
    const char *what;
    std::function<std::vector<Array>()> args;  // X first
    const char *message;
  };
  auto pair = [](Array x, Array n) {
    std::vector<Array> v;
    v.push_back(std::move(x));
    v.push_back(std::move(n));
    return v;
  };
  auto x4 = [] { return Array::column(X4); };
  auto s = [](double v) { return Array::scalar(v); };
  std::vector<Case> cases = {
      {"one input", [&] { auto v = pair(x4(), s(2)); v.pop_back(); return v; }, "SLIDETOTAL takes 2 input arguments"},
      {"three inputs", [&] { auto v = pair(x4(), s(2)); v.push_back(s(2)); return v; },
       "SLIDETOTAL takes 2 input arguments"},
      {"X single, N char", [&] { return pair(make_bad(bad_kinds()[0]), make_bad(bad_kinds()[10])); },
       "SLIDETOTAL: X should be doubles"},
      {"N complex scalar", [&] { return pair(x4(), make_bad(bad_kinds()[11], 1, 1)); }, "SLIDETOTAL: N should be doubles"},
      {"X of 2^31 rows, N not scalar",
       [&] { return pair(Array::virtual_size(mxDOUBLE_CLASS, size_t(1) << 31, 1), Array::row({2, 2})); },
       "SLIDETOTAL: X should have fewer than 2^31 elements"},
      {"X 65536 x 32768", [&] { return pair(Array::virtual_size(mxDOUBLE_CLASS, 65536, 32768), s(2)); },
       "SLIDETOTAL: X should have fewer than 2^31 elements"},
      {"N [2 2]", [&] { return pair(x4(), Array::row({2, 2})); }, "SLIDETOTAL: N should be a scalar"},
      {"N empty", [&] { return pair(x4(), Array::matrix(0, 0)); }, "SLIDETOTAL: N should be a scalar"},
      {"N 1 x 0", [&] { return pair(x4(), Array::matrix(1, 0)); }, "SLIDETOTAL: N should be a scalar"},
      {"N 2^32+1 x 2^32-1", [&] {
         return pair(x4(), Array::virtual_size(mxDOUBLE_CLASS, (size_t(1) << 32) + 1, (size_t(1) << 32) - 1));
       }, "SLIDETOTAL: N should be a scalar"},
      {"N 4.5", [&] { return pair(x4(), s(4.5)); }, rows},
      {"N 5", [&] { return pair(x4(), s(5)); }, rows},
      {"N +Inf", [&] { return pair(x4(), s(inf)); }, rows},
      {"no rows, N 0.5", [&] { return pair(Array::matrix(0, 2), s(0.5)); }, rows},
      {"N 0", [&] { return pair(x4(), s(0)); }, below},
      {"N 0.999", [&] { return pair(x4(), s(0.999)); }, below},
      {"N -1", [&] { return pair(x4(), s(-1)); }, below},
      {"N -Inf", [&] { return pair(x4(), s(-inf)); }, below},
      {"N NaN", [&] { return pair(x4(), s(nan)); }, below},
      {"N NaN, no rows", [&] { return pair(Array::matrix(0, 1), s(nan)); }, below},
      {"N -0.5, no columns", [&] { return pair(Array::matrix(4, 0), s(-0.5)); }, below},
  };
  for (Case &c : cases) {
    std::vector<Array> args = c.args();
    std::vector<const mxArray *> in;
    for (auto &a : args) in.push_back(a.get());
    std::vector<unsigned char> before = args[0].bytes();
    mexhost::Result res = mod.call(0, in);
    EXPECT_TRUE(res.failed) << c.what;
    EXPECT_EQ(c.message, res.error) << c.what;
    EXPECT_EQ(before, args[0].bytes()) << c.what;
  }
}

TEST_F(SlidetotalModule, EveryNonDoubleKindIsRefusedForEachArgument) {
  for (const auto &kind : testsupport::bad_kinds()) {
    Array bad_x = testsupport::make_bad(kind);
    Array n = Array::scalar(2);
    std::vector<unsigned char> before = bad_x.bytes();
    EXPECT_EQ("SLIDETOTAL: X should be doubles", mod.call(0, {&bad_x, &n}).error) << kind.name;
    EXPECT_EQ(before, bad_x.bytes()) << kind.name;

    Array x = Array::column(X4);
    Array bad_n = testsupport::make_bad(kind, 1, 1);
    EXPECT_EQ("SLIDETOTAL: N should be doubles", mod.call(0, {&x, &bad_n}).error) << kind.name;
    EXPECT_TRUE(same_bits(X4, x.values())) << kind.name;
  }
}

TEST_F(SlidetotalModule, StoresThePlatformApiValues) {
  EXPECT_TRUE(testsupport::stores_platform_api_values(mod));
}

}  // namespace
