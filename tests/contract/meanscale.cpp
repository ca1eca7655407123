// meanscale(X) writes into X and creates nothing.
#include "../../lagdomain/meanscale_messages.h"
#include "contract.h"

namespace {

using namespace contract;
namespace msg = meanscale_messages;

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
  c.module = "meanscale";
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

[[maybe_unused]] const bool registered = add(rows);

}  // namespace
