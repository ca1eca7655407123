// meanscale(X) writes into X and creates nothing.
#include <limits>

#include "../../lagdomain/meanscale_messages.h"
#include "../fuzz/examples.h"
#include "../fuzz/messages.h"
#include "contract.h"
#include "edge32.h"

namespace {

using namespace contract;
namespace msg = meanscale_messages;
constexpr char name[] = "meanscale";

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The first argument n times, each its own array.
MakeArgs times(size_t n, Array (*x)()) {
  return [=] {
    Args v;
    for (size_t i = 0; i < n; ++i) v.push_back(x());
    return v;
  };
}

Contract rows() {
  Contract c;
  c.module = name;
  c.base = [] { return of(Array::column({5, 2, -1, 4})); };
  c.nlhs = 0;
  c.outputs = 0;
  c.inplace = 0;
  // The class test comes before the emptiness test.
  c.class_tests = {{0, msg::x_class, {{2, 2}, {0, 2}}}};
  c.refusals = {
      {"no input", 0, times(0, [] { return num(1); }), msg::count},
      {"two inputs", 0, times(2, [] { return Array::column({5, 2}); }), msg::count},
      {"two inputs, X complex", 0, times(2, [] { return bad("complex"); }), msg::count},
      {"0 x 3", 0, times(1, [] { return Array::matrix(0, 3); }), msg::empty},
      {"3 x 0", 0, times(1, [] { return Array::matrix(3, 0); }), msg::empty},
      {"0 x 0", 0, times(1, [] { return Array::matrix(0, 0); }), msg::empty},
      // No elements, however wide: empty, not too big.
      {"0 x 2^32", 0, times(1, [] { return huge(0, p32); }), msg::empty},
      {"2^31 x 1", 0, times(1, [] { return huge(p31, 1); }), msg::too_many_elements},
      {"65536 x 32768", 0, times(1, [] { return huge(65536, 32768); }), msg::too_many_elements},
      {"1 x 2^32", 0, times(1, [] { return huge(1, p32); }), msg::too_many_elements},
      // 2^32 + 1 rows times 2^32 - 1 columns wraps to 1 in 64 bits.
      {"wrapping product", 0, times(1, [] { return huge(p32 + 1, p32 - 1); }), msg::too_many_elements},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  return {name, fixed::texts(msg::all), {}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  // An X without rows or columns is empty before it is too large.
  const edge32::Shapes nonempty = {{p31, 1},   {1, p31},   {65536, 32768},        {3, 715827883},
                           {p32, p32}, {size_t(1) << 33, p31}, {edge32::wraps_to_1, edge32::wraps_to_1}};
  edge32::each_shape(c, "huge X", 0, nonempty, [](size_t m, size_t n) { return of(huge(m, n)); });
  for (auto s : edge32::Shapes{{0, p32}, {p32, 0}, {0, size_t(1) << 40}})
    c.push_back({"no rows or no columns", [=] { return of(huge(s.first, s.second)); }, 0,
                 msg::empty});
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  const Vec cols[] = {{5, 2, -1, 4},     {1, 2, 3, 4, 5},   {3, 0, 0, 2}, {9, 0, 0.3, 0.7}, {-2, -3, 0.5, 0.5},
                      {-0.0, -0.0, 2},   {1, nan, 3},       {0, inf, 1},  {7}};
  for (const Vec &c : cols) s.add(column(1, 0, c));
  s.add(Encoder(1, 0).matrix(3, 2, {1, 2, 3, 10, 20, 30}));
  s.add(Encoder(1, 1).matrix(0, 3, {}));
  s.add(Encoder(1, 0).matrix(3, 0, {}));
  s.add(column(2, 0, {1, 2}).scalar(1));
  s.add(Encoder(1, 0).of_class(0, 2, 2, false, true));
  s.add(Encoder(1, 0).huge(5));
}

[[maybe_unused]] const bool registered =
    contract::add(rows) && fixed::add(messages) && edge32::add(name, edges) && fuzzcall::add(name, examples);

}  // namespace
