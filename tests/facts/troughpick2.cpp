// P = troughpick2(D, B, T).
#include <limits>
#include <vector>

#include "dip.h"
#include "facts.h"
#include "literal.h"

namespace {

constexpr char name[] = "troughpick2";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using fuzzcall::Encoder;
using Vec = std::vector<double>;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// D of the worked example; example calls in the fuzz targets' byte form
// besides the worked ones: refusals and a few more shapes.
const Vec trough2_d = [] {
  const double rows[8][3] = {{9, 9, 9},       {9, 9, 9},   {4, 6, 0.8}, {3, 1.5, 0.2},
                             {2.2, 1.2, 0.1}, {2.4, 3, 3}, {2.0, 1.0, -0.5}, {5, 7, 7}};
  Vec d(24);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 8; ++r) d[size_t(c * 8 + r)] = rows[r][c];
  return d;
}();

void examples(fuzzcall::Seeds &s) {
  auto call = [&](const Vec &d, double lo, double hi, double t) {
    Encoder e(3, 1);
    e.matrix(8, d.size() / 8, d).matrix(1, 2, {lo, hi}).scalar(t);
    return e;
  };
  s.add(call(trough2_d, 2, 9, 0.5));
  Vec inf_min = trough2_d;
  inf_min[6] = -inf;
  inf_min[8 + 6] = inf;
  s.add(call(inf_min, 2, 8, 0.5));
  s.add(call(Vec(trough2_d.begin(), trough2_d.begin() + 8), 2, 8, 0.5));
  s.add(Encoder(3, 1).matrix(8, 3, trough2_d).matrix(2, 1, {2, 8}).of_class(7, 1, 1));
  s.add(Encoder(3, 1).huge(11).matrix(1, 2, {0, 0}).scalar(1));
}

// The worked example, thresholds 2.5, 3.5 and 3.0 over rows 2 to 7, and its
// variations; a NaN at row lo of column 0 makes its minimum, and so every
// later threshold, NaN.
std::vector<worked::Call> worked_calls() {
  const worked::Matrix d = worked::matrix(8, 3, trough2_d);
  Vec with_nan = trough2_d;
  with_nan[2] = nan;
  const struct {
    const char *what;
    Vec d, b;
    double t;
    Vec p;
  } cases[] = {
      {"the worked example", trough2_d, {2, 8}, 0.5, {4, 3, 2}},
      {"bounds truncated", trough2_d, {2.9, 8.9}, 0.5, {4, 3, 2}},
      {"T = 0", trough2_d, {2, 8}, 0, {6, 3, 2}},
      {"one row", trough2_d, {2, 3}, 0.5, {2, 2, 2}},
      {"empty range", trough2_d, {5, 5}, 0.5, {5, 5, 5}},
      {"no upper bound", trough2_d, {0, nan}, 0.5, {0, 0, 0}},
      {"NaN at row lo of column 0", with_nan, {2, 8}, 0.5, {2, 6, 6}},
  };
  std::vector<worked::Call> calls;
  for (const auto &c : cases)
    calls.push_back({c.what, 1, {worked::matrix(8, 3, c.d), worked::matrix(1, 2, c.b), worked::column({c.t})},
                     {worked::matrix(1, 3, c.p)}});
  return calls;
}

// All but the example calls are shared.
contract::Contract rows() { return contract::dip_search(); }
fixed::ModuleMessages messages() { return contract::dip_messages(name); }

}  // namespace contract_facts

// The calls of the bit-pattern table.
// P = troughpick2(D, BOUNDS, THRESHOLD).
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) { dip_calls(r, calls, name, 0.05, 0.6, literal_troughpick2); }

}  // namespace bit_facts

// The shared-storage layouts.
// P = troughpick2(D, B, T) creates P and writes no argument.
namespace storage_facts {

std::vector<layouts::Layout> shared() { return layouts::dip_layouts(name); }

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
namespace fuzz_facts {

fuzzcall::Target target() {
  fuzzcall::Target t;
  t.outputs = dip_target::outputs;
  t.sound_values = dip_target::sound;
  t.reference = dip_target::reference<dip_model::troughpick2>;
  return t;
}

}  // namespace fuzz_facts

[[maybe_unused]] const bool registered = facts::Module(name)
    .contract(contract_facts::rows)
    .messages(contract_facts::messages)
    .edge32(contract::dip_edges)
    .examples(contract_facts::examples)
    .bit_calls(53, bit_facts::make)
    .layouts(storage_facts::shared)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
