// Calls whose sizes, or products and sums of sizes, leave the signed 32-bit
// range: every module refuses them with a fixed message before it creates,
// allocates, reads or writes anything.  The arrays report their sizes
// without the storage (16 bytes), so a module that went on would read or
// write far outside them, which the sanitizer build reports.  Each module's
// cases are in its facts file, tests/facts/<module>.cpp.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../running/slidetotal_messages.h"
#include "check.h"
#include "contract/contract.h"
#include "contract/edge32.h"
#include "loader.h"
#include "messages.h"
#include "modules.h"

namespace {

using contract::huge;
using contract::num;
using edge32::Case;
using edge32::p31;
using edge32::p32;
using edge32::wraps_to_1;
using mexhost::Array;

Array col(std::vector<double> v) { return Array::column(v); }

// Every registered module's cases, in the registry's order.
std::vector<Case> cases() {
  std::vector<Case> all;
  for (const std::string &name : testsupport::registered_names())
    if (const auto *add = edge32::Registered::find(name)) {
      edge32::Cases own(name);
      (*add)(own);
      all.insert(all.end(), own.list().begin(), own.list().end());
    }
  return all;
}

// Every module that has cases, registered or not, so that a case of a
// module the registry does not hold fails here.
std::vector<std::string> modules_with_cases() {
  std::vector<std::string> names;
  for (const Case &c : cases())
    if (names.empty() || names.back() != c.module) names.push_back(c.module);
  return names;
}

class Edge32Module : public ::testing::TestWithParam<std::string> {};

TEST_P(Edge32Module, RefusedBeforeAnythingIsCreatedReadOrWritten) {
  std::unique_ptr<mexhost::Module> mod;
  const std::vector<Case> all = cases();
  for (size_t k = 0; k < all.size(); ++k) {
    const Case &c = all[k];
    if (c.module != GetParam()) continue;
    const RegisteredModule *registered = testsupport::registered(c.module);
    ASSERT_NE(nullptr, registered) << c.module << " is not registered";
    if (!registered->built) {
      // Only a module registered as Linux-only has no file here.
#if defined(__linux__)
      ADD_FAILURE() << c.module << " is not built";
#else
      EXPECT_TRUE(registered->linux_only) << c.module << " is not built";
#endif
      continue;
    }
    if (!mod) mod = std::make_unique<mexhost::Module>(mexhost::module_path(c.module));
    const fixed::ModuleMessages &table = fixed::of(c.module.c_str());
    const std::string expected = c.message.empty() ? table.too_many_elements : c.message;
    ASSERT_TRUE(fixed::is_fixed(table, expected)) << expected;
    EXPECT_EQ(fixed::prints_before(table, expected), !c.printed.empty()) << c.module << ", " << c.what;

    std::vector<Array> args = c.args();
    std::vector<const mxArray *> in;
    std::vector<std::vector<unsigned char>> before;
    for (const Array &a : args) {
      in.push_back(a.get());
      before.push_back(a.bytes());
    }
    const size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();
    mexhost::Result r = mod->call(c.nlhs, in);
    const std::string where = c.module + ", " + c.what + " (case " + std::to_string(k) + ")";
    EXPECT_TRUE(r.failed) << where;
    EXPECT_EQ(expected, r.error) << where;
    EXPECT_EQ(c.printed, r.printed) << where;
    EXPECT_EQ(0, testsupport::count_queries(r, "mxCreateDoubleMatrix", nullptr)) << where;
    EXPECT_EQ(0, testsupport::count_queries(r, "mxCalloc", nullptr)) << where;
    EXPECT_EQ(arrays, mexhost_live_arrays()) << where;
    EXPECT_EQ(blocks, mexhost_live_blocks()) << where;
    for (size_t i = 0; i < args.size(); ++i) EXPECT_EQ(before[i], args[i].bytes()) << where << ", argument " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, Edge32Module, ::testing::ValuesIn(modules_with_cases()),
                         [](const auto &p) { return p.param; });

// Arguments of which at most the first element is read may report any size:
// lagsquares' N and slidetotal's N are used through their first element, and
// boxblur's fourth argument only by its presence.
TEST(Edge32, ArgumentsNeverIndexedMayBeHuge) {
  mexhost::Module lag(mexhost::module_path("lagsquares"));
  Array x = col({1, 2, 3, 4, 5, 6}), y = col({1, 1, 1, 1, 1, 1}), r = Array::matrix(2, 2),
        lags = Array::matrix(2, 2, {0, 2, 1, 0}), n = huge(p31, 1);
  mxGetPr(n.get())[0] = 2;
  mexhost::Result res = lag.call(0, {&x, &y, &r, &lags, &n});
  ASSERT_FALSE(res.failed) << res.error;
  EXPECT_TRUE(testsupport::same_bits({1, 13, 5, 25}, r.values()));

#if defined(__linux__)  // boxblur is delivered for Linux only
  mexhost::Module blur(mexhost::module_path("boxblur"));
  Array bx = col({1, 2, 3, 4}), w = num(2), p = num(1), trim = huge(p32, p32);
  mexhost::Result b = blur.call(1, {&bx, &w, &p, &trim});
  ASSERT_FALSE(b.failed) << b.error;
  EXPECT_TRUE(testsupport::same_bits({0.5, 1.5, 2.5, 3.5}, b.outputs[0].values()));
#endif

  // A slidetotal N of many elements is no scalar, also when the product of
  // its counts wraps around to 1.
  mexhost::Module slide(mexhost::module_path("slidetotal"));
  Array sx = col({1, 2, 3, 4}), sn = huge(wraps_to_1, wraps_to_1);
  EXPECT_EQ(slidetotal_messages::n_not_scalar, slide.call(0, {&sx, &sn}).error);
}

TEST(Edge32, EveryBuiltModuleIsCovered) {
  std::set<std::string> covered;
  for (const Case &c : cases())
    if (c.message.empty()) covered.insert(c.module);
  for (const std::string &name : testsupport::built_modules()) EXPECT_TRUE(covered.count(name)) << name;
}

}  // namespace
