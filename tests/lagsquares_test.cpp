#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "check.h"
#include "gateway.h"
#include "lagsquares.h"
#include "lagsquares_messages.h"
#include "loader.h"
#include "worked/worked.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The worked example: X = 1..6, Y = six ones, pairs (0, 2) and (1, 0).
const std::vector<double> X6 = {1, 2, 3, 4, 5, 6};
const std::vector<double> ONES6 = {1, 1, 1, 1, 1, 1};
const std::vector<double> PAIRS = {0, 2, 1, 0};

// The worked examples of the module's facts file (tests/facts/lagsquares.cpp)
// through the kernel, N truncated as the gateway does; worked_test runs
// them through the module file, and the Octave tests in Octave.  That no
// sample is read for N <= 0 is tested on every path in lagsquares_paths_test.
TEST(LagsquaresKernel, WorkedExamples) {
  const std::vector<worked::Call> calls = worked::of("lagsquares");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    std::vector<double> r = c.args[2].v;
    const int32_t n = c.args.size() == 5 ? to_int32(c.args[4].v[0]) : 1;
    lagsquares(c.args[0].v.data(), c.args[1].v.data(), r.data(), c.args[3].v.data(), n, int32_t(c.args[2].rows),
               int32_t(c.args[2].cols));
    EXPECT_TRUE(same_bits(c.results[0].v, r)) << c.what;
  }
}

TEST(LagsquaresKernel, NanSampleSpoilsOnlyItsBlocks) {
  std::vector<double> x = {1, 2, nan, 4, 5, 6};
  std::vector<double> r(4);
  // Pairs (0, 0) and (2, 0) with N = 2: the NaN, sample 2, lies in the second block of the first
  // pair and in the first block of the second.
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
  // A sum of squares is never negative, so these values show whether a call wrote to R.
  Array R = Array::matrix(2, 2, {-1, -2, -3, -4});
  Array LAGS = Array::matrix(2, 2, PAIRS);

  mexhost::Result run(std::initializer_list<const Array *> in, int nlhs = 0) { return mod.call(nlhs, in); }
};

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
  // Both pairs compare samples two apart: 1 - 3 and 2 - 4, then 4 - 2 and 5 - 3, each squared to
  // 4.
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
