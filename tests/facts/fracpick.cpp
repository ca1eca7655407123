// fracpick(X, IDX) writes into IDX and creates nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "../../interp/fracpick_messages.h"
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

constexpr char name[] = "fracpick";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using namespace contract;
namespace msg = fracpick_messages;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

Array x3() { return Array::column({10, 20, 40}); }
Array idx() { return Array::column({0.5, 1.5}); }
Args call(Array x, Array i) { return of(std::move(x), std::move(i)); }

Contract rows() {
  Contract c;
  c.base = [] { return call(x3(), idx()); };
  c.nlhs = 0;
  c.outputs = 0;
  c.class_tests = {{0, msg::x_class, {{3, 1}}}, {1, msg::idx_class, {{2, 1}}}};
  c.refusals = {
      {"one input", 0, [] { return of(x3()); }, msg::count},
      {"three inputs", 0, [] { return of(x3(), idx(), idx()); }, msg::count},
      {"X int8, IDX complex", 0, [] { return call(bad("int8"), bad("complex")); }, msg::x_class},
      {"IDX complex, X too big", 0, [] { return call(huge(p31, 1), bad("complex")); }, msg::idx_class},
      {"X of 2^31 rows", 0, [] { return call(huge(p31, 1), huge(p31, 1)); }, msg::too_many_elements},
      {"IDX of 2^31 rows", 0, [] { return call(x3(), huge(p31, 1)); }, msg::idx_too_many_elements},
      {"IDX 1 x 2^32", 0, [] { return call(x3(), huge(1, p32)); }, msg::idx_too_many_elements},
      {"X a row", 0, [] { return call(Array::row({10, 20, 40}), idx()); }, msg::not_columns},
      {"IDX a row of two", 0, [] { return call(x3(), Array::row({0.5, 1.5})); }, msg::not_columns},
      {"IDX a row, X one sample", 0, [] { return call(num(5), Array::row({0.5, 1.5})); }, msg::not_columns},
      {"X one sample", 0, [] { return call(num(5), idx()); }, msg::too_few_samples},
      {"X empty", 0, [] { return call(Array::matrix(0, 0), idx()); }, msg::too_few_samples},
      // Rows but no columns: no samples at all.
      {"X 3 x 0", 0, [] { return call(Array::matrix(3, 0), idx()); }, msg::too_few_samples},
      {"X 3 x 0, IDX empty", 0, [] { return call(Array::matrix(3, 0), Array::matrix(0, 1)); }, msg::too_few_samples},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  return {name, fixed::texts(msg::all), {}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  edge32::each_shape(c, "huge X", 0, edge32::columns,
                     [](size_t m, size_t n) { return of(huge(m, n), Array::column({0.5})); });
  for (auto s : edge32::columns)
    c.push_back({"huge IDX", [=] { return of(Array::column({1, 2}), huge(s.first, s.second)); }, 0,
                 msg::idx_too_many_elements});
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  const Vec x = {10, 20, 40};
  for (double p : {nan, inf, -inf, 3e9, -3e9, 2147483647.5}) s.add(column(2, 0, x).scalar(p));
  s.add(column(2, 0, x).matrix(0, 1, {}));
  s.add(column(2, 0, {5}).scalar(0));
  s.add(Encoder(2, 0).matrix(1, 3, x).scalar(0));
  s.add(column(2, 0, x).matrix(1, 2, {0, 1}));
  s.add(Encoder(2, 0).matrix(3, 0, {}).matrix(3, 0, {}));
  s.add(column(2, 0, x).matrix(3, 0, {}));
  s.add(column(2, 0, x).same_as(0));
  s.add(column(2, 0, {10, 20, 0.5, 2.5, 1e10, nan}).view_of(0, 2, 4, 1));
  s.add(column(2, 0, x).of_class(0, 2, 1, true));
  s.add(column(3, 0, x).scalar(1).scalar(1));
  s.add(column(2, 0, x).huge(7));
}

// The worked examples: IDX rewritten with the values at its positions.
std::vector<worked::Call> worked_calls() {
  const Vec x3 = {10, 20, 40};
  const struct {
    const char *what;
    Vec x, positions, values;
  } picks[] = {
      {"before, between, at and past the samples", x3, {-1, -0.5, 0, 0.25, 1, 1.5, 2, 2.5, 3, 4},
       {0, 5, 10, 12.5, 20, 30, 40, 50, 60, 80}},
      // Beyond the 32-bit range every position takes the first segment's line.
      {"NaN, infinities and positions past 32 bits", x3, {nan, inf, -inf, 3e9, -3e9},
       {nan, inf, -inf, 30000000010, -29999999990}},
      {"two samples", {1, 3}, {0.5, 1, -2, 3}, {2, 3, -3, 7}},
      {"order and repetition change nothing", x3, {2.5, -1, 2.5, 0.25, -1}, {50, 0, 50, 12.5, 0}},
      // -0 + (-1 * 0) is -0; at p = -0, (-1) * (-0 - 0) is +0.
      {"signs of zero", {-0.0, -1}, {0, -0.0}, {-0.0, 0.0}},
      // The last floor inside the 32-bit range still extends the last
      // segment; the next position falls back to the first segment's line.
      {"the last floor in the 32-bit range", x3, {2147483647.5, 2147483648.0}, {42949672950.0, 21474836490.0}},
  };
  std::vector<worked::Call> calls;
  for (const auto &p : picks)
    calls.push_back({p.what, 0, {worked::column(p.x), worked::column(p.positions)}, {worked::column(p.values)}});
  return calls;
}

}  // namespace contract_facts

// The calls of the bit-pattern table.
// fracpick(X, IDX) rewrites IDX.
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = std::max(2, pick(lengths, i + 1));
    const int32_t k = pick(lengths, i * 5 + 2) + i % 4;
    std::vector<double> idx(k);
    for (double &p : idx) {
      const int32_t kind = r.below(14);
      if (kind == 0) p = nan;
      else if (kind == 1) p = r.chance(0.5) ? inf : -inf;
      else if (kind == 2) p = r.chance(0.5) ? -0.0 : 0.0;
      else if (kind == 3) p = (double)r.below(m + 2);  // on a sample, and past the last
      else if (kind == 4) p = r.chance(0.5) ? 3e9 : -3e9;  // floors beyond 32 bits
      else if (kind == 5) p = (double)(m - 1) + r.unit();
      else p = r.between(-2.0, (double)m + 2.0);
    }
    Call c{name, label("m=%d,k=%d", m, k), 0, {mat(m, 1, mixed(r, m, 0.1)), mat(k, 1, idx)}, {}, 2};
    Mat out = c.in[1];
    literal_fracpick(c.in[0].v.data(), m, out.v.data(), k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

}  // namespace bit_facts

// The shared-storage layouts.
// fracpick(X, IDX) writes into IDX.
namespace storage_facts {

using namespace layouts;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 0, "IDX_is_X",
               "fracpick(A, A): the positions go in ascending order, each reading the samples the ones before it "
               "rewrote: A becomes [1 0.75 1 3 1.25]",
               {0.5, 1.5, 0, 3, -1}, {view(0, 5, 1), view(0, 5, 1)}});
  t.push_back({name, 0, "IDX_over_X_tail",
               "X = A(1:4), IDX = A(3:6) = [0.5 2.5 1e10 NaN]: position 2.5 reads the 15 that position 0.5 "
               "wrote; A becomes [10 20 15 8.75 100000000010 NaN]",
               {10, 20, 0.5, 2.5, 1e10, nan}, {view(0, 4, 1), view(2, 4, 1)}});
  t.push_back({name, 0, "X_after_IDX_odd",
               "IDX = A(2:4) and X = A(5:8), apart in one array: what copies give, IDX = [12.5 80 -Inf]",
               {9, 0.25, 3, -inf, 10, 20, 40, 80},
               {view(4, 4, 1), view(1, 3, 1)}});
  return t;
}

void in_place(const Layout &l, const std::vector<double *> &at) {
  literal_fracpick(at[0], int32_t(l.args[0].rows), at[1], int32_t(l.args[1].rows));
}

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
// fracpick(X, IDX): IDX is rewritten in place, nothing is created.
namespace fuzz_facts {

// An X or IDX of rows but no columns holds no elements.  With X and IDX one
// array the reference runs on one copy too, so each position reads the
// samples that the positions before it rewrote, as in the module.
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  literal_fracpick(r.args[0], int32_t(mxGetM(in[0]) * mxGetN(in[0])), r.args[1], int32_t(mxGetM(in[1]) * mxGetN(in[1])));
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
    .bit_calls(82, bit_facts::make)
    .layouts(storage_facts::table, storage_facts::in_place)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
