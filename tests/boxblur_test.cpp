#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "boxblur.h"
#include "boxblur_messages.h"
#include "check.h"
#include "gateway.h"
#include "loader.h"
#include "worked/worked.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

const std::vector<double> X4 = {1, 2, 3, 4};
const std::vector<double> X5 = {1, 2, 3, 4, 5};

// The kernel with buffers of its own size, as the gateway gives them.
std::vector<double> blur(const std::vector<double> &x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim) {
  // For m = 4, w = 3 and p = 2, e is 4: each work column holds 4 + 3 + 4 = 11 values and an
  // untrimmed output column 8.
  const int32_t e = p * (w - 1), len = m + w + e;
  // Both buffers start out as zeros, as blocks from mxCalloc do.
  std::vector<double> a(static_cast<size_t>(k * len)), b(a.size());
  std::vector<double> y(static_cast<size_t>(k * (trim ? m : m + e)));
  boxblur(x.data(), m, k, w, p, trim, y.data(), a.data(), b.data());
  return y;
}

// The worked examples of the module's facts file (tests/facts/boxblur.cpp)
// through the kernel, the width and pass count converted as the gateway
// does; worked_test runs them through the module file, and the Octave
// tests in Octave.
TEST(BoxblurKernel, WorkedColumns) {
  const std::vector<worked::Call> calls = worked::of("boxblur");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    const worked::Matrix &x = c.args[0];
    const int32_t w = to_int32(c.args[1].v[0]), p = c.args.size() >= 3 ? to_int32(c.args[2].v[0]) : 1;
    EXPECT_TRUE(same_bits(c.results[0].v, blur(x.v, int32_t(x.rows), int32_t(x.cols), w, p, c.args.size() == 4)))
        << c.what;
  }
}

TEST(BoxblurKernel, EvenPassCountEndsInTheFirstBuffer) {
  // The window sums after one pass are 1, 3, 6, 9, 7, 4 and after two 1, 4, 10, 18, 22, 20, 11, 4;
  // dividing by 3 twice gives the ninths below.
  const std::vector<double> y = blur(X4, 4, 1, 3, 2, false);
  const double exact[] = {1.0 / 9, 4.0 / 9, 10.0 / 9, 2, 22.0 / 9, 20.0 / 9, 11.0 / 9, 4.0 / 9};
  ASSERT_EQ(8u, y.size());
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(exact[i], y[i], 1e-15) << i;
}

class BoxblurModule : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one has its own Module object.
  mexhost::Module mod{mexhost::module_path("boxblur")};

  // Y for boxblur(X, SMOOTH[, NPASSES[, TRIM]]); extra holds NPASSES and TRIM.
  std::vector<double> smooth(const Array &x, double w, std::vector<const Array *> extra = {}) {
    // Must stay alive until the call returns, because the argument list holds just its pointer.
    Array s = Array::scalar(w);
    std::vector<const mxArray *> in = {x.get(), s.get()};
    for (const Array *a : extra) in.push_back(a->get());
    mexhost::Result res = mod.call(1, in);
    EXPECT_FALSE(res.failed) << res.error;
    // EXPECT_FALSE does not stop the test, so this keeps a failed call from being indexed.
    // last_rows and last_cols then still describe the call before.
    if (res.failed || !res.outputs[0]) return {};
    last_rows = res.outputs[0].rows();
    last_cols = res.outputs[0].cols();
    return res.outputs[0].values();
  }
  // The shape of the latest successful result. Every call of smooth overwrites it, so check it
  // before making the next one.
  size_t last_rows = 0, last_cols = 0;
};

TEST_F(BoxblurModule, TwoPassesAndTheirTrim) {
  Array x4 = Array::column(X4);
  Array two = Array::scalar(2), trim = Array::scalar(1);
  // Two passes of width 3: E = 4, and trimming drops h = 2 rows at each end.
  const std::vector<double> full = smooth(x4, 3, {&two});
  const double exact[] = {1.0 / 9, 4.0 / 9, 10.0 / 9, 2, 22.0 / 9, 20.0 / 9, 11.0 / 9, 4.0 / 9};
  ASSERT_EQ(8u, full.size());
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(exact[i], full[i], 1e-15) << i;
  EXPECT_TRUE(same_bits(std::vector<double>(full.begin() + 2, full.begin() + 6), smooth(x4, 3, {&two, &trim})));
}

TEST_F(BoxblurModule, OddPassCountTrimsOneRowMoreAtTheEnd) {
  // E = 3 * 2 = 6 would be even; width 2 and 3 passes give E = 3, h = 1.
  Array x4 = Array::column(X4);
  Array three = Array::scalar(3), trim = Array::scalar(1);
  const std::vector<double> full = smooth(x4, 2, {&three});
  ASSERT_EQ(7u, full.size());
  // Of the seven full rows, one is dropped at the front and two at the end, which leaves rows 1 to
  // 4.
  EXPECT_TRUE(same_bits(std::vector<double>(full.begin() + 1, full.begin() + 5), smooth(x4, 2, {&three, &trim})));
}

TEST_F(BoxblurModule, WidthAndPassesAreTruncated) {
  Array x5 = Array::column(X5);
  Array one_nine = Array::scalar(1.9), one = Array::scalar(1);
  // This call passes no NPASSES, so the comparisons below also show that the default is one pass.
  const std::vector<double> w2 = smooth(x5, 2);
  EXPECT_TRUE(same_bits(w2, smooth(x5, 2.9)));
  EXPECT_TRUE(same_bits(w2, smooth(x5, 2, {&one_nine})));
  EXPECT_TRUE(same_bits(w2, smooth(x5, 2, {&one})));
}

TEST_F(BoxblurModule, AnyFourthArgumentTrims) {
  Array x5 = Array::column(X5);
  Array one = Array::scalar(1);
  const std::vector<double> trimmed = {1, 2, 3, 4, 3};
  // Presence alone switches trimming on: a logical false, a 0, text, an empty matrix and an array
  // with a claimed 2^40 rows must all give the same trimmed column.
  Array kinds[] = {testsupport::make_bad("logical", 1, 1),  // false
                   Array::scalar(0), testsupport::make_bad("char", 1, 3),
                   Array::matrix(0, 0), Array::virtual_size(mxDOUBLE_CLASS, size_t(1) << 40, 1)};
  for (const Array &t : kinds) EXPECT_TRUE(same_bits(trimmed, smooth(x5, 3, {&one, &t})));
}

TEST_F(BoxblurModule, ColumnsAreIndependentAndXIsOnlyRead) {
  // The NaN is the third sample of the second column, so it first shows at y[7 + 2] = y[9]. A
  // window of 3 would have left it behind by y[12], but the carried sum holds it to the end of the
  // column.
  Array x = Array::matrix(5, 3, {1, 2, 3, 4, 5, -1, 0, nan, 1, 1, 0, 0, 0, 0, 0});
  // Taken before the call and compared at the end, to show that the module did not write to its
  // input.
  const std::vector<unsigned char> before = x.bytes();
  const std::vector<double> y = smooth(x, 3);
  EXPECT_EQ(7u, last_rows);
  EXPECT_EQ(3u, last_cols);
  ASSERT_EQ(21u, y.size());
  EXPECT_TRUE(same_bits({1.0 / 3, 1, 2, 3, 4, 3, 5.0 / 3}, std::vector<double>(y.begin(), y.begin() + 7)));
  // A NaN stays in its own column; the zero column stays +0 throughout.
  for (size_t i = 9; i < 14; ++i) EXPECT_TRUE(std::isnan(y[i])) << i;
  // The bitwise comparison also tells +0 from -0, which == would not.
  EXPECT_TRUE(same_bits(std::vector<double>(7, 0.0), std::vector<double>(y.begin() + 14, y.end())));
  EXPECT_EQ(before, x.bytes());

  // With no columns the result is empty but still has m + E = 4 + 4 = 8 rows.
  Array none = Array::matrix(4, 0);
  Array two = Array::scalar(2);
  EXPECT_TRUE(smooth(none, 3, {&two}).empty());
  EXPECT_EQ(8u, last_rows);
  EXPECT_EQ(0u, last_cols);
}

TEST_F(BoxblurModule, ReturnsYWithNoOutputRequestedAndLeavesNothingBehind) {
  Array x = Array::column(X4);
  Array s = Array::scalar(2);
  // Counted after x and s exist, so they are in both counts and any difference comes from the
  // call.
  const size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();
  {
    mexhost::Result res = mod.call(0, {&x, &s});
    ASSERT_FALSE(res.failed) << res.error;
    ASSERT_TRUE(res.outputs[0]);
    EXPECT_TRUE(same_bits({0.5, 1.5, 2.5, 3.5, 2}, res.outputs[0].values()));
    // Two work buffers and one output matrix are expected; a change in how the gateway allocates
    // has to be matched here.
    EXPECT_EQ(2, testsupport::count_queries(res, "mxCalloc", nullptr));
    EXPECT_EQ(1, testsupport::count_queries(res, "mxCreateDoubleMatrix", nullptr));
  }
  // Checked after the inner block, whose end destroys res and with it the outputs it holds.
  EXPECT_EQ(arrays, mexhost_live_arrays());
  EXPECT_EQ(blocks, mexhost_live_blocks());
}

// SMOOTH and NPASSES are read as a double only when they are of class
// double; a scalar of any other class is refused, even one that holds 2.
TEST_F(BoxblurModule, SmoothAndNpassesOfAnotherClassAreRefusedUnread) {
  Array x = Array::column(X4);
  Array two = Array::scalar(2);
  for (const auto &kind : testsupport::bad_kinds()) {
    if (kind.cls == mxDOUBLE_CLASS) continue;
    Array bad = testsupport::make_bad(kind, 1, 1);
    // Whatever its width, set the element to 2 in its own class.
    switch (kind.cls) {
      case mxSINGLE_CLASS: { float f = 2; std::memcpy(bad.data(), &f, sizeof f); break; }
      case mxINT32_CLASS: case mxUINT32_CLASS: { int32_t i = 2; std::memcpy(bad.data(), &i, sizeof i); break; }
      case mxINT64_CLASS: case mxUINT64_CLASS: { int64_t i = 2; std::memcpy(bad.data(), &i, sizeof i); break; }
      case mxINT16_CLASS: case mxUINT16_CLASS: case mxCHAR_CLASS: { int16_t i = 2; std::memcpy(bad.data(), &i, sizeof i); break; }
      default: { int8_t i = 2; std::memcpy(bad.data(), &i, sizeof i); break; }
    }
    EXPECT_EQ(boxblur_messages::smooth, mod.call(1, {&x, &bad}).error) << kind.name;
    EXPECT_EQ(boxblur_messages::npasses, mod.call(1, {&x, &two, &bad}).error) << kind.name;
  }
  // Complex and sparse doubles hold a double first element and are used.
  for (const char *kind : {"complex", "sparse", "complex sparse"}) {
    Array s = testsupport::make_bad(kind, 1, 1);
    s.data()[0] = 2;
    Array p = testsupport::make_bad(kind, 1, 1);
    p.data()[0] = 1;
    mexhost::Result res = mod.call(1, {&x, &s, &p});
    ASSERT_FALSE(res.failed) << kind << ": " << res.error;
    EXPECT_TRUE(same_bits({0.5, 1.5, 2.5, 3.5, 2}, res.outputs[0].values()));
  }
}

}  // namespace
