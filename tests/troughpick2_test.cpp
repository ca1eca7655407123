#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "dip_scan.h"
#include "gateway.h"
#include "loader.h"
#include "worked/worked.h"
#include "troughpick2.h"
#include "troughpick_messages.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// 8 x 3, column-major: minima over rows 2-7 are 2.0, 1.0 and -0.5.
const std::vector<double> D8 = {9, 9, 4,   3,   2.2, 2.4, 2.0, 5,  //
                                9, 9, 6,   1.5, 1.2, 3,   1.0, 7,  //
                                9, 9, 0.8, 0.2, 0.1, 3,   -0.5, 7};

std::vector<double> kernel(const std::vector<double> &d, int32_t m, int32_t lo, int32_t hi, double t) {
  const int32_t n = static_cast<int32_t>(d.size()) / m;
  std::vector<double> p(static_cast<size_t>(n), -1);
  troughpick2(d.data(), m, n, lo, hi, t, p.data());
  return p;
}

TEST(Troughpick2Kernel, ThresholdCarriesFromColumnToColumn) {
  // Thresholds 2.5, 3.5, 3.0; with T + m_c alone they would be 1.5 and 0.0
  // in the last two columns, giving 4 and 6 there.
  EXPECT_TRUE(same_bits({4, 3, 2}, kernel(D8, 8, 2, 8, 0.5)));
  EXPECT_TRUE(same_bits({6, 3, 2}, kernel(D8, 8, 2, 8, 0.0)));
  EXPECT_TRUE(same_bits({2, 2, 2}, kernel(D8, 8, 2, 3, 0.5)));
}

TEST(Troughpick2Kernel, OneColumnIsDipScanWithTheRaisedThreshold) {
  for (double t : {0.5, 0.0, -1.0, 3.0}) {
    std::vector<double> col(D8.begin(), D8.begin() + 8);
    EXPECT_EQ(dip_scan(col.data(), 2, 8, t + 2.0), kernel(col, 8, 2, 8, t)[0]) << t;
  }
}

TEST(Troughpick2Kernel, EmptyRangeReadsNothing) {
  std::vector<double> p(3, -1);
  troughpick2(nullptr, 8, 3, 5, 5, 0.5, p.data());
  EXPECT_TRUE(same_bits({5, 5, 5}, p));
  troughpick2(nullptr, 8, 3, 0, -3, nan, p.data());
  EXPECT_TRUE(same_bits({0, 0, 0}, p));
}

TEST(Troughpick2Kernel, NanAndInfiniteMinimaPoisonLaterColumns) {
  // NaN at row lo of column 0: its minimum is NaN, so is every later
  // threshold, and later columns get the first row of their range minimum.
  std::vector<double> d = D8;
  d[2] = nan;
  EXPECT_TRUE(same_bits({2, 6, 6}, kernel(d, 8, 2, 8, 0.5)));
  // A NaN below row lo is passed over by the minimum.
  d = D8;
  d[5] = nan;
  EXPECT_TRUE(same_bits({4, 3, 2}, kernel(d, 8, 2, 8, 0.5)));
  // -Inf blocks every cut until +Inf turns the threshold into NaN, which
  // blocks them too; T + m_c alone would cut columns 1 and 3 at rows 0 and 1.
  const std::vector<double> e = {2, -inf, 1,       //
                                 0.2, 0.1, 0,      //
                                 inf, inf, inf,    //
                                 4, 0.2, 0};
  EXPECT_TRUE(same_bits({1, 2, 0, 2}, kernel(e, 3, 0, 3, 0.5)));
}

// The worked examples of the module's facts file (tests/facts/troughpick2.cpp)
// through the kernel, the bounds truncated as the gateway does; worked_test
// runs them through the module file, and the Octave tests in Octave.
TEST(Troughpick2Kernel, WorkedExamples) {
  const std::vector<worked::Call> calls = worked::of("troughpick2");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    const worked::Matrix &d = c.args[0];
    std::vector<double> p(d.cols, -1);
    troughpick2(d.v.data(), int32_t(d.rows), int32_t(d.cols), to_int32(c.args[1].v[0]), to_int32(c.args[1].v[1]),
               c.args[2].v[0], p.data());
    EXPECT_TRUE(same_bits(c.results[0].v, p)) << c.what;
  }
}

class Troughpick2Module : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("troughpick2")};
  Array D = Array::matrix(8, 3, D8);

  mexhost::Result run(std::vector<double> b, double t, int nlhs = 1) {
    Array B = Array::row(b);
    Array T = Array::scalar(t);
    return mod.call(nlhs, {&D, &B, &T});
  }
};


// The order of the gateway's host calls around the bounds test, shared
// with troughpick, is traced for both modules in dip_test.cpp.
TEST_F(Troughpick2Module, BoundsErrorPrintsTheBoundsAndTakesBackP) {
  Array B = Array::row({2, 9});
  Array T = Array::scalar(0.5);
  size_t arrays = mexhost_live_arrays();
  mexhost::Result res = mod.call(1, {&D, &B, &T});
  EXPECT_EQ(troughpick_messages::bounds, res.error);
  EXPECT_EQ("2 9\n", res.printed);
  EXPECT_FALSE(res.outputs[0]);
  EXPECT_EQ(arrays, mexhost_live_arrays());


  Array neg = Array::row({-1, 8});
  mexhost::Result low = mod.call(1, {&D, &neg, &T});
  EXPECT_EQ(troughpick_messages::bounds, low.error);
  EXPECT_EQ("-1 8\n", low.printed);
}

}  // namespace
