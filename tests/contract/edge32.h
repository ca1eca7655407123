// Calls whose sizes, or products and sums of sizes, leave the signed 32-bit
// range, which a module must refuse with a fixed message before it creates,
// allocates, reads or writes anything.  tests/edge32_test.cpp runs them;
// each module's facts file, tests/facts/<module>.cpp, writes its cases.
#ifndef TESTS_CONTRACT_EDGE32_H
#define TESTS_CONTRACT_EDGE32_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "contract.h"

namespace edge32 {

using contract::p31;
using contract::p32;
constexpr size_t wraps_to_1 = (size_t(1) << 63) + 1;  // its square is 1 in size_t

struct Case {
  const char *what;
  std::function<contract::Args()> args;
  int nlhs;
  std::string message;  // empty: the module's refusal of 2^31 elements or more
  std::string printed = "";
  std::string module = "";  // set by Cases
};

// One module's cases, each marked with the module's name.
class Cases {
 public:
  explicit Cases(std::string module) : module_(std::move(module)) {}
  void push_back(Case c) {
    c.module = module_;
    list_.push_back(std::move(c));
  }
  const std::vector<Case> &list() const { return list_; }

 private:
  std::string module_;
  std::vector<Case> list_;
};

// Shapes beyond the data model: 2^31 elements, a count past 32 bits, and
// products that wrap around in 32 or in 64 bits.  Modules that test an
// argument's shape first get only the shapes that pass that test.
using Shapes = std::vector<std::pair<size_t, size_t>>;
inline const Shapes any_shape = {{p31, 1},     {1, p31},         {65536, 32768}, {p31 - 1, 2}, {3, 715827883},
                                 {0, p32},     {p32, 0},         {p32, p32},     {size_t(1) << 33, p31},
                                 {wraps_to_1, wraps_to_1}};
inline const Shapes columns = {{p31, 1}, {p32, 1}, {p32 + 2, 1}, {size_t(1) << 40, 1}};
inline const Shapes rows = {{1, p31}, {1, p32}, {1, p32 + 3}, {1, size_t(1) << 40}};
inline const Shapes tall = {{p31, 1},   {65536, 32768}, {3, 715827883},
                            {p32, p32}, {size_t(1) << 33, p31}, {p32, 0}, {wraps_to_1, wraps_to_1}};

// One case per shape, each refused as too many elements.
template <class F>
void each_shape(Cases &cases, const char *what, int nlhs, const Shapes &shapes, F make) {
  for (auto s : shapes) cases.push_back({what, [=] { return make(s.first, s.second); }, nlhs, ""});
}

using Registered = testsupport::Registry<void (*)(Cases &)>;

}  // namespace edge32

#endif
