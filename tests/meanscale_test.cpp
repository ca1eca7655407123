#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "check.h"
#include "loader.h"
#include "meanscale.h"
#include "paths.h"
#include "worked/worked.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// The worked examples of the module's facts file (tests/facts/meanscale.cpp)
// through the kernel; worked_test runs them through the module file, and
// the Octave tests in Octave.
TEST(MeanscaleKernel, WorkedExamples) {
  const std::vector<worked::Call> calls = worked::of("meanscale");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    std::vector<double> x = c.args[0].v;
    meanscale(x.data(), int32_t(c.args[0].rows), int32_t(c.args[0].cols));
    EXPECT_TRUE(same_bits(c.results[0].v, x)) << c.what;
  }
}

TEST(MeanscaleKernel, NoColumnsTouchNothing) {
  // Four rows but no columns, on every path: the storage after the call is
  // as before, and a null X is never dereferenced.
  for (const testsupport::PathCase &p : testsupport::all_paths()) {
    std::vector<double> x = {5, 2, -1, 4};
    meanscale_on(p.path, x.data(), 4, 0);
    EXPECT_TRUE(same_bits({5, 2, -1, 4}, x)) << p.name;
    meanscale_on(p.path, nullptr, 4, 0);
  }
}

class MeanscaleModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("meanscale")};
};

TEST_F(MeanscaleModule, ColumnsAreIndependent) {
  // The running sum restarts in every column: the third column alone gives
  // [1, 1, 1, 3], not a continuation of the second.
  Array x = Array::matrix(4, 3, {5, 2, -1, 4, 1, 2, 3, 4, 3, 0, 0, 2});
  ASSERT_FALSE(mod.call(0, {&x}).failed);
  EXPECT_TRUE(same_bits({1, 1, 0, 2, 1, 1, 1.2, 4.0 / 3.0, 1, 1, 1, 3}, x.values()));

  // A row is rows of one-element columns: all become 1.
  Array row = Array::row({-3, 0, nan, 8});
  ASSERT_FALSE(mod.call(0, {&row}).failed);
  EXPECT_TRUE(same_bits({1, 1, 1, 1}, row.values()));
}

}  // namespace
