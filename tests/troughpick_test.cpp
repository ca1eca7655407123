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
#include "reserve.h"
#include "troughpick.h"
#include "troughpick_messages.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// 12 x 3: rows 0-3 hold 5, then the three dips of the worked example.
std::vector<double> dips() {
  const double tail[3][8] = {{3, 0.8, 2, 0.6, 0.9, 0.7, 0.1, 4},
                             {3, 0.8, 0.5, 0.6, 0.4, 0.7, 0.1, 4},
                             {3, 0.5, 0.5, 2, 0.3, 4, 4, 4}};
  std::vector<double> d;
  for (const auto &col : tail) {
    for (int r = 0; r < 4; ++r) d.push_back(5);
    d.insert(d.end(), col, col + 8);
  }
  return d;
}

TEST(DipScan, WorkedColumns) {
  const std::vector<double> d = dips();
  // The first dip ends the search early; a later equal value still cuts.
  EXPECT_EQ(5, dip_scan(d.data(), 4, 12, 1.0));
  EXPECT_EQ(10, dip_scan(d.data() + 12, 4, 12, 1.0));
  EXPECT_EQ(8, dip_scan(d.data() + 24, 4, 12, 1.0));
  // No cut at all: the first row of the range minimum.
  EXPECT_EQ(10, dip_scan(d.data(), 4, 12, nan));
  EXPECT_EQ(8, dip_scan(d.data() + 24, 4, 12, nan));
  // A cut at row 0 or 1 ends the search after that row.
  EXPECT_EQ(0, dip_scan(d.data(), 0, 12, 6.0));
  EXPECT_EQ(1, dip_scan(d.data(), 1, 12, 6.0));
}

TEST(DipScan, EmptyRangeReadsNothing) {
  for (auto [lo, hi] : {std::pair<int32_t, int32_t>{7, 7}, {0, -5}, {0, INT32_MIN}, {9, 3}})
    EXPECT_EQ(lo, dip_scan(nullptr, lo, hi, 1.0)) << lo << " " << hi;
}

TEST(DipScan, NanSamples) {
  // NaN at lo keeps v NaN: nothing cuts or moves, the result is lo.
  const std::vector<double> at_lo = {nan, 0, -1, -2};
  EXPECT_EQ(0, dip_scan(at_lo.data(), 0, 4, 10.0));
  // NaN further down is passed over.
  const std::vector<double> inside = {3, nan, 2, 4, 4, 4, 1};
  EXPECT_EQ(2, dip_scan(inside.data(), 0, 7, 2.5));  // row 2 cuts the end to 3
  EXPECT_EQ(6, dip_scan(inside.data(), 0, 7, 0.5));
}

TEST(DipScan, TiesKeepTheFirstRowButMoveTheEnd) {
  // Row 4 cuts the end to 6; the equal row 5 moves it to 7 without taking
  // the minimum's place.
  const std::vector<double> tie = {5, 5, 5, 5, 1, 1, 3, 0, 0};
  EXPECT_EQ(4, dip_scan(tie.data(), 0, 9, 2.0));
  // The moved end lets the deeper row 6 in; it cuts to 9 and row 7 follows.
  const std::vector<double> deeper = {5, 5, 5, 5, 1, 1, 0.5, 0, 3};
  EXPECT_EQ(7, dip_scan(deeper.data(), 0, 9, 2.0));
}

// A column of 2^31 - 1 rows, reserved but never committed: only the pages
// the search reads are ever touched.
class LongColumn : public ::testing::Test {
 protected:
  static constexpr size_t rows = INT32_MAX;
  void SetUp() override {
    void *p = testsupport::reserve_zeroed(rows * sizeof(double));
    if (!p) GTEST_SKIP() << "cannot reserve a 16 GiB column";
    col = static_cast<double *>(p);
  }
  void TearDown() override {
    if (col) testsupport::release_reserved(col, rows * sizeof(double));
  }
  double *col = nullptr;
};

TEST_F(LongColumn, CutsPast32BitsClampToHi) {
  // Four falling values below the threshold: each cuts, and each cut must
  // leave the end at hi for the search to reach the last of them.  At
  // 1431655765, 1.5 * j = 2147483647.5 still fits; from the next row on the
  // product leaves the 32-bit range; the last start reaches the column's
  // last row.
  for (int32_t lo : {1431655765, 2147483000, INT32_MAX - 4}) {
    for (int32_t j = lo; j < lo + 4; ++j) col[j] = 1.0 - 0.125 * (j - lo);
    EXPECT_EQ(lo + 3, dip_scan(col, lo, lo + 4, 2.0)) << lo;
  }
}

TEST(TroughpickKernel, EveryColumnWithTheSameRange) {
  const std::vector<double> d = dips();
  std::vector<double> p(3, -1);
  troughpick(d.data(), 12, 3, 4, 12, 1.0, p.data());
  EXPECT_TRUE(same_bits({5, 10, 8}, p));
  troughpick(nullptr, 12, 0, 4, 12, 1.0, nullptr);  // no columns: nothing touched
}

// The worked examples of the module's facts file (tests/facts/troughpick.cpp)
// through the kernel, the bounds truncated as the gateway does; worked_test
// runs them through the module file, and the Octave tests in Octave.
TEST(TroughpickKernel, WorkedExamples) {
  const std::vector<worked::Call> calls = worked::of("troughpick");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    const worked::Matrix &d = c.args[0];
    std::vector<double> p(d.cols, -1);
    troughpick(d.v.data(), int32_t(d.rows), int32_t(d.cols), to_int32(c.args[1].v[0]), to_int32(c.args[1].v[1]),
               c.args[2].v[0], p.data());
    EXPECT_TRUE(same_bits(c.results[0].v, p)) << c.what;
  }
}

class TroughpickModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("troughpick")};
  Array D = Array::matrix(12, 3, dips());
  Array T = Array::scalar(1);

  mexhost::Result run(std::vector<double> b, double t = 1, int nlhs = 1) {
    Array B = Array::row(b);
    Array Tv = Array::scalar(t);
    return mod.call(nlhs, {&D, &B, &Tv});
  }
};


TEST_F(TroughpickModule, EmptyMatrices) {
  // No rows: B = [0, 0] gives 0 per column without reading anything.
  Array rowless = Array::matrix(0, 3);
  Array b00 = Array::row({0, 0});
  mexhost::Result none = mod.call(1, {&rowless, &b00, &T});
  ASSERT_FALSE(none.failed) << none.error;
  EXPECT_TRUE(same_bits({0, 0, 0}, none.outputs[0].values()));

  // No columns: a 1 x 0 P, but the bounds are still tested against M.
  Array colless = Array::matrix(12, 0);
  Array b = Array::row({4, 12});
  mexhost::Result empty = mod.call(1, {&colless, &b, &T});
  ASSERT_FALSE(empty.failed) << empty.error;
  EXPECT_EQ(1u, empty.outputs[0].rows());
  EXPECT_EQ(0u, empty.outputs[0].cols());
  Array b13 = Array::row({4, 13});
  EXPECT_EQ(troughpick_messages::bounds, mod.call(1, {&colless, &b13, &T}).error);
}

TEST_F(TroughpickModule, BoundsErrorPrintsTheConvertedBounds) {
  struct Case {
    std::vector<double> b;
    const char *line;
  };
  const Case cases[] = {{{4, 13}, "4 13\n"},
                        {{-1, 12}, "-1 12\n"},
                        {{nan, 12}, "-2147483648 12\n"},
                        {{-1.5, 13.9}, "-1 13\n"},
                        {{-inf, 3e9}, "-2147483648 -2147483648\n"}};
  size_t arrays = mexhost_live_arrays();
  for (const Case &c : cases) {
    mexhost::Result res = run(c.b);
    EXPECT_TRUE(res.failed);
    EXPECT_EQ(troughpick_messages::bounds, res.error);
    EXPECT_EQ(c.line, res.printed);
    EXPECT_FALSE(res.outputs[0]);  // the host took back the P it had been given
  }
  EXPECT_EQ(arrays, mexhost_live_arrays());
}

// The order of the gateway's host calls, shared with troughpick2, is
// traced for both modules in dip_test.cpp.

}  // namespace
