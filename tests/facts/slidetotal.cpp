// slidetotal(X, N) writes into X and creates nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "../../running/slidetotal_messages.h"
#include "../bitpatterns/cases.h"
#include "../contract/contract.h"
#include "../contract/edge32.h"
#include "../fuzz/examples.h"
#include "../fuzz/fuzz_driver.h"
#include "../fuzz/messages.h"
#include "../storage/layouts.h"
#include "facts.h"
#include "literal.h"

namespace {

constexpr char name[] = "slidetotal";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using namespace contract;
namespace msg = slidetotal_messages;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

Array x4() { return Array::column({1, 2, 3, 4}); }
Args call(Array x, Array n) { return of(std::move(x), std::move(n)); }

Contract rows() {
  Contract c;
  c.base = [] { return call(x4(), num(2)); };
  c.nlhs = 0;
  c.outputs = 0;
  c.class_tests = {{0, msg::x_class}, {1, msg::n_class, {{1, 1}}}};
  c.refusals = {
      {"one input", 0, [] { return of(x4()); }, msg::count},
      {"three inputs", 0, [] { return of(x4(), num(2), num(2)); }, msg::count},
      {"X single, N char", 0, [] { return call(bad("single"), bad("char")); }, msg::x_class},
      {"N complex scalar", 0, [] { return call(x4(), bad("complex", 1, 1)); }, msg::n_class},
      {"X of 2^31 rows, N not scalar", 0, [] { return call(huge(p31, 1), Array::row({2, 2})); },
       msg::too_many_elements},
      {"X 65536 x 32768", 0, [] { return call(huge(65536, 32768), num(2)); }, msg::too_many_elements},
      {"N [2 2]", 0, [] { return call(x4(), Array::row({2, 2})); }, msg::n_not_scalar},
      {"N empty", 0, [] { return call(x4(), Array::matrix(0, 0)); }, msg::n_not_scalar},
      {"N 1 x 0", 0, [] { return call(x4(), Array::matrix(1, 0)); }, msg::n_not_scalar},
      // Both counts are compared, not their product, which wraps to 1.
      {"N 2^32+1 x 2^32-1", 0, [] { return call(x4(), huge(p32 + 1, p32 - 1)); }, msg::n_not_scalar},
      {"N 4.5", 0, [] { return call(x4(), num(4.5)); }, msg::too_few_rows},
      {"N 5", 0, [] { return call(x4(), num(5)); }, msg::too_few_rows},
      {"N +Inf", 0, [] { return call(x4(), num(inf)); }, msg::too_few_rows},
      {"no rows, N 0.5", 0, [] { return call(Array::matrix(0, 2), num(0.5)); }, msg::too_few_rows},
      {"N 0", 0, [] { return call(x4(), num(0)); }, msg::n_below_one},
      {"N 0.999", 0, [] { return call(x4(), num(0.999)); }, msg::n_below_one},
      {"N -1", 0, [] { return call(x4(), num(-1)); }, msg::n_below_one},
      {"N -Inf", 0, [] { return call(x4(), num(-inf)); }, msg::n_below_one},
      {"N NaN", 0, [] { return call(x4(), num(nan)); }, msg::n_below_one},
      {"N NaN, no rows", 0, [] { return call(Array::matrix(0, 1), num(nan)); }, msg::n_below_one},
      {"N -0.5, no columns", 0, [] { return call(Array::matrix(4, 0), num(-0.5)); }, msg::n_below_one},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  return {name, fixed::texts(msg::all), {}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  edge32::each_shape(c, "huge X", 0, edge32::any_shape, [](size_t m, size_t n) { return of(huge(m, n), num(2)); });
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  const Vec x = {1, 2, 3, 4};
  for (double n : {4.5, 5.0, 0.0, -1.0, 0.5, nan, -inf, inf})
    s.add(column(2, 0, x).scalar(n));
  s.add(Encoder(2, 0).matrix(3, 2, {1, 2, 3, 10, 20, 30}).scalar(2));
  s.add(column(2, 0, {0.1, 0.2, 0.3, 0.4}).scalar(2));
  s.add(column(2, 0, {1, inf, 2, 3, 4}).scalar(2));
  s.add(column(2, 0, x).matrix(1, 2, {2, 2}));
  s.add(column(2, 0, x).matrix(0, 0, {}));
  s.add(Encoder(2, 0).matrix(4, 0, {}).scalar(2));
  s.add(Encoder(2, 0).matrix(0, 1, {}).scalar(1));
  s.add(column(3, 0, x).scalar(2).scalar(2));
  s.add(Encoder(2, 0).of_class(0, 4, 1, true).scalar(2));
  s.add(Encoder(2, 0).huge(0).scalar(2));
  s.add(column(2, 0, {1, 2, 3, 4, 5}).view_of(0, 1, 1, 1));  // N = X(2)
}

// The worked examples: X = [1; 2; 3; 4] for whole and fractional N.
std::vector<worked::Call> worked_calls() {
  const std::vector<std::pair<double, std::vector<double>>> windows = {
      {2, {3, 5, 7, 4}},      {2.5, {4, 6.5, 9, 4}}, {1, {1, 2, 3, 4}},
      {1.5, {1.5, 3, 4.5, 6}}, {3.5, {7.5, 11, 3, 4}}, {4, {10, 2, 3, 4}},
  };
  std::vector<worked::Call> calls;
  for (const auto &w : windows)
    calls.push_back({"N = " + std::to_string(w.first), 0, {worked::column({1, 2, 3, 4}), worked::column({w.first})},
                     {worked::column(w.second)}});
  return calls;
}

}  // namespace contract_facts

// The calls of the bit-pattern table.
// slidetotal(X, N) rewrites X.
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) {
  const double fracs[] = {0.0, 0.5, 0.0, 0.25, 0.3, 0.0, 0.999};
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(1, pick(lengths, i + 2) - i % 2);
    const int32_t k = pick(widths, i * 5 + 2);
    double frac = fracs[i % 7];
    int32_t f = 1 + r.below(m);
    if (i % 9 == 4) f = m;  // one window over the whole column
    if (frac != 0.0 && f == m) f = m - 1;
    if (f < 1) {
      frac = 0.0;
      f = 1;
    }
    const double n = (double)f + frac;
    Call c{name, label("%dx%d,N=%g", m, k, n), 0, {mat(m, k, mixed(r, m * k, 0.08)), scalar(n)}, {}, 1};
    Mat out = c.in[0];
    literal_slidetotal(out.v.data(), m, k, n);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

}  // namespace bit_facts

// The shared-storage layouts.
// slidetotal(X, N) writes into X.
namespace storage_facts {

using namespace layouts;

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 0, "N_inside_X", "N = X(2) = 2: N is read before X is rewritten; X = [3 5 7 9 5]",
               {1, 2, 3, 4, 5}, {view(0, 5, 1), view(1, 1, 1)}});
  t.push_back({name, 0, "N_in_rewritten_row",
               "N = 2.5 in X's first row, which the call rewrites first: A becomes [4 4 6.5 9 11.5 5]",
               {2.5, 1, 2, 3, 4, 5}, {view(0, 6, 1), view(0, 1, 1)}});
  t.push_back({name, 0, "same_array_twice", "slidetotal(A, A) with A = 1x1 [1]: N = 1, A stays 1",
               {1}, {view(0, 1, 1), view(0, 1, 1)}});
  t.push_back({name, 0, "odd_offset_reshape_N_after",
               "X = A(2:7) as 3x2, N = A(8) = 2 beyond it: each column on its own, A becomes [9 3 5 3 30 50 30 2 9]",
               {9, 1, 2, 3, 10, 20, 30, 2, 9},
               {view(1, 3, 2), view(7, 1, 1)}});
  return t;
}

// N is read before X is rewritten.
void in_place(const Layout &l, const std::vector<double *> &at) {
  const double n = at[1][0];
  literal_slidetotal(at[0], int32_t(l.args[0].rows), int32_t(l.args[0].cols), n);
}

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
// slidetotal(X, N): X is rewritten in place, nothing is created.
namespace fuzz_facts {

// N is read before X is rewritten, wherever it lies.
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const double n = r.args[1][0];
  literal_slidetotal(r.args[0], int32_t(mxGetM(in[0])), int32_t(mxGetN(in[0])), n);
}

fuzzcall::Target target() {
  fuzzcall::Target t;
  t.outputs = fuzzcall::no_outputs;
  t.reference = reference;
  return t;
}

}  // namespace fuzz_facts

[[maybe_unused]] const bool registered = facts::Module(name)
    .contract(contract_facts::rows)
    .messages(contract_facts::messages)
    .edge32(contract_facts::edges)
    .examples(contract_facts::examples)
    .bit_calls(32, bit_facts::make)
    .layouts(storage_facts::table, storage_facts::in_place)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
