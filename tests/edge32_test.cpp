// Calls whose sizes, or products and sums of sizes, leave the signed 32-bit
// range: every module refuses them with a fixed message before it creates,
// allocates, reads or writes anything.  The arrays report their sizes
// without the storage (16 bytes), so a module that went on would read or
// write far outside them, which the sanitizer build reports.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "loader.h"
#include "messages.h"
#include "mex_registry.h"

namespace {

using mexhost::Array;

constexpr size_t p31 = size_t(1) << 31, p32 = size_t(1) << 32;
constexpr size_t wraps_to_1 = (size_t(1) << 63) + 1;  // its square is 1 in size_t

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

// Shapes beyond the data model: 2^31 elements, a count past 32 bits, and
// products that wrap around in 32 or in 64 bits.  Modules that test an
// argument's shape first get only the shapes that pass that test.
using Shapes = std::vector<std::pair<size_t, size_t>>;
const Shapes any_shape = {{p31, 1},     {1, p31},         {65536, 32768}, {p31 - 1, 2}, {3, 715827883},
                          {0, p32},     {p32, 0},         {p32, p32},     {size_t(1) << 33, p31},
                          {wraps_to_1, wraps_to_1}};
const Shapes columns = {{p31, 1}, {p32, 1}, {p32 + 2, 1}, {size_t(1) << 40, 1}};
const Shapes rows = {{1, p31}, {1, p32}, {1, p32 + 3}, {1, size_t(1) << 40}};
const Shapes tall = {{p31, 1},   {65536, 32768}, {3, 715827883},
                     {p32, p32}, {size_t(1) << 33, p31}, {p32, 0}, {wraps_to_1, wraps_to_1}};

template <class F>
void each_shape(std::vector<Case> &cases, const char *module, const char *what, int nlhs, const Shapes &shapes,
                F make) {
  for (auto s : shapes) cases.push_back({module, what, [=] { return make(s.first, s.second); }, nlhs, ""});
}

template <class... A>
std::vector<Array> vec(A... a) {
  std::vector<Array> v;
  (v.push_back(std::move(a)), ...);
  return v;
}

std::vector<Case> cases() {
  std::vector<Case> c;

  // lagsquares(X, Y, R, LAGS[, N])
  const std::vector<double> x6 = {1, 2, 3, 4, 5, 6};
  each_shape(c, "lagsquares", "huge X", 0, any_shape, [=](size_t m, size_t n) {
    return vec(huge(m, n), col(x6), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  each_shape(c, "lagsquares", "huge Y", 0, any_shape, [=](size_t m, size_t n) {
    return vec(col(x6), huge(m, n), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  each_shape(c, "lagsquares", "huge R", 0, any_shape, [=](size_t m, size_t n) {
    return vec(col(x6), col(x6), huge(m, n), Array::matrix(2, 1));
  });
  each_shape(c, "lagsquares", "huge LAGS", 0, any_shape, [=](size_t m, size_t n) {
    return vec(col(x6), col(x6), Array::matrix(2, 1), huge(m, n));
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

  // meanscale(X), slidetotal(X, N)
  // An X without rows or columns is empty before it is too large.
  const Shapes nonempty = {{p31, 1},   {1, p31},   {65536, 32768},        {3, 715827883},
                           {p32, p32}, {size_t(1) << 33, p31}, {wraps_to_1, wraps_to_1}};
  each_shape(c, "meanscale", "huge X", 0, nonempty, [](size_t m, size_t n) { return vec(huge(m, n)); });
  for (auto s : Shapes{{0, p32}, {p32, 0}, {0, size_t(1) << 40}})
    c.push_back({"meanscale", "no rows or no columns", [=] { return vec(huge(s.first, s.second)); }, 0,
                 "CUMSUM_INPLACE: input matrix is empty"});
  each_shape(c, "slidetotal", "huge X", 0, any_shape, [](size_t m, size_t n) { return vec(huge(m, n), num(2)); });

  // Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]): E = P(w - 1), L = M + w + E,
  // R = M + E untrimmed, K*L elements in each buffer.
  each_shape(c, "boxblur", "huge X", 1, tall, [](size_t m, size_t n) { return vec(huge(m, n), num(2)); });
  const std::vector<double> x4 = {1, 2, 3, 4};
  struct Blur {
    const char *what;
    size_t m, k;
    bool virtual_x;
    std::vector<double> args;  // SMOOTH[, NPASSES[, TRIM]]
  };
  const Blur blurs[] = {
      {"w = 2^31 - 1: L past 2^31 - 1", 4, 1, false, {2147483647.0}},
      {"w = 2^30 + 1, P = 2: E = 2^31", 4, 1, false, {1073741825.0, 2}},
      {"w = P = 65536: E past 2^32", 4, 1, false, {65536, 65536}},
      {"w = P = 46341: E fits, L does not", 4, 1, false, {46341, 46341}},
      {"trimmed, w = P = 46341: R = M fits, L does not", 4, 1, false, {46341, 46341, 1}},
      {"w = 5e8, P = 2, K = 2: L fits, K*L does not", 4, 2, false, {5e8, 2}},
      {"w = 1000001, K = 1100: L fits, K*L does not", 4, 1100, false, {1000001}},
      {"M = 2^20, w = 2, P = 2^31 - 2^19 - 1: E fits, R and L do not", 1 << 20, 1, true, {2, 2146959359.0}},
  };
  for (const Blur &b : blurs)
    c.push_back({"boxblur", b.what, [=] {
                   std::vector<Array> v;
                   v.push_back(b.virtual_x ? huge(b.m, b.k) : Array::matrix(b.m, b.k, x4));
                   for (double a : b.args) v.push_back(num(a));
                   return v;
                 }, 1, "BOXBLUR: SMOOTH and NPASSES are too large for X"});
  // A width that does not convert is no positive width.
  for (double w : {3e9, 2147483648.0, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()})
    c.push_back({"boxblur", "SMOOTH without a 32-bit width", [=] { return vec(Array::matrix(4, 1, x4), num(w)); }, 1,
                 "BOXBLUR: SMOOTH should be a positive scalar"});

  // P = troughpick(D, B, T), P = troughpick2(D, B, T)
  for (const char *m : {"troughpick", "troughpick2"}) {
    each_shape(c, m, "huge D", 1, any_shape, [](size_t rs, size_t cs) {
      return vec(huge(rs, cs), Array::row({0, 0}), num(1));
    });
    // B and T are refused as well, before their element counts are formed.
    each_shape(c, m, "huge B", 1, any_shape, [](size_t rs, size_t cs) {
      return vec(Array::matrix(4, 2), huge(rs, cs), num(1));
    });
    each_shape(c, m, "huge T", 1, any_shape, [](size_t rs, size_t cs) {
      return vec(Array::matrix(4, 2), Array::row({0, 4}), huge(rs, cs));
    });
  }

  // K = lowspot(X, INTERVAL)
  each_shape(c, "lowspot", "huge X and INTERVAL", 1, rows,
             [](size_t m, size_t n) { return vec(huge(m, n), huge(m, n)); });
  each_shape(c, "lowspot", "huge INTERVAL", 1, any_shape, [](size_t m, size_t n) {
    return vec(Array::row({1, 2, 3}), huge(m, n));
  });

  // [V, S] = vertexfit(X)
  for (int nlhs : {0, 1, 2})
    each_shape(c, "vertexfit", "huge X", nlhs, tall, [](size_t m, size_t n) { return vec(huge(m, n)); });

  // fracpick(X, IDX)
  each_shape(c, "fracpick", "huge X", 0, columns, [](size_t m, size_t n) { return vec(huge(m, n), col({0.5})); });
  for (auto s : columns)
    c.push_back({"fracpick", "huge IDX", [=] { return vec(col({1, 2}), huge(s.first, s.second)); }, 0,
                 "FRACPICK: IDX should have fewer than 2^31 elements"});
  return c;
}

#if !defined(__linux__)
bool registered_linux_only(const std::string &name) {
  for (const RegisteredModule &r : registered_modules)
    if (name == r.name) return r.linux_only;
  return false;
}
#endif

std::vector<std::string> built_modules() {
  std::vector<std::string> out;
  std::stringstream list(MEX_MODULE_NAMES);
  for (std::string name; std::getline(list, name, ',');) out.push_back(name);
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
#if !defined(__linux__)
    // A module registered as Linux-only has no file here.
    if (m == modules.end() && registered_linux_only(c.module)) continue;
#endif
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
  EXPECT_EQ("SLIDETOTAL: N should be a scalar", slide.call(0, {&sx, &sn}).error);
}

TEST(Edge32, EveryBuiltModuleIsCovered) {
  std::set<std::string> covered;
  for (const Case &c : cases())
    if (c.message.empty()) covered.insert(c.module);
  for (const std::string &name : built_modules()) EXPECT_TRUE(covered.count(name)) << name;
}

}  // namespace
