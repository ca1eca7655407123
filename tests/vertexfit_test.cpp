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
#include "worked/worked.h"
#include "vertexfit.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {


// The worked examples of the module's facts file (tests/facts/vertexfit.cpp)
// through the kernel, with and without offsets; worked_test runs them
// through the module file, and the Octave tests in Octave.
TEST(VertexfitKernel, WorkedExamples) {
  const std::vector<worked::Call> calls = worked::of("vertexfit");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    const worked::Matrix &x = c.args[0];
    const int32_t m = int32_t(x.rows), n = int32_t(x.cols);
    std::vector<double> v(x.v.size(), -7), s(x.v.size(), -7);
    vertexfit(x.v.data(), v.data(), s.data(), m, n);
    EXPECT_TRUE(same_bits(c.results[0].v, v)) << c.what;
    EXPECT_TRUE(same_bits(c.results[1].v, s)) << c.what;
    // Without offsets the values are the same.
    std::vector<double> alone(x.v.size(), -7);
    vertexfit(x.v.data(), alone.data(), nullptr, m, n);
    EXPECT_TRUE(same_bits(c.results[0].v, alone)) << c.what;
  }
}

class VertexfitModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("vertexfit")};
};


TEST_F(VertexfitModule, OffsetsAreMadeOnlyWhenReturned) {
  const worked::Call two_minima = worked::of("vertexfit").at(0);
  Array X = Array::matrix(6, 1, two_minima.args[0].v);
  using testsupport::count_queries;
  size_t arrays = mexhost_live_arrays();
  for (int nlhs : {0, 1, 2}) {
    mexhost::Result res = mod.call(nlhs, {&X});
    ASSERT_FALSE(res.failed) << nlhs << ": " << res.error;
    EXPECT_TRUE(same_bits(two_minima.results[0].v, res.outputs[0].values())) << nlhs;
    EXPECT_EQ(nlhs == 2 ? 2 : 1, count_queries(res, "mxCreateDoubleMatrix", nullptr)) << nlhs;

    // From creation on: the data of V, S and X, then X, V and S checked in
    // and, after the kernel, out.  Without S it drops out of every step.
    const mxArray *x = X.get(), *v = res.outputs[0].get();
    std::vector<std::pair<std::string, const mxArray *>> steps;
    bool on = false;
    for (const mexhost_event &e : res.trace) {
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
