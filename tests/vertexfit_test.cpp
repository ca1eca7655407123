/*
 * Checks the vertexfit kernel directly and then through its loaded module, feeding both from one
 * shared table of inputs with expected values and offsets. The kernel runs with and without an
 * offsets buffer and must give the same values both ways. The module runs must also leave the
 * input unchanged and return outputs of the input's shape. A last test follows the recorded host
 * calls, because asking for fewer outputs must remove the offsets array from every step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "loader.h"
#include "vertexfit.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// One m x n input x, stored column by column, with the expected values v and offsets s. All three
// vectors hold m * n entries, and the first and last row of each column keep their sample with
// offset 0.
struct Case {
  const char *what;
  size_t m, n;
  std::vector<double> x, v, s;
};

// In the first case 3, 1, 2 has curvature 3 + 2 - 2 * 1 = 3, so the offset is (3 - 2) / (2 * 3) =
// 0.1666... and the value is 1 - (3 - 2)^2 / (8 * 3) = 0.9583... Rows that are not refined expect
// their own sample and offset 0.
const std::vector<Case> &cases() {
  static const std::vector<Case> c = {
      {"two minima", 6, 1, {3, 1, 2, 2, 0, 4},
       {3, 0.9583333333333334, 2, 2, -0.08333333333333333, 4},
       {0, 0.16666666666666666, 0, 0, -0.16666666666666666, 0}},
      {"edge of a flat stretch", 3, 2, {1, 1, 3, 5, 3, 4},
       {1, 0.75, 3, 5, 2.9583333333333335, 4}, {0, -0.5, 0, 0, 0.16666666666666666, 0}},
      {"flat", 3, 1, {2, 2, 2}, {2, 2, 2}, {0, 0, 0}},
      {"symmetric minimum gives -0", 3, 1, {4, 1, 4}, {4, 1, 4}, {0, -0.0, 0}},
      // (e - f) + (g - f) would give 0.5 and -1249999999999999.
      {"neighbours summed first", 3, 1, {10000000000000002.0, 1, 1},
       {10000000000000002.0, -1249999999999998.8, 1}, {0, 0.4999999999999999, 0}},
      {"NaN sample and NaN neighbour", 4, 1, {1, nan, 0, 2}, {1, nan, 0, 2}, {0, 0, 0, 0}},
      {"infinite neighbour", 3, 1, {inf, 1, 2}, {inf, nan, 2}, {0, nan, 0}},
      {"all infinite: NaN curvature refines", 3, 1, {inf, inf, inf}, {inf, nan, inf}, {0, nan, 0}},
      {"maximum untouched, negative zero sample kept", 3, 2, {1, 2, 1, 0, -0.0, 0},
       {1, 2, 1, 0, -0.0, 0}, {0, 0, 0, 0, 0, 0}},
      {"no columns", 3, 0, {}, {}, {}},
  };
  return c;
}

TEST(VertexfitKernel, Cases) {
  for (const Case &c : cases()) {
    // No case expects -7, so an element the kernel fails to write shows up as a mismatch.
    std::vector<double> v(c.x.size(), -7), s(c.x.size(), -7);
    vertexfit(c.x.data(), v.data(), s.data(), static_cast<int32_t>(c.m), static_cast<int32_t>(c.n));
    EXPECT_TRUE(same_bits(c.v, v)) << c.what;
    EXPECT_TRUE(same_bits(c.s, s)) << c.what;
    // Without offsets the values are the same.
    std::vector<double> alone(c.x.size(), -7);
    vertexfit(c.x.data(), alone.data(), nullptr, static_cast<int32_t>(c.m), static_cast<int32_t>(c.n));
    EXPECT_TRUE(same_bits(c.v, alone)) << c.what;
  }
}

class VertexfitModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("vertexfit")};
};

TEST_F(VertexfitModule, CasesWithBothOutputs) {
  for (const Case &c : cases()) {
    Array X = Array::matrix(c.m, c.n, c.x);
    mexhost::Result res = mod.call(2, {&X});
    ASSERT_FALSE(res.failed) << c.what << ": " << res.error;
    ASSERT_EQ(2u, res.outputs.size());
    for (const Array &out : res.outputs) {
      EXPECT_EQ(c.m, out.rows()) << c.what;
      EXPECT_EQ(c.n, out.cols()) << c.what;
    }
    EXPECT_TRUE(same_bits(c.v, res.outputs[0].values())) << c.what;
    EXPECT_TRUE(same_bits(c.s, res.outputs[1].values())) << c.what;
    EXPECT_TRUE(same_bits(c.x, X.values())) << c.what;
  }
}

TEST_F(VertexfitModule, OffsetsAreMadeOnlyWhenReturned) {
  Array X = Array::matrix(6, 1, cases()[0].x);
  using testsupport::count_queries;
  // Counted after X exists, so only arrays created by the calls can change the total.
  size_t arrays = mexhost_live_arrays();
  for (int nlhs : {0, 1, 2}) {
    mexhost::Result res = mod.call(nlhs, {&X});
    ASSERT_FALSE(res.failed) << nlhs << ": " << res.error;
    EXPECT_TRUE(same_bits(cases()[0].v, res.outputs[0].values())) << nlhs;
    EXPECT_EQ(nlhs == 2 ? 2 : 1, count_queries(res, "mxCreateDoubleMatrix", nullptr)) << nlhs;

    // From creation on: the data of V, S and X, then X, V and S checked in
    // and, after the kernel, out.  Without S it drops out of every step.
    const mxArray *x = X.get(), *v = res.outputs[0].get();
    std::vector<std::pair<std::string, const mxArray *>> steps;
    bool on = false;
    for (const mexhost_event &e : res.trace) {
      // Once set, the flag stays set, so host calls made before the first creation are left out
      // and everything after it is kept in order.
      on = on || std::string(e.op) == "mxCreateDoubleMatrix";
      if (on) steps.emplace_back(e.op, e.array);
    }
    std::vector<std::pair<std::string, const mxArray *>> expected;
    if (nlhs == 2) {
      const mxArray *s = res.outputs[1].get();
      expected = {{"mxCreateDoubleMatrix", nullptr}, {"mxCreateDoubleMatrix", nullptr},
                  {"mxGetPr", v}, {"mxGetPr", s}, {"mxGetPr", x},
                  {"mxGetPr", x}, {"mxGetN", x}, {"mxGetM", x},
                  {"mxGetPr", v}, {"mxGetN", v}, {"mxGetM", v},
                  {"mxGetPr", s}, {"mxGetN", s}, {"mxGetM", s},
                  {"mxGetPr", x}, {"mxGetPr", v}, {"mxGetPr", s}};
    } else {
      expected = {{"mxCreateDoubleMatrix", nullptr},
                  {"mxGetPr", v}, {"mxGetPr", x},
                  {"mxGetPr", x}, {"mxGetN", x}, {"mxGetM", x},
                  {"mxGetPr", v}, {"mxGetN", v}, {"mxGetM", v},
                  {"mxGetPr", x}, {"mxGetPr", v}};
    }
    EXPECT_EQ(expected, steps) << nlhs;
  }
  // Every result handed out has been released again.
  EXPECT_EQ(arrays, mexhost_live_arrays());
}

}  // namespace
