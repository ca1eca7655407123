#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "check.h"
#include "fracpick.h"
#include "paths.h"
#include "loader.h"
#include "worked/worked.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {


// The worked examples of the module's facts file (tests/facts/fracpick.cpp)
// through the kernel, which leaves X as it was; worked_test runs them
// through the module file, and the Octave tests in Octave.
TEST(FracpickKernel, WorkedPositions) {
  const std::vector<worked::Call> calls = worked::of("fracpick");
  ASSERT_FALSE(calls.empty());
  for (const worked::Call &c : calls) {
    const std::vector<double> x = c.args[0].v;
    std::vector<double> idx = c.args[1].v;
    fracpick(x.data(), int32_t(x.size()), idx.data(), int32_t(idx.size()));
    EXPECT_TRUE(same_bits(c.results[0].v, idx)) << c.what;
    EXPECT_TRUE(same_bits(c.args[0].v, x)) << c.what;
  }
}

TEST(FracpickKernel, NoPositionsReadNothing) {
  // No positions, on every path: X and the storage past IDX are as before,
  // and null pointers are never dereferenced.
  for (const testsupport::PathCase &p : testsupport::all_paths()) {
    std::vector<double> x = {10, 20}, idx = {0.5, 1.5};
    fracpick_on(p.path, x.data(), 2, idx.data(), 0);
    EXPECT_TRUE(same_bits({10, 20}, x)) << p.name;
    EXPECT_TRUE(same_bits({0.5, 1.5}, idx)) << p.name;
    fracpick_on(p.path, nullptr, 2, nullptr, 0);
  }
}

class FracpickModule : public ::testing::Test {
 protected:
  mexhost::Module mod{mexhost::module_path("fracpick")};
};

TEST_F(FracpickModule, PositionsWithoutElementsChangeNothing) {
  // A single position passes as a 1 x 1; one with rows but no columns holds
  // no positions and is taken as empty.
  Array x = Array::column({10, 20, 40});
  for (std::pair<size_t, size_t> shape : {std::pair<size_t, size_t>{0, 1}, {0, 0}, {3, 0}, {1, 0}}) {
    Array idx = Array::matrix(shape.first, shape.second);
    mexhost::Result res = mod.call(0, {&x, &idx});
    EXPECT_FALSE(res.failed) << shape.first << " x " << shape.second << ": " << res.error;
  }
}

}  // namespace
