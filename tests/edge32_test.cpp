// Calls whose sizes, or products and sums of sizes, leave the signed 32-bit
// range: every module refuses them with a fixed message before it creates,
// allocates, reads or writes anything.  The arrays report their sizes
// without the storage (16 bytes), so a module that went on would read or
// write far outside them, which the sanitizer build reports.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "loader.h"
#include "messages.h"

namespace {

using mexhost::Array;

constexpr size_t p31 = size_t(1) << 31, p32 = size_t(1) << 32;

Array huge(size_t m, size_t n) { return Array::virtual_size(mxDOUBLE_CLASS, m, n); }
Array col(std::vector<double> v) { return Array::column(v); }
Array num(double v) { return Array::scalar(v); }

struct Case {
  const char *module;
  const char *what;
  std::function<std::vector<Array>()> args;
  int nlhs;
  std::string message;  // empty: the module's refusal of 2^31 elements or more
  std::string printed = "";
};

// Shapes beyond the data model, each tried in every matrix argument of
// every module: 2^31 elements, a count past 32 bits, and products that wrap
// around in 32 or in 64 bits.
const std::vector<std::pair<size_t, size_t>> too_big = {
    {p31, 1}, {1, p31}, {65536, 32768}, {p31 - 1, 2}, {0, p32}, {p32, p32}, {size_t(1) << 33, p31}};

template <class F>
void each_shape(std::vector<Case> &cases, const char *module, const char *what, int nlhs, F make) {
  for (auto s : too_big) cases.push_back({module, what, [=] { return make(huge(s.first, s.second)); }, nlhs, ""});
}

std::vector<Case> cases() {
  std::vector<Case> c;
  auto vec = [](auto... a) {
    std::vector<Array> v;
    (v.push_back(std::move(a)), ...);
    return v;
  };

  // lagsquares(X, Y, R, LAGS[, N])
  const std::vector<double> x6 = {1, 2, 3, 4, 5, 6};
  each_shape(c, "lagsquares", "huge X", 0, [=](Array h) {
    return vec(std::move(h), col(x6), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  each_shape(c, "lagsquares", "huge Y", 0, [=](Array h) {
    return vec(col(x6), std::move(h), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  each_shape(c, "lagsquares", "huge R", 0, [=](Array h) {
    return vec(col(x6), col(x6), std::move(h), Array::matrix(2, 1));
  });
  each_shape(c, "lagsquares", "huge LAGS", 0, [=](Array h) {
    return vec(col(x6), col(x6), Array::matrix(2, 1), std::move(h));
  });
  for (double n : {4096.0, 2048.0, 2147483647.0})
    c.push_back({"lagsquares", "N*mr past 2^31 - 1", [=] {
                   return vec(col(x6), col(x6), huge(1 << 20, 1), Array::matrix(2, 1), num(n));
                 }, 0, "LAGSQUARES: mr*N is too large"});
  c.push_back({"lagsquares", "N*mr = 2^31 - 1 is in range, and too long for Y", [=] {
                 return vec(col(x6), col(x6), huge(p31 - 1, 1), Array::matrix(2, 1));
               }, 0, "LAGSQUARES: Y data too short", "mr*N: 2147483647, ymax: 0, my: 6\n"});
  c.push_back({"lagsquares", "largest lag + N*mr past 2^31 - 1", [=] {
                 return vec(huge(p31 - 1, 1), huge(p31 - 1, 1), huge(1 << 21, 1),
                            Array::matrix(2, 1, {2147483000.0, 2147483000.0}));
               }, 0, "LAGSQUARES: Y data too short", "mr*N: 2097152, ymax: 2147483000, my: 2147483647\n"});
  return c;
}

std::vector<std::string> built_modules() {
  std::vector<std::string> out;
  std::stringstream list(MEX_MODULE_NAMES);
  for (std::string name; std::getline(list, name, ';');) out.push_back(name);
  return out;
}

TEST(Edge32, RefusedBeforeAnythingIsCreatedReadOrWritten) {
  std::map<std::string, std::unique_ptr<mexhost::Module>> modules;
  for (const std::string &name : built_modules())
    modules[name] = std::make_unique<mexhost::Module>(mexhost::module_path(name));
  const std::vector<Case> all = cases();
  for (size_t k = 0; k < all.size(); ++k) {
    const Case &c = all[k];
    auto m = modules.find(c.module);
    ASSERT_NE(m, modules.end()) << c.module << " is not built";
    const fixed::ModuleMessages &table = fixed::of(c.module);
    const std::string expected = c.message.empty() ? table.too_many_elements : c.message;
    ASSERT_TRUE(fixed::is_fixed(table, expected)) << expected;

    std::vector<Array> args = c.args();
    std::vector<const mxArray *> in;
    std::vector<std::vector<unsigned char>> before;
    for (const Array &a : args) {
      in.push_back(a.get());
      before.push_back(a.bytes());
    }
    const size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();
    mexhost::Result r = m->second->call(c.nlhs, in);
    const std::string where = std::string(c.module) + ", " + c.what + " (case " + std::to_string(k) + ")";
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

TEST(Edge32, EveryBuiltModuleIsCovered) {
  std::set<std::string> covered;
  for (const Case &c : cases())
    if (c.message.empty()) covered.insert(c.module);
  for (const std::string &name : built_modules()) EXPECT_TRUE(covered.count(name)) << name;
}

}  // namespace
