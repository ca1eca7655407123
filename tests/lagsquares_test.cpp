#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "check.h"
#include "lagsquares.h"
#include "loader.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The worked example: X = 1..6, Y = six ones, pairs (0, 2) and (1, 0).
const std::vector<double> X6 = {1, 2, 3, 4, 5, 6};
const std::vector<double> ONES6 = {1, 1, 1, 1, 1, 1};
const std::vector<double> PAIRS = {0, 2, 1, 0};

TEST(LagsquaresKernel, WorkedExamples) {
  std::vector<double> r(4, -1.0);
  lagsquares(X6.data(), ONES6.data(), r.data(), PAIRS.data(), 1, 2, 2);
  EXPECT_TRUE(same_bits({0, 1, 1, 4}, r));
  lagsquares(X6.data(), ONES6.data(), r.data(), PAIRS.data(), 2, 2, 2);
  EXPECT_TRUE(same_bits({1, 13, 5, 25}, r));
}

TEST(LagsquaresKernel, NonPositiveBlockWritesPositiveZeroAndReadsNothing) {
  // Null signals: any read would crash.
  for (int32_t n : {0, -1, INT32_MIN}) {
    std::vector<double> r = {-0.0, 7, nan, 1};
    lagsquares(nullptr, nullptr, r.data(), PAIRS.data(), n, 2, 2);
    EXPECT_TRUE(same_bits({0, 0, 0, 0}, r)) << "n = " << n;
  }
}

TEST(LagsquaresKernel, NanSampleSpoilsOnlyItsBlocks) {
  std::vector<double> x = {1, 2, nan, 4, 5, 6};
  std::vector<double> r(4);
  std::vector<double> lags = {0, 0, 2, 0};
  lagsquares(x.data(), ONES6.data(), r.data(), lags.data(), 2, 2, 2);
  EXPECT_EQ(1.0, r[0]);       // 1 - 1, 2 - 1
  EXPECT_TRUE(std::isnan(r[1]));
  EXPECT_TRUE(std::isnan(r[2]));
  EXPECT_EQ(16.0 + 25.0, r[3]);  // 5 - 1, 6 - 1
}

class LagsquaresModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("lagsquares")};

  Array X = Array::column(X6);
  Array Y = Array::column(ONES6);
  Array R = Array::matrix(2, 2, {-1, -2, -3, -4});
  Array LAGS = Array::matrix(2, 2, PAIRS);

  mexhost::Result run(std::initializer_list<const Array *> in, int nlhs = 0) { return mod.call(nlhs, in); }
  mexhost::Result run_n(double n) {
    Array N = Array::scalar(n);
    return run({&X, &Y, &R, &LAGS, &N});
  }
};

TEST_F(LagsquaresModule, WorkedExamples) {
  struct Case {
    double n;
    std::vector<double> r;
  };
  const Case cases[] = {{1, {0, 1, 1, 4}}, {2, {1, 13, 5, 25}}, {2.7, {1, 13, 5, 25}},
                        {0, {0, 0, 0, 0}}, {-3, {0, 0, 0, 0}},  {-0.5, {0, 0, 0, 0}}};
  for (const Case &c : cases) {
    mexhost::Result res = run_n(c.n);
    ASSERT_FALSE(res.failed) << res.error;
    EXPECT_TRUE(same_bits(c.r, R.values())) << "N = " << c.n;
    EXPECT_EQ("", res.printed);
  }
  mexhost::Result four = run({&X, &Y, &R, &LAGS});
  ASSERT_FALSE(four.failed) << four.error;
  EXPECT_TRUE(same_bits({0, 1, 1, 4}, R.values()));
}

TEST_F(LagsquaresModule, OnlyTheFirstElementOfNCounts) {
  Array N = Array::matrix(1, 3, {2, 1, 99});
  ASSERT_FALSE(run({&X, &Y, &R, &LAGS, &N}).failed);
  EXPECT_TRUE(same_bits({1, 13, 5, 25}, R.values()));
}

TEST_F(LagsquaresModule, NonPositiveBlockNeedsNoData) {
  // With N <= 0 the length tests pass wherever the lags lie within reach.
  Array N = Array::scalar(nan);
  ASSERT_FALSE(run({&X, &Y, &R, &LAGS, &N}).failed);
  EXPECT_TRUE(same_bits({0, 0, 0, 0}, R.values()));
}

TEST_F(LagsquaresModule, LengthTestsPrintThenFail) {
  mexhost::Result y_short = run_n(3);
  EXPECT_TRUE(y_short.failed);
  EXPECT_EQ("LAGSQUARES: Y data too short", y_short.error);
  EXPECT_EQ("mr*N: 6, ymax: 2, my: 6\n", y_short.printed);
  EXPECT_TRUE(same_bits({-1, -2, -3, -4}, R.values()));

  Array x5 = Array::column({1, 2, 3, 4, 5});
  Array y8 = Array::column(std::vector<double>(8, 0.0));
  Array r21 = Array::matrix(2, 1, {7, 7});
  Array lag4 = Array::matrix(2, 1, {4, 0});
  mexhost::Result x_short = run({&x5, &y8, &r21, &lag4});
  EXPECT_EQ("LAGSQUARES: X data too short", x_short.error);
  EXPECT_EQ("mr*N: 2, xmax: 4, mx: 5\n", x_short.printed);
  EXPECT_TRUE(same_bits({7, 7}, r21.values()));

  Array lag3 = Array::matrix(2, 1, {3, 0});
  mexhost::Result ok = run({&x5, &y8, &r21, &lag3});
  ASSERT_FALSE(ok.failed) << ok.error;
  EXPECT_TRUE(same_bits({16, 25}, r21.values()));
}

TEST_F(LagsquaresModule, LagsAreTruncatedAndScannedInEveryColumn) {
  Array half = Array::matrix(2, 2, {-0.5, 2, 1, 0});
  ASSERT_FALSE(run({&X, &Y, &R, &half}).failed);
  EXPECT_TRUE(same_bits({0, 1, 1, 4}, R.values()));

  Array fresh = Array::matrix(2, 2, {-1, -2, -3, -4});
  for (size_t slot = 0; slot < 4; ++slot)
    for (double bad : {-1.0, nan, inf, -inf, 3e9}) {
      std::vector<double> v = PAIRS;
      v[slot] = bad;
      Array lags = Array::matrix(2, 2, v);
      mexhost::Result res = run({&X, &Y, &fresh, &lags});
      // +Inf and 3e9 convert to INT32_MIN as well, so they fail like -1.
      EXPECT_EQ("LAGSQUARES: LAGS should be non-negative", res.error) << "slot " << slot << " value " << bad;
      EXPECT_TRUE(same_bits({-1, -2, -3, -4}, fresh.values()));
    }
}

TEST_F(LagsquaresModule, OneArrayAsBothSignals) {
  Array lags = Array::matrix(2, 2, {0, 2, 3, 1});
  mexhost::Result res = run({&X, &X, &R, &lags});
  ASSERT_FALSE(res.failed) << res.error;
  EXPECT_TRUE(same_bits({4, 4, 4, 4}, R.values()));
  // Checked in and out once, through X: compared with two separate arrays,
  // the second check-in (one mxGetPr, one mxGetN) and check-out (one mxGetPr)
  // do not happen.
  Array y = Array::column(X6);
  mexhost::Result two = run({&X, &y, &R, &lags});
  using testsupport::count_queries;
  EXPECT_EQ(count_queries(two, "mxGetPr", X.get()) + count_queries(two, "mxGetPr", y.get()) - 2,
            count_queries(res, "mxGetPr", X.get()));
  EXPECT_EQ(count_queries(two, "mxGetN", X.get()) + count_queries(two, "mxGetN", y.get()) - 1,
            count_queries(res, "mxGetN", X.get()));
}

TEST_F(LagsquaresModule, CreatesNothingWhenAnOutputIsAsked) {
  mexhost::Result res = run({&X, &Y, &R, &LAGS}, 1);
  ASSERT_FALSE(res.failed) << res.error;
  ASSERT_EQ(1u, res.outputs.size());
  EXPECT_FALSE(res.outputs[0]);
  EXPECT_EQ(0, testsupport::count_queries(res, "mxCreateDoubleMatrix", nullptr));
}

// Each refusal, in gateway order.  Every case leaves R bit-for-bit as it was.
struct Refusal {
  const char *what;
  std::function<std::vector<Array>()> args;  // X, Y, R, LAGS[, N]
  const char *message;
};

std::vector<Array> base() {
  std::vector<Array> v;
  v.push_back(Array::column(X6));
  v.push_back(Array::column(ONES6));
  v.push_back(Array::matrix(2, 2, {-1, -2, -3, -4}));
  v.push_back(Array::matrix(2, 2, PAIRS));
  return v;
}
std::vector<Array> base_with_n() {
  std::vector<Array> v = base();
  v.push_back(Array::scalar(1));
  return v;
}
std::vector<Array> with(size_t at, Array a, std::vector<Array> v = base()) {
  if (at == v.size()) v.push_back(Array());
  v[at] = std::move(a);
  return v;
}

TEST_F(LagsquaresModule, RefusalsInGatewayOrder) {
  using testsupport::bad_kinds;
  using testsupport::make_bad;
  std::vector<Refusal> cases = {
      {"three inputs", [] { auto v = base(); v.pop_back(); return v; }, "LAGSQUARES takes 4 or 5 input arguments"},
      {"six inputs, all bad", [] {
         std::vector<Array> v;
         for (int i = 0; i < 6; ++i) v.push_back(make_bad(bad_kinds()[0]));
         v[2] = Array::matrix(2, 2, {-1, -2, -3, -4});
         return v;
       }, "LAGSQUARES takes 4 or 5 input arguments"},
      {"X int32, Y complex", [] { return with(1, make_bad(bad_kinds()[11]), with(0, make_bad(bad_kinds()[5]))); },
       "LAGSQUARES: X should be doubles"},
      {"Y sparse", [] { return with(1, make_bad(bad_kinds()[12])); }, "LAGSQUARES: Y should be doubles"},
      {"LAGS single", [] { return with(3, make_bad(bad_kinds()[0])); }, "LAGSQUARES: LAGS should be doubles"},
      {"LAGS sparse with few stored values", [] { return with(3, make_bad(bad_kinds()[12], 2, 1000)); },
       "LAGSQUARES: LAGS should be doubles"},
      {"LAGS int8 before N logical", [] { return with(4, make_bad(bad_kinds()[9]), with(3, make_bad(bad_kinds()[1]))); },
       "LAGSQUARES: LAGS should be doubles"},
      {"N char", [] { return with(4, make_bad(bad_kinds()[10])); }, "LAGSQUARES: N should double"},
      {"N empty", [] { return with(4, Array::matrix(0, 1)); }, "LAGSQUARES: N should not be empty"},
      {"N 1x0", [] { return with(4, Array::matrix(1, 0)); }, "LAGSQUARES: N should not be empty"},
      {"X a row", [] { return with(0, Array::row(X6)); }, "LAGSQUARES: X and Y should be column vectors"},
      {"Y two columns", [] { return with(1, Array::matrix(3, 2, ONES6)); }, "LAGSQUARES: X and Y should be column vectors"},
      {"R 3 columns", [] { return with(2, Array::matrix(2, 3)); },
       "LAGSQUARES: result and lag matrices should have same number of columns"},
      {"LAGS 3 rows", [] { return with(3, Array::matrix(3, 2)); }, "LAGSQUARES: lags should be a two row matrix"},
      {"LAGS 3 rows, 3 columns", [] { return with(3, Array::matrix(3, 3)); },
       "LAGSQUARES: result and lag matrices should have same number of columns"},
      {"R and LAGS without columns", [] { return with(3, Array::matrix(2, 0), with(2, Array::matrix(2, 0))); },
       "LAGSQUARES: one of the input matrices is empty"},
      {"R without rows", [] { return with(2, Array::matrix(0, 2)); }, "LAGSQUARES: one of the input matrices is empty"},
      {"X without rows", [] { return with(0, Array::matrix(0, 1)); }, "LAGSQUARES: one of the input matrices is empty"},
      {"negative lag before short Y", [] { return with(3, Array::matrix(2, 2, {0, 5, -1, 0})); },
       "LAGSQUARES: LAGS should be non-negative"},
      {"Y short before X short", [] { return with(3, Array::matrix(2, 2, {5, 5, 0, 0})); },
       "LAGSQUARES: Y data too short"},
  };
  for (Refusal &c : cases) {
    std::vector<Array> args = c.args();
    std::vector<const mxArray *> in;
    for (auto &a : args) in.push_back(a.get());
    std::vector<unsigned char> r_before = args[2].bytes();
    mexhost::Result res = mod.call(0, in);
    EXPECT_TRUE(res.failed) << c.what;
    EXPECT_EQ(c.message, res.error) << c.what;
    EXPECT_EQ(r_before, args[2].bytes()) << c.what;
  }
}

TEST_F(LagsquaresModule, EveryNonDoubleKindIsRefusedForEachTestedArgument) {
  const char *messages[] = {"LAGSQUARES: X should be doubles", "LAGSQUARES: Y should be doubles",
                            "LAGSQUARES: R should be doubles", "LAGSQUARES: LAGS should be doubles",
                            "LAGSQUARES: N should double"};
  for (const auto &kind : testsupport::bad_kinds())
    for (size_t at = 0; at < 5; ++at) {
      std::vector<Array> args = with(at, testsupport::make_bad(kind), base_with_n());
      std::vector<const mxArray *> in;
      for (auto &a : args) in.push_back(a.get());
      std::vector<unsigned char> r_before = args[2].bytes();
      mexhost::Result res = mod.call(0, in);
      EXPECT_EQ(messages[at], res.error) << kind.name << " at " << at;
      EXPECT_EQ(r_before, args[2].bytes()) << kind.name << " at " << at;
    }
}

TEST_F(LagsquaresModule, SizesBeyondTheDataModelAreRefusedUntouched) {
  const char *too_big = "LAGSQUARES: input matrices should have fewer than 2^31 elements";
  struct Case {
    size_t at, m, n;
    const char *message;
  };
  const Case cases[] = {
      {0, size_t(1) << 31, 1, too_big},           {1, size_t(1) << 32, 1, too_big},
      {2, 65536, 32768, too_big},                 {3, 2, size_t(1) << 30, too_big},
      {2, size_t(1) << 33, 2, too_big},           {0, 1, size_t(1) << 32, too_big},
  };
  for (const Case &c : cases) {
    std::vector<Array> args = base();
    args[c.at] = Array::virtual_size(mxDOUBLE_CLASS, c.m, c.n);
    std::vector<const mxArray *> in;
    for (auto &a : args) in.push_back(a.get());
    mexhost::Result res = mod.call(0, in);
    EXPECT_EQ(c.message, res.error) << c.at << ": " << c.m << " x " << c.n;
  }

  // N*mr past the 32-bit range: refused before any length test could wrap.
  Array r = Array::virtual_size(mxDOUBLE_CLASS, 1 << 20, 1);
  Array lags = Array::matrix(2, 1, {0, 0});
  Array n = Array::scalar(4096);
  mexhost::Result big = run({&X, &Y, &r, &lags, &n});
  EXPECT_EQ("LAGSQUARES: mr*N is too large", big.error);
  EXPECT_EQ("", big.printed);

  // A large lag plus N*mr beyond the range is simply too long for the data.
  Array far = Array::matrix(2, 1, {0, 2147483000.0});
  Array r1 = Array::matrix(1000, 1);
  mexhost::Result sum = run({&X, &Y, &r1, &far});
  EXPECT_EQ("LAGSQUARES: Y data too short", sum.error);
  EXPECT_EQ("mr*N: 1000, ymax: 2147483000, my: 6\n", sum.printed);
}

TEST_F(LagsquaresModule, ErrorsLeaveNothingBehind) {
  size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();
  for (double n : {3.0, 1.0})
    for (int i = 0; i < 3; ++i) run_n(n);
  EXPECT_EQ(arrays, mexhost_live_arrays());
  EXPECT_EQ(blocks, mexhost_live_blocks());
}

TEST_F(LagsquaresModule, StoresThePlatformApiValues) {
  EXPECT_TRUE(testsupport::stores_platform_api_values(mod));
}

}  // namespace
