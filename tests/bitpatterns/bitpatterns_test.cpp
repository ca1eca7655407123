// Every module file, loaded through the stand-in host, against the stored
// bit-pattern table that the literal loops gave on x86-64: the same bits on
// every test host and compiler, NaN matching any NaN.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bitpattern_table.h"
#include "check.h"
#include "loader.h"
#include "modules.h"
#include "paths.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const std::vector<bitpatterns::Call> &table() {
  static const std::vector<bitpatterns::Call> calls = bitpatterns::read_table(BITPATTERNS_FILE);
  return calls;
}

::testing::AssertionResult same_matrix(const bitpatterns::Values &expected, const Array &actual) {
  if (!actual) return ::testing::AssertionFailure() << "no result";
  if (actual.rows() != expected.rows || actual.cols() != expected.cols)
    return ::testing::AssertionFailure() << actual.rows() << " x " << actual.cols() << ", expected "
                                         << expected.rows << " x " << expected.cols;
  return same_bits(expected.v, actual.values());
}

class BitPatterns : public ::testing::TestWithParam<std::string> {};

// Which path the module files take: the baseline for the files built to take
// it (tests/baseline.cmake), which the tests load from their own folder;
// otherwise the one this CPU offers.
std::string path_of(const std::string &name) {
  bool baseline = !testsupport::cpu_runs_avx2();
#if defined(BASELINE_MODULE_DIR)
  const char *dir = std::getenv("MEXHOST_MODULE_DIR");
  baseline = baseline || (dir && std::string(dir) == BASELINE_MODULE_DIR);
#endif
  return std::string(baseline ? "baseline" : "AVX2") + " path of " + name;
}

TEST_P(BitPatterns, EveryStoredCall) {
  const std::string name = GetParam();
  SCOPED_TRACE("the " + path_of(name) + ", " + mexhost::module_path(name));
  const mexhost::Module mod(mexhost::module_path(name));
  int calls = 0;
  for (const auto &c : table()) {
    if (c.module != name) continue;
    ++calls;
    SCOPED_TRACE("call at line " + std::to_string(c.line) + " (" + c.label + ")");
    std::vector<Array> args;
    for (const auto &a : c.in) args.push_back(Array::matrix(a.rows, a.cols, a.v));
    std::vector<const mxArray *> inputs;
    for (const auto &a : args) inputs.push_back(a.get());
    const mexhost::Result r = mod.call(c.nargout, inputs);
    ASSERT_FALSE(r.failed) << r.error;
    size_t out = 0;
    for (const auto &e : c.results) {
      if (e.argument > 0) {
        EXPECT_TRUE(same_matrix(e.values, args.at(e.argument - 1))) << "argument " << e.argument;
      } else {
        EXPECT_TRUE(same_matrix(e.values, r.outputs.at(out))) << "output " << out + 1;
        ++out;
      }
    }
  }
  // Every built module has calls of its own in the table.
  EXPECT_GT(calls, 0) << name << " has no calls in " << BITPATTERNS_FILE;
}

INSTANTIATE_TEST_SUITE_P(Modules, BitPatterns, ::testing::ValuesIn(testsupport::built_modules()),
                         [](const auto &p) { return p.param; });

#if defined(__linux__)
// Linux builds every module, so there the table names only built ones: a
// misspelt module name cannot hide its calls.
TEST(BitPatternTable, NamesBuiltModules) {
  const std::vector<std::string> built = testsupport::built_modules();
  const std::set<std::string> known(built.begin(), built.end());
  for (const auto &c : table()) EXPECT_TRUE(known.count(c.module)) << c.module << " at line " << c.line;
}
#endif

}  // namespace
