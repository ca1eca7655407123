// meanscale(X) writes into X and creates nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "../../lagdomain/meanscale_messages.h"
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

constexpr char name[] = "meanscale";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using namespace contract;
namespace msg = meanscale_messages;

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
  c.base = [] { return of(Array::column({5, 2, -1, 4})); };
  c.nlhs = 0;
  c.outputs = 0;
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

// The worked examples: single columns before and after, exact to the bit.
std::vector<worked::Call> worked_calls() {
  const std::vector<std::pair<std::vector<double>, std::vector<double>>> columns = {
      {{5, 2, -1, 4}, {1, 1, 0, 2}},
      {{1, 2, 3, 4, 5}, {1, 1, 1.2, 4.0 / 3.0, 5.0 / 3.5}},
      {{3, 0, 0, 2}, {1, 1, 1, 3}},
      // 0.7 / (1.0 / 3); 0.7 * 3 / 1.0 would be 2.0999999999999996.
      {{9, 0, 0.3, 0.7}, {1, 1, 2, 2.1}},
      {{-2, -3, 0.5, 0.5}, {1, 1, 2, 1.5}},
      {{-0.0, -0.0, 2}, {1, 1, 2}},
      {{1, nan, 3}, {1, 1, 2}},
      {{0, inf, 1}, {1, nan, 0}},
      {{7}, {1}},
      // Row 0 is never used, even when it is NaN or infinite.
      {{nan, 4, 2}, {1, 1, 2.0 / 3.0}},
  };
  std::vector<worked::Call> calls;
  for (const auto &c : columns)
    calls.push_back({"a column of " + std::to_string(c.first.size()), 0, {worked::column(c.first)},
                     {worked::column(c.second)}});
  // Each column on its own; a row is K columns of one element.
  calls.push_back({"two columns", 0, {worked::matrix(4, 2, {5, 2, -1, 4, 1, 2, 3, 4})},
                   {worked::matrix(4, 2, {1, 1, 0, 2, 1, 1, 1.2, 4.0 / 3.0})}});
  calls.push_back({"a row", 0, {worked::matrix(1, 4, {5, 2, -1, 4})}, {worked::matrix(1, 4, {1, 1, 1, 1})}});
  return calls;
}

// Example calls in the fuzz targets' byte form besides the worked ones: a
// few more shapes and refusals.
using fuzzcall::column;
using fuzzcall::Encoder;

void examples(fuzzcall::Seeds &s) {
  s.add(Encoder(1, 0).matrix(3, 2, {1, 2, 3, 10, 20, 30}));
  s.add(Encoder(1, 1).matrix(0, 3, {}));
  s.add(Encoder(1, 0).matrix(3, 0, {}));
  s.add(column(2, 0, {1, 2}).scalar(1));
  s.add(Encoder(1, 0).of_class(0, 2, 2, false, true));
  s.add(Encoder(1, 0).huge(5));
}

}  // namespace contract_facts

// The calls of the bit-pattern table.
// meanscale(X) rewrites X.
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = pick(lengths, i), k = pick(widths, i * 7 + i / 12);
    std::vector<double> x = mixed(r, m * k, 0.12);
    // Columns that start with values clipped to zero keep the sum at zero.
    if (i % 5 == 3)
      for (int32_t j = 0; j < k; ++j)
        for (int32_t t = 0; t < std::min(m, 3); ++t) x[j * m + t] = r.chance(0.5) ? -r.unit() : -0.0;
    Call c{name, label("%dx%d", m, k), 0, {mat(m, k, x)}, {}, 1};
    Mat out = c.in[0];
    literal_meanscale(out.v.data(), m, k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

}  // namespace bit_facts

// The shared-storage layouts.
// meanscale(X) writes into X.
namespace storage_facts {

using namespace layouts;

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 0, "odd_offset_column", "X = A(2:6) of A = [-5 5 2 -1 4 3 100]: A becomes [-5 1 1 0 2 4/3 100]",
               {-5, 5, 2, -1, 4, 3, 100}, {view(1, 5, 1)}});
  t.push_back({name, 0, "reshape_columns",
               "X = A(2:9) as 4x2 of A = 1:11: each column as on its own, A becomes [1 1 1 8/7 1.25 1 1 16/15 1.125 "
               "10 11]", iota(11),
               {view(1, 4, 2)}});
  t.push_back({name, 0, "one_column_of_a_matrix",
               "X = A(:, 2) of a 3x3 A: [3 0.3 0.7] becomes [1 1 1.4], the rest stays",
               {9, 9, 9, 3, 0.3, 0.7, 9, 9, 9}, {view(3, 3, 1)}});
  return t;
}

void in_place(const Layout &l, const std::vector<double *> &at) {
  literal_meanscale(at[0], int32_t(l.args[0].rows), int32_t(l.args[0].cols));
}

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
// meanscale(X): X is rewritten in place, nothing is created.
namespace fuzz_facts {

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  literal_meanscale(r.args[0], int32_t(mxGetM(in[0])), int32_t(mxGetN(in[0])));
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
    .bit_calls(22, bit_facts::make)
    .layouts(storage_facts::table, storage_facts::in_place)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
