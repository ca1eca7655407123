// What troughpick and troughpick2 share in their facts files, since their
// gateways take the same steps on the same arguments: P = NAME(D, B, T)
// creates P before its last test, which reads B's values.
#ifndef TESTS_FACTS_DIP_H
#define TESTS_FACTS_DIP_H

#include <cmath>
#include <vector>

#include "../../picking/troughpick_messages.h"
#include "../bitpatterns/cases.h"
#include "../contract/contract.h"
#include "../contract/edge32.h"
#include "../fuzz/dip_model.h"
#include "../fuzz/examples.h"
#include "../fuzz/fuzz_driver.h"
#include "../fuzz/messages.h"
#include "../storage/layouts.h"
#include "gateway.h"

// The test facts troughpick and troughpick2 share, since their gateways take
// the same steps: P = NAME(D, B, T) creates P before its last test, which
// reads B's values.
namespace contract {

// Those that need the module's name take it as an argument, not as a
// template argument: a template argument naming each file's own `name`
// mangles alike in both files, and GCC 14 let one instantiation serve both.
inline Contract dip_search() {
  namespace msg = troughpick_messages;
  // 8 x 3: rows 2 .. 7 of each column hold a dip.
  static const std::vector<double> d8 = {9, 9, 4, 3, 2.2, 2.4, 2.0, 5,  9, 9, 6,   1.5, 1.2, 3, 1.0,  7,
                                         9, 9, 0.8, 0.2, 0.1, 3,   -0.5, 7};
  static const auto base = [] { return of(Array::matrix(8, 3, d8), Array::row({2, 8}), num(0.5)); };
  Contract c;
  c.base = base;
  c.nlhs = 1;
  c.outputs = 1;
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

// The calls of troughpick and troughpick2, which share their call form:
// P = NAME(D, BOUNDS, THRESHOLD), with thresholds drawn from [tlo, thi].
namespace bitcases {

inline void dip_calls(Rng &r, std::vector<Call> &calls, const char *module, double tlo, double thi,
                      void (*loop)(const double *, int32_t, int32_t, int32_t, int32_t, double, double *)) {
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = pick(lengths, i + 3), n = pick(widths, i * 5 + 4);
    double lo = (double)r.below(std::min(m, 3));
    double hi = (double)(m - r.below(2));
    if (i % 8 == 5) hi = lo;                 // an empty range
    if (i % 8 == 6) lo = lo + 0.5;           // bounds truncated toward zero
    double t = r.between(tlo, thi);
    if (i % 11 == 7) t = i % 2 ? nan : inf;  // no dip can pass, or every one
    if (i % 13 == 9) t = -inf;
    Call c{module, label("%dx%d,B=%g:%g,T=%g", m, n, lo, hi, t), 1,
           {mat(m, n, grainy(r, m * n, 0.1, 0.0, 2.0)), mat(1, 2, {lo, hi}), scalar(t)}, {}, 0};
    Mat p = mat(1, n, std::vector<double>(n));
    loop(c.in[0].v.data(), m, n, to_int32(lo), to_int32(hi), t, p.v.data());
    c.out.push_back(p);
    calls.push_back(c);
  }
}

}  // namespace bitcases

// The layouts troughpick and troughpick2 share, since their gateways take the
// same steps on the same arguments.
namespace layouts {

// The module's name comes as an argument, not as a template argument: two
// files' names, each of internal linkage, mangle alike, and GCC 14 let one
// instantiation serve both files.
inline std::vector<Layout> dip_layouts(const char *module) {
  std::vector<Layout> t;
  t.push_back({module, 1, "B_and_T_in_D",
               "D = A as 4x2, B = A(1:2) = [0 4], T = A(3) = 1: P = [0 2], A unchanged",
               {0, 4, 1, 0.5, 5, 3, 0.2, 2},
               {view(0, 4, 2), view(0, 2, 1), view(2, 1, 1)}});
  return t;
}

}  // namespace layouts

// The fuzz target of troughpick and troughpick2, which take the same
// arguments and give the same kind of result: P is 1 x N, each element a
// row of the range lo ... hi - 1 of D, or lo when the range is empty.  Both
// are compared with the dip search stated from what it finds (dip_model.h),
// not with a copy of the walk the kernels take.
namespace dip_target {

typedef void dip_loop(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p);

inline std::vector<fuzzcall::Output> outputs(int, const std::vector<const mxArray *> &in) {
  return {fuzzcall::matrix(1, mxGetN(in[0]))};
}

inline bool sound(const std::vector<const mxArray *> &in, mxArray *const *out, int) {
  const double *b = mxGetPr(in[1]);
  const int32_t lo = fuzzcall::to_int32(b[0]), hi = fuzzcall::to_int32(b[1]);
  const double *p = mxGetPr(out[0]);
  for (size_t c = 0; c < mxGetN(out[0]); ++c) {
    if (lo >= hi ? p[c] != lo : !(p[c] >= lo && p[c] < hi && p[c] == std::floor(p[c]))) return false;
  }
  return true;
}

template <dip_loop *Model>
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = int32_t(mxGetN(in[0]));
  r.outputs.assign(1, std::vector<double>(size_t(n)));
  const int32_t lo = fuzzcall::to_int32(r.args[1][0]), hi = fuzzcall::to_int32(r.args[1][1]);
  Model(r.args[0], int32_t(mxGetM(in[0])), n, lo, hi, r.args[2][0], r.outputs[0].data());
}

}  // namespace dip_target

#endif
