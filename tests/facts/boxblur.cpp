// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]) creates Y and takes two scratch
// buffers, only once every test has passed.
#include <limits>
#include <vector>

#include "../../running/boxblur_messages.h"
#include "../bitpatterns/cases.h"
#include "../contract/contract.h"
#include "../contract/edge32.h"
#include "../fuzz/examples.h"
#include "../fuzz/fuzz_driver.h"
#include "../fuzz/messages.h"
#include "../storage/layouts.h"
#include "facts.h"
#include "gateway.h"
#include "literal.h"

namespace {

constexpr char name[] = "boxblur";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using namespace contract;
namespace msg = boxblur_messages;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

Array x4() { return Array::column({1, 2, 3, 4}); }
// X and SMOOTH, then scalars.
Args call(Array x, Array s, std::vector<double> more = {}) {
  Args v = of(std::move(x), std::move(s));
  for (double d : more) v.push_back(num(d));
  return v;
}

Contract rows() {
  Contract c;
  c.base = [] { return call(x4(), num(2)); };
  c.nlhs = 1;
  c.outputs = 1;
  c.refused_nlhs = {2, 3};
  c.output_count_message = msg::output_count;
  c.class_tests = {{0, msg::x_class, {{4, 1}}}};
  c.refusals = {
      {"one input", 1, [] { return of(x4()); }, msg::count},
      {"five inputs, two outputs", 2, [] { return call(x4(), num(2), {1, 1, 1}); }, msg::count},
      {"two outputs, bad X", 2, [] { return call(bad("single"), num(2)); }, msg::output_count},
      {"X single", 1, [] { return call(bad("single", 4, 1), num(0)); }, msg::x_class},
      {"X one row", 1, [] { return call(Array::row({1, 2, 3, 4}), num(2)); }, msg::x_class},
      {"X empty", 1, [] { return call(Array::matrix(0, 0), num(2)); }, msg::x_class},
      {"X of 2^31 rows", 1, [] { return call(huge(p31, 1), num(0)); }, msg::too_many_elements},
      {"X 2 x 2^30", 1, [] { return call(huge(2, p30), num(2)); }, msg::too_many_elements},
      {"SMOOTH 0.5", 1, [] { return call(x4(), num(0.5)); }, msg::smooth},
      {"SMOOTH -Inf", 1, [] { return call(x4(), num(-inf)); }, msg::smooth},
      {"SMOOTH [2 3]", 1, [] { return call(x4(), Array::row({2, 3})); }, msg::smooth},
      {"SMOOTH empty", 1, [] { return call(x4(), Array::matrix(0, 0)); }, msg::smooth},
      {"SMOOTH 2^32+1 x 2^32-1", 1, [] { return call(x4(), huge(p32 + 1, p32 - 1)); }, msg::smooth},
      // No width comes from these: NaN is not below 1, but converts to
      // INT32_MIN like the values past the 32-bit range.
      {"SMOOTH NaN", 1, [] { return call(x4(), num(nan)); }, msg::smooth},
      {"SMOOTH +Inf", 1, [] { return call(x4(), num(inf)); }, msg::smooth},
      {"SMOOTH 3e9", 1, [] { return call(x4(), num(3e9)); }, msg::smooth},
      {"SMOOTH 2^31", 1, [] { return call(x4(), num(2147483648.0)); }, msg::smooth},
      {"SMOOTH bad, NPASSES bad", 1, [] { return call(x4(), num(0), {0}); }, msg::smooth},
      {"NPASSES 0.5", 1, [] { return call(x4(), num(2), {0.5}); }, msg::npasses},
      {"NPASSES -1", 1, [] { return call(x4(), num(2), {-1}); }, msg::npasses},
      {"NPASSES NaN", 1, [] { return call(x4(), num(2), {nan}); }, msg::npasses},
      {"NPASSES 3e9", 1, [] { return call(x4(), num(2), {3e9}); }, msg::npasses},
      {"NPASSES [1 1], trimmed", 1, [] { return plus(plus(call(x4(), num(2)), Array::row({1, 1})), num(1)); },
       msg::npasses},
      {"NPASSES empty", 1, [] { return plus(call(x4(), num(2)), Array::matrix(1, 0)); }, msg::npasses},
      // E = 2 * 2^30 = 2^31.
      {"E past the range", 1, [] { return call(x4(), num(1073741825), {2}); }, msg::too_large},
      {"E past the range, trimmed", 1, [] { return call(x4(), num(1073741825), {2, 1}); }, msg::too_large},
      {"E far past the range", 1, [] { return call(x4(), num(2147483647), {2147483647}); }, msg::too_large},
      // E and R fit, L = 4 + w + (w - 1) does not.
      {"L past the range", 1, [] { return call(x4(), num(1.5e9)); }, msg::too_large},
      // L = 2 + 2048 + 2047 fits, K * L does not.
      {"K * L past the range", 1, [] { return call(huge(2, size_t(1) << 20), num(2048)); }, msg::too_large},
      {"M + E and L past the range", 1, [] { return call(huge(p30, 1), num(1 << 29), {3}); }, msg::too_large},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  return {name, fixed::texts(msg::all), {}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  // Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]): E = P(w - 1), L = M + w + E,
  // R = M + E untrimmed, K*L elements in each buffer.
  edge32::each_shape(c, "huge X", 1, edge32::tall, [](size_t m, size_t n) { return of(huge(m, n), num(2)); });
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
    c.push_back({b.what, [=] {
                   std::vector<Array> v;
                   v.push_back(b.virtual_x ? huge(b.m, b.k) : Array::matrix(b.m, b.k, x4));
                   for (double a : b.args) v.push_back(num(a));
                   return v;
                 }, 1, msg::too_large});
  // A width that does not convert is no positive width.
  for (double w : {3e9, 2147483648.0, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()})
    c.push_back({"SMOOTH without a 32-bit width", [=] { return of(Array::matrix(4, 1, x4), num(w)); }, 1,
                 msg::smooth});
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  const Vec x = {1, 2, 3, 4};
  s.add(column(2, 1, x).scalar(2));
  s.add(column(4, 1, x).scalar(2).scalar(1).scalar(1));
  s.add(column(3, 1, x).scalar(3).scalar(2));
  s.add(column(4, 1, x).scalar(3).scalar(2).scalar(0));
  s.add(column(2, 1, {1, 2, 3, 4, 5}).scalar(3));
  s.add(column(4, 1, {1, 2, 3, 4, 5}).scalar(3).scalar(1).of_class(15, 1, 3));
  s.add(column(2, 0, x).scalar(2.9));
  s.add(column(2, 1, {-7.3, 6.9, 5.3, -4.9}).scalar(1));
  s.add(column(4, 1, x).scalar(2).scalar(1).matrix(0, 0, {}));
  s.add(Encoder(2, 1).matrix(4, 0, {}).scalar(2));
  s.add(Encoder(2, 1).matrix(4, 2, {1, 2, 3, 4, 4, 3, 2, 1}).scalar(2));
  for (double w : {0.5, nan, 1.2e9, 3e9}) s.add(column(2, 1, x).scalar(w));
  s.add(column(2, 1, x).matrix(1, 2, {2, 3}));
  s.add(column(2, 1, x).matrix(0, 1, {}));
  for (double p : {0.5, -1.0, nan, 3e9, 1.9}) s.add(column(3, 1, x).scalar(2).scalar(p));
  s.add(Encoder(2, 1).matrix(1, 4, x).scalar(2));
  s.add(column(1, 1, x));
  s.add(column(5, 1, x).scalar(2).scalar(1).scalar(1).scalar(1));
  s.add(column(2, 2, x).scalar(2));
  s.add(column(2, 1, x).of_class(12, 1, 1));
  s.add(column(3, 1, x).scalar(65536).scalar(65536));
  s.add(Encoder(2, 1).huge(15).scalar(2));
}

// The worked examples: full length and trimmed (any fourth argument trims).
std::vector<worked::Call> worked_calls() {
  const worked::Matrix x4 = worked::column({1, 2, 3, 4}), x5 = worked::column({1, 2, 3, 4, 5});
  const worked::Matrix one = worked::column({1});
  return {
      {"width 2", 1, {x4, worked::column({2})}, {worked::column({0.5, 1.5, 2.5, 3.5, 2})}},
      // E = 1: the one extra row is dropped at the end.
      {"width 2, trimmed", 1, {x4, worked::column({2}), one, one}, {worked::column({0.5, 1.5, 2.5, 3.5})}},
      {"width 3", 1, {x5, worked::column({3})}, {worked::column({1.0 / 3, 1, 2, 3, 4, 3, 5.0 / 3})}},
      {"width 3, trimmed", 1, {x5, worked::column({3}), one, one}, {worked::column({1, 2, 3, 4, 3})}},
      // Width 1 reproduces X only up to the rounding of the carried sum.
      {"width 1", 1, {worked::column({-7.3, 6.9, 5.3, -4.9}), one},
       {worked::column({-7.3, 6.8999999999999995, 5.299999999999999, -4.9})}},
  };
}

}  // namespace contract_facts

// The calls of the bit-pattern table.
// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]).
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) {
  const double smooths[] = {1, 2, 3, 4, 5, 6, 2.7, 8};
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(2, pick(lengths, i + 1));
    const int32_t k = pick(widths, i * 7 + 3);
    const double smooth = smooths[i % 8];
    const int32_t nargs = 2 + i % 3 + (i % 5 == 4 ? 1 : 0);  // 2, 3 or 4 arguments
    const int32_t npasses = nargs >= 3 ? 1 + r.below(4) : 1;
    const bool trim = nargs == 4;
    const int32_t w = to_int32(smooth), e = npasses * (w - 1), len = m + w + e;
    // Specials spread through every later sample, so most calls have none.
    Call c{name, label("%dx%d,SMOOTH=%g,NPASSES=%d%s", m, k, smooth, npasses, trim ? ",trim" : ""), 1,
           {mat(m, k, mixed(r, m * k, i % 3 == 0 ? 0.1 : 0.0))}, {}, 0};
    c.in.push_back(scalar(smooth));
    if (nargs >= 3) c.in.push_back(scalar((double)npasses));
    if (trim) c.in.push_back(scalar(1.0));
    const int32_t rows = trim ? m : m + e;
    Mat y = mat(rows, k, std::vector<double>(rows * k));
    std::vector<double> a((size_t)k * len), b((size_t)k * len);
    literal_boxblur(c.in[0].v.data(), m, k, w, npasses, trim, y.v.data(), a.data(), b.data());
    c.out.push_back(y);
    calls.push_back(c);
  }
}

}  // namespace bit_facts

// The shared-storage layouts.
// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]) creates Y and writes no argument.
namespace storage_facts {

using namespace layouts;

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 1, "SMOOTH_NPASSES_TRIM_in_X",
               "X = A as 6x1, SMOOTH = A(2) = 2, NPASSES = A(1) = 2, the fourth argument X itself: what copies "
               "give, Y = [1.5 2.25 3 4 5 4.25], A unchanged", {2, 2, 3, 4, 5, 6},
               {view(0, 6, 1), view(1, 1, 1), view(0, 1, 1), view(0, 6, 1)}});
  t.push_back({name, 1, "odd_offset_reshape",
               "X = A(2:7) as 3x2, SMOOTH = A(8) = 3: what copies give (5x2), A unchanged",
               {9, 1, 2, 3, 4, 5, 6, 3},
               {view(1, 3, 2), view(7, 1, 1)}});
  return t;
}

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]): Y is R x K, R = M + P(w - 1)
// untrimmed and M trimmed.
namespace fuzz_facts {

using fuzzcall::first_value;
using fuzzcall::to_int32;

struct Sizes {
  bool in_range;  // w, P, E, L, K*L and R all fit 32 bits
  int64_t w, p, e, l, kl, r;
};

Sizes sizes(const std::vector<const mxArray *> &in) {
  Sizes s{};
  if (mxGetM(in[0]) > INT32_MAX || mxGetN(in[0]) > INT32_MAX) return s;
  const int64_t m = int64_t(mxGetM(in[0])), k = int64_t(mxGetN(in[0]));
  s.w = to_int32(first_value(in[1]));
  s.p = in.size() >= 3 ? to_int32(first_value(in[2])) : 1;
  // Each size is formed only once the ones it is made of are in range, so
  // that none of these products can overflow 64 bits.
  if (s.w < 1 || s.p < 1) return s;
  s.e = s.p * (s.w - 1);
  if (s.e > INT32_MAX) return s;
  s.l = m + s.w + s.e;
  if (s.l > INT32_MAX) return s;
  s.kl = k * s.l;
  s.r = in.size() == 4 ? m : m + s.e;
  s.in_range = s.kl <= INT32_MAX && s.r <= INT32_MAX;
  return s;
}

std::vector<fuzzcall::Output> outputs(int, const std::vector<const mxArray *> &in) {
  Sizes s = sizes(in);
  return {fuzzcall::matrix(size_t(s.r), mxGetN(in[0]))};
}

// Sizes the module accepts but whose buffers or passes would take more than
// a few milliseconds; sizes out of range still run, since they must be refused.
bool too_costly(const std::vector<const mxArray *> &in) {
  if (in.size() < 2 || in.size() > 4) return false;
  Sizes s = sizes(in);
  // The passes run even over no columns.
  return s.in_range && (s.kl > (int64_t(1) << 16) || (s.kl + 1) * s.p > (int64_t(1) << 20));
}

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  Sizes s = sizes(in);
  std::vector<double> a(size_t(s.kl)), b(size_t(s.kl));
  r.outputs.assign(1, std::vector<double>(size_t(s.r) * mxGetN(in[0])));
  literal_boxblur(r.args[0], int32_t(mxGetM(in[0])), int32_t(mxGetN(in[0])), int32_t(s.w), int32_t(s.p), in.size() == 4,
          r.outputs[0].data(), a.data(), b.data());
}

fuzzcall::Target target() {
  fuzzcall::Target t;
  t.outputs = outputs;
  t.too_costly = too_costly;
  t.scratch_blocks = 2;
  t.reference = reference;
  return t;
}

}  // namespace fuzz_facts

[[maybe_unused]] const bool registered = facts::Module(name)
    .contract(contract_facts::rows)
    .messages(contract_facts::messages)
    .edge32(contract_facts::edges)
    .examples(contract_facts::examples)
    .bit_calls(42, bit_facts::make)
    .layouts(storage_facts::table)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
