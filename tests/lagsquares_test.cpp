#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "check.h"
#include "lagsquares.h"
#include "lagsquares_messages.h"
#include "loader.h"
#include "through.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The worked example: X = 1..6, Y = six ones, pairs (0, 2) and (1, 0).
const std::vector<double> X6 = {1, 2, 3, 4, 5, 6};
const std::vector<double> ONES6 = {1, 1, 1, 1, 1, 1};
const std::vector<double> PAIRS = {0, 2, 1, 0};

// R for each N, through the kernel (N truncated, as the gateway does) and
// through the module.  N <= 0 sums empty blocks: +0 whatever R held.  That
// no sample is read then is tested on every path in lagsquares_paths_test.
struct Worked {
  double n;
  std::vector<double> r;
};
const Worked worked[] = {{1, {0, 1, 1, 4}}, {2, {1, 13, 5, 25}}, {2.7, {1, 13, 5, 25}},
                         {0, {0, 0, 0, 0}}, {-3, {0, 0, 0, 0}},  {-0.5, {0, 0, 0, 0}}};

class LagsquaresWorked : public testsupport::ThroughTest {};

TEST_P(LagsquaresWorked, WorkedExamples) {
  for (const Worked &c : worked) {
    std::vector<double> r = {-0.0, 7, nan, 1};
    if (on_kernel()) {
      lagsquares(X6.data(), ONES6.data(), r.data(), PAIRS.data(), static_cast<int32_t>(c.n), 2, 2);
    } else {
      mexhost::Module mod{mexhost::module_path("lagsquares")};
      Array X = Array::column(X6), Y = Array::column(ONES6), R = Array::matrix(2, 2, r);
      Array LAGS = Array::matrix(2, 2, PAIRS), N = Array::scalar(c.n);
      mexhost::Result res = mod.call(0, {&X, &Y, &R, &LAGS, &N});
      ASSERT_FALSE(res.failed) << res.error;
      EXPECT_EQ("", res.printed);
      r = R.values();
    }
    EXPECT_TRUE(same_bits(c.r, r)) << "N = " << c.n;
  }
}
INSTANTIATE_THROUGH(LagsquaresWorked);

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
};

TEST_F(LagsquaresModule, WithoutNTheBlockIsOne) {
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

// The refusals of data too short, with their printed lines, are contract
// rows (tests/facts/lagsquares.cpp); here the longest lag that still fits:
// X of 5 samples, a block of 2 from lag 3 ends at the last sample (lag 4 is
// the contract's "X short").
TEST_F(LagsquaresModule, ALagWhoseBlockEndsAtTheLastSampleFits) {
  Array x5 = Array::column({1, 2, 3, 4, 5});
  Array y8 = Array::column(std::vector<double>(8, 0.0));
  Array r21 = Array::matrix(2, 1, {7, 7});
  Array lag3 = Array::matrix(2, 1, {3, 0});
  mexhost::Result ok = run({&x5, &y8, &r21, &lag3});
  ASSERT_FALSE(ok.failed) << ok.error;
  EXPECT_EQ("", ok.printed);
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
      EXPECT_EQ(lagsquares_messages::negative_lag, res.error) << "slot " << slot << " value " << bad;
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

}  // namespace
