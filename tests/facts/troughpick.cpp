// P = troughpick(D, B, T).
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "dip.h"
#include "facts.h"
#include "literal.h"

namespace {

constexpr char name[] = "troughpick";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using fuzzcall::Encoder;
using Vec = std::vector<double>;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// D of the worked example; example calls in the fuzz targets' byte form
// besides the worked ones: refusals and a few more shapes.
const Vec trough_d = [] {
  const double rows[8][3] = {{3, 3, 3},       {0.8, 0.8, 0.5}, {2, 0.5, 0.5}, {0.6, 0.6, 2},
                             {0.9, 0.4, 0.3}, {0.7, 0.7, 4},   {0.1, 0.1, 4}, {4, 4, 4}};
  Vec d(36, 5.0);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 8; ++r) d[size_t(c * 12 + 4 + r)] = rows[r][c];
  return d;
}();

void examples(fuzzcall::Seeds &s) {
  auto call = [&](double lo, double hi, double t) {
    Encoder e(3, 1);
    e.matrix(12, 3, trough_d).matrix(1, 2, {lo, hi}).scalar(t);
    return e;
  };
  for (const auto &b : std::vector<std::pair<double, double>>{{4, 13}, {-1, 12}, {nan, 12}})
    s.add(call(b.first, b.second, 1));
  s.add(Encoder(3, 1).matrix(0, 3, {}).matrix(2, 1, {0, 0}).scalar(1));
  s.add(Encoder(3, 1).matrix(12, 0, {}).matrix(1, 2, {4, 12}).scalar(1));
  s.add(Encoder(3, 1).matrix(12, 3, trough_d).matrix(1, 3, {4, 12, 0}).scalar(1));
  s.add(Encoder(3, 1).matrix(12, 3, trough_d).matrix(1, 2, {4, 12}).matrix(1, 2, {1, 1}));
  s.add(Encoder(2, 1).matrix(12, 3, trough_d).matrix(1, 2, {4, 12}));
  s.add(Encoder(3, 1).of_class(0, 12, 3, false, true).matrix(1, 2, {4, 12}).scalar(1));
  s.add(Encoder(3, 1).huge(9).matrix(1, 2, {0, 0}).scalar(1));
}

// The worked example, D of 12 x 3 (rows 0-3 hold 5, then three dips), and
// its variations: the first dip, moved on by deeper values; bounds
// truncated toward zero; empty ranges give lo; no threshold passes NaN.
std::vector<worked::Call> worked_calls() {
  const worked::Matrix d = worked::matrix(12, 3, trough_d);
  const struct {
    Vec b;
    double t;
    Vec p;
  } cases[] = {
      {{4, 12}, 1, {5, 10, 8}},     {{4.9, 12.7}, 1, {5, 10, 8}}, {{-0.5, 12}, 1, {5, 10, 8}},
      {{7, 7}, 1, {7, 7, 7}},       {{0, -5}, 1, {0, 0, 0}},      {{0, 12}, 6, {0, 0, 0}},
      {{1, 12}, 6, {1, 1, 1}},      {{0, inf}, 1, {0, 0, 0}},     {{0, nan}, 1, {0, 0, 0}},
      {{4, 12}, nan, {10, 10, 8}},  {{12, 12}, 1, {12, 12, 12}},
  };
  std::vector<worked::Call> calls;
  for (const auto &c : cases) {
    char what[64];
    std::snprintf(what, sizeof what, "B = [%g %g], T = %g", c.b[0], c.b[1], c.t);
    calls.push_back({what, 1, {d, worked::matrix(1, 2, c.b), worked::column({c.t})}, {worked::matrix(1, 3, c.p)}});
  }
  // B as a column is the same pair.
  calls.push_back({"B a column", 1, {d, worked::column({4, 12}), worked::column({1})}, {worked::matrix(1, 3, {5, 10, 8})}});
  return calls;
}

// All but the example calls are shared.
contract::Contract rows() { return contract::dip_search(); }
fixed::ModuleMessages messages() { return contract::dip_messages(name); }

}  // namespace contract_facts

// The calls of the bit-pattern table.
// P = troughpick(D, BOUNDS, THRESHOLD).
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) { dip_calls(r, calls, name, 0.2, 1.2, literal_troughpick); }

}  // namespace bit_facts

// The shared-storage layouts.
// P = troughpick(D, B, T) creates P and writes no argument.
namespace storage_facts {

using namespace layouts;

std::vector<Layout> shared() { return dip_layouts(name); }

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 1, "D_B_T_one_array", "D = B = A = [0; 1], T = A(1): P = 0", {0, 1},
               {view(0, 2, 1), view(0, 2, 1), view(0, 1, 1)}});
  return t;
}

// Its own layout comes after troughpick2's shared one, where the text has
// always listed it.

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
namespace fuzz_facts {

fuzzcall::Target target() {
  fuzzcall::Target t;
  t.outputs = dip_target::outputs;
  t.sound_values = dip_target::sound;
  t.reference = dip_target::reference<dip_model::troughpick>;
  return t;
}

}  // namespace fuzz_facts

[[maybe_unused]] const bool registered = facts::Module(name)
    .contract(contract_facts::rows)
    .messages(contract_facts::messages)
    .edge32(contract::dip_edges)
    .examples(contract_facts::examples)
    .bit_calls(52, bit_facts::make)
    .layouts(storage_facts::shared)
    .layouts(storage_facts::table, nullptr, "troughpick2")
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
