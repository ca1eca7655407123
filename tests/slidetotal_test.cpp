/*
 * Checks slidetotal's moving sums down each column, which overwrite the input matrix. The first
 * tests call the kernel directly on a vector; the fixture's test goes through the loaded module
 * file, with N as a scalar array. Expected values are compared by same_bits, so they are written
 * as the same chain of additions and subtractions that the carried sum goes through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "check.h"
#include "loader.h"
#include "worked/worked.h"
#include "slidetotal.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The worked examples of the module's facts file (tests/facts/slidetotal.cpp)
// through the kernel; worked_test runs them through the module file, and
// the Octave tests in Octave.
TEST(SlidetotalKernel, WorkedWindows) {
  const std::vector<worked::Call> calls = worked::of("slidetotal");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    std::vector<double> x = c.args[0].v;
    slidetotal(x.data(), int32_t(c.args[0].rows), int32_t(c.args[0].cols), c.args[1].v[0]);
    EXPECT_TRUE(same_bits(c.results[0].v, x)) << c.what;
  }
}

const std::vector<double> X4 = {1, 2, 3, 4};

TEST(SlidetotalKernel, WholePartOutsideTheColumnLeavesXAlone) {
  // 0.5 has whole part 0, 5 is one more than the four rows, and 3e9 does not fit in an int32_t.
  for (double n : {0.0, 0.5, -1.0, -inf, nan, 5.0, inf, 3e9}) {
    std::vector<double> x = X4;
    slidetotal(x.data(), 4, 1, n);
    EXPECT_TRUE(same_bits(X4, x)) << "N = " << n;
  }
}

class SlidetotalModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("slidetotal")};

  // The call asks for no outputs: the module writes into x's own storage, so callers read the
  // result from x afterwards.
  mexhost::Result run(Array &x, double n) {
    Array N = Array::scalar(n);
    return mod.call(0, {&x, &N});
  }
};

TEST_F(SlidetotalModule, FurtherColumns) {
  struct Case {
    const char *what;
    size_t m, k;
    std::vector<double> before, after;
    double n;
  };
  // With N = 2, column 1, 2, 3 gives 1 + 2 = 3 and 2 + 3 = 5; the last element has no full window
  // and stays 3. In the Inf case the sum stays Inf until Inf itself leaves: Inf - Inf is NaN,
  // which every later sum carries.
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

}  // namespace
