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
#include "lowspot.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {


// The worked examples of the module's facts file (tests/facts/lowspot.cpp)
// through the kernel; worked_test runs them through the module file, and
// the Octave tests in Octave.
TEST(LowspotKernel, WorkedExamples) {
  const std::vector<worked::Call> calls = worked::of("lowspot");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    std::vector<double> k(c.args[0].v.size(), -1);
    lowspot(c.args[0].v.data(), c.args[1].v.data(), k.data(), int32_t(c.args[0].v.size()));
    EXPECT_TRUE(same_bits(c.results[0].v, k)) << c.what;
  }
}

TEST(LowspotKernel, WindowStaysInsideTheRow) {
  // Exactly n elements: anything read past either end is an ASan error.
  std::vector<double> x = {9, 8, 7, 6, 5};
  // The largest odd and even widths, a far negative one, then one above, at and one below the
  // row's length of 5.
  for (double w : {2147483647.0, 2147483646.0, -2147483647.0, 6.0, 5.0, 4.0}) {
    std::vector<double> interval(x.size(), w);
    std::vector<double> k(x.size());
    lowspot(x.data(), interval.data(), k.data(), 5);
    for (size_t i = 0; i < k.size(); ++i) EXPECT_TRUE(k[i] >= 1 && k[i] <= 5) << w;
  }
}

const std::vector<double> X7 = {4, 2, 3, 1, 5, 1, 6};

std::vector<double> all(size_t n, double w) { return std::vector<double>(n, w); }

class LowspotModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("lowspot")};
};


TEST_F(LowspotModule, HooksAndCreation) {
  Array X = Array::row(X7), I = Array::row(all(7, 3));
  mexhost::Result res = mod.call(1, {&X, &I});
  ASSERT_FALSE(res.failed) << res.error;
  using testsupport::count_queries;
  EXPECT_EQ(1, count_queries(res, "mxCreateDoubleMatrix", nullptr));
  const mxArray *k = res.outputs[0].get();
  // Data taken, checked in and checked out: three mxGetPr each.
  for (const mxArray *a : std::vector<const mxArray *>{X.get(), I.get(), k}) EXPECT_EQ(3, count_queries(res, "mxGetPr", a));
}

}  // namespace
