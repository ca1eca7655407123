// The test facts troughpick and troughpick2 share, since their gateways take
// the same steps: P = NAME(D, B, T) creates P before its last test, which
// reads B's values.
#ifndef TESTS_CONTRACT_DIP_SEARCH_H
#define TESTS_CONTRACT_DIP_SEARCH_H

#include "../../picking/troughpick_messages.h"
#include "../fuzz/examples.h"
#include "../fuzz/messages.h"
#include "contract.h"
#include "edge32.h"

namespace contract {

// Each takes the module's name as an argument, not as a template argument: a
// template argument naming each file's own `name` mangles alike in both
// files, and GCC 14 let one instantiation serve both.
inline Contract dip_search(const char *module) {
  namespace msg = troughpick_messages;
  // 8 x 3: rows 2 .. 7 of each column hold a dip.
  static const std::vector<double> d8 = {9, 9, 4, 3, 2.2, 2.4, 2.0, 5,  9, 9, 6,   1.5, 1.2, 3, 1.0,  7,
                                         9, 9, 0.8, 0.2, 0.1, 3,   -0.5, 7};
  static const auto base = [] { return of(Array::matrix(8, 3, d8), Array::row({2, 8}), num(0.5)); };
  Contract c;
  c.module = module;
  c.base = base;
  c.nlhs = 1;
  c.outputs = 1;
  c.inplace = -1;
  c.class_tests = {{0, msg::d_class}, {1, msg::b_class}, {2, msg::t_class}};
  c.refusals = {
      {"two inputs", 1, [] { return without_last(base()); }, msg::count},
      {"four inputs", 1, [] { return with(base(), 3, num(1)); }, msg::count},
      {"four inputs, all bad", 1, [] { return of(bad("complex"), bad("complex"), bad("complex"), bad("complex")); },
       msg::count},
      {"D single, B complex", 1, [] { return with(with(base(), 0, bad("single")), 1, bad("complex")); },
       msg::d_class},
      {"D int8, B complex", 1, [] { return with(with(base(), 0, bad("int8")), 1, bad("complex")); }, msg::d_class},
      {"B sparse, T char", 1, [] { return with(with(base(), 1, bad("sparse")), 2, bad("char")); }, msg::b_class},
      {"B single", 1, [] { return with(base(), 1, bad("single")); }, msg::b_class},
      {"T logical, B of 3", 1, [] { return with(with(base(), 2, bad("logical")), 1, Array::row({1, 2, 3})); },
       msg::t_class},
      {"T sparse", 1, [] { return with(base(), 2, bad("sparse")); }, msg::t_class},
      {"D of 2^31 rows, B of 3", 1, [] { return with(with(base(), 0, huge(p31, 1)), 1, Array::row({1, 2, 3})); },
       msg::too_many_elements},
      {"D 65536 x 32768", 1, [] { return with(base(), 0, huge(65536, 32768)); }, msg::too_many_elements},
      {"D of 2^31 rows, no columns", 1, [] { return with(base(), 0, huge(p31, 0)); }, msg::too_many_elements},
      {"D 2 x 2^30", 1, [] { return with(base(), 0, huge(2, p30)); }, msg::too_many_elements},
      {"B whose element count wraps to 2", 1, [] { return with(base(), 1, huge((size_t(1) << 63) + 1, 2)); },
       msg::too_many_elements},
      {"T whose element count wraps to 1", 1, [] { return with(base(), 2, huge(p32, p32 + 1)); },
       msg::too_many_elements},
      {"B of 3, T of 2", 1, [] { return with(with(base(), 1, Array::row({1, 2, 3})), 2, Array::row({1, 1})); },
       msg::b_size},
      {"B of 3", 1, [] { return with(base(), 1, Array::row({1, 2, 3})); }, msg::b_size},
      {"B of 1", 1, [] { return with(base(), 1, num(4)); }, msg::b_size},
      {"B 2 x 2", 1, [] { return with(base(), 1, Array::matrix(2, 2, {2, 8, 2, 8})); }, msg::b_size},
      {"B empty", 1, [] { return with(base(), 1, Array::matrix(0, 2)); }, msg::b_size},
      {"T of 2", 1, [] { return with(base(), 2, Array::column({1, 1})); }, msg::t_size},
      {"T 1 x 0", 1, [] { return with(base(), 2, Array::matrix(1, 0)); }, msg::t_size},
      {"T 0 x 0", 1, [] { return with(base(), 2, Array::matrix(0, 0)); }, msg::t_size},
      // After P is created: the host takes it back.
      {"B past the last row", 1, [] { return with(base(), 1, Array::row({2, 9})); }, msg::bounds, "2 9\n"},
      {"B before the first row", 1, [] { return with(base(), 1, Array::row({-1, 8})); }, msg::bounds, "-1 8\n"},
  };
  return c;
}

// Their fixed messages: the bounds test prints a line first and comes after
// P is created.
inline fixed::ModuleMessages dip_messages(const char *module) {
  namespace msg = troughpick_messages;
  return {module, fixed::texts(msg::all), {msg::bounds}, msg::too_many_elements, {msg::bounds}};
}

// Their refusals at the 32-bit edge.
inline void dip_edges(edge32::Cases &c) {
  edge32::each_shape(c, "huge D", 1, edge32::any_shape, [](size_t rs, size_t cs) {
    return of(huge(rs, cs), Array::row({0, 0}), num(1));
  });
  // B and T are refused as well, before their element counts are formed.
  edge32::each_shape(c, "huge B", 1, edge32::any_shape, [](size_t rs, size_t cs) {
    return of(Array::matrix(4, 2), huge(rs, cs), num(1));
  });
  edge32::each_shape(c, "huge T", 1, edge32::any_shape, [](size_t rs, size_t cs) {
    return of(Array::matrix(4, 2), Array::row({0, 4}), huge(rs, cs));
  });
}

}  // namespace contract

#endif
