// [V, S] = vertexfit(X) creates V, and S only when two outputs are asked.
#include <cstring>
#include <limits>
#include <vector>

#include "../../picking/vertexfit_messages.h"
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

constexpr char name[] = "vertexfit";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using namespace contract;
namespace msg = vertexfit_messages;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

Contract rows() {
  Contract c;
  c.base = [] { return of(Array::matrix(6, 1, {3, 1, 2, 2, 0, 4})); };
  c.nlhs = 2;
  c.outputs = 2;
  // A vector made from {3} and moved in: assigned from the one-element list
  // itself, GCC 14 at -O2 with the sanitizers takes the copy for a read past
  // the list's end (-Warray-bounds).
  c.refused_nlhs = std::vector<int>{3};
  c.output_count_message = msg::output_count;
  // The class test comes before the row count's.
  c.class_tests = {{0, msg::x_class, {{2, 2}, {3, 2}}}};
  c.refusals = {
      {"no input", 1, [] { return Args(); }, msg::count},
      {"two inputs, three outputs", 3, [] { return of(Array::matrix(3, 1), Array::matrix(3, 1)); }, msg::count},
      {"three outputs, X complex", 3, [] { return of(bad("complex")); }, msg::output_count},
      {"X single with 2 rows", 1, [] { return of(bad("single", 2, 2)); }, msg::x_class},
      {"X 3 x 2^31", 2, [] { return of(huge(3, p31)); }, msg::too_many_elements},
      {"X 2^31 x 0", 1, [] { return of(huge(p31, 0)); }, msg::too_many_elements},
      {"X 2 x 5", 2, [] { return of(Array::matrix(2, 5)); }, msg::too_few_rows},
      {"X 0 x 4", 0, [] { return of(Array::matrix(0, 4)); }, msg::too_few_rows},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  return {name, fixed::texts(msg::all), {}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  for (int nlhs : {0, 1, 2})
    edge32::each_shape(c, "huge X", nlhs, edge32::tall, [](size_t m, size_t n) { return of(huge(m, n)); });
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  s.add(column(1, 2, {3, 1, 2, 2, 0, 4}));
  s.add(Encoder(1, 2).matrix(3, 2, {1, 1, 3, 5, 3, 4}));
  for (const Vec &c : std::vector<Vec>{{2, 2, 2}, {4, 1, 4}, {10000000000000002.0, 1, 1}, {1, nan, 0, 2},
                                       {inf, 1, 2}, {inf, inf, inf}})
    s.add(column(1, 2, c));
  for (int nlhs : {0, 1, 3}) s.add(column(1, nlhs, {3, 1, 2, 2, 0, 4}));
  s.add(Encoder(1, 2).matrix(3, 0, {}));
  s.add(Encoder(1, 2).matrix(2, 2, {1, 2, 3, 4}));
  s.add(Encoder(1, 1).matrix(0, 2, {}));
  s.add(column(2, 3, {1, 2, 3}).scalar(1));
  s.add(Encoder(1, 1).of_class(8, 2, 2));
  s.add(Encoder(1, 2).huge(7));
}

// The worked examples: V and S of each matrix.
std::vector<worked::Call> worked_calls() {
  const struct {
    const char *what;
    size_t m, n;
    Vec x, v, s;
  } cases[] = {
      {"two minima", 6, 1, {3, 1, 2, 2, 0, 4},
       {3, 0.9583333333333334, 2, 2, -0.08333333333333333, 4},
       {0, 0.16666666666666666, 0, 0, -0.16666666666666666, 0}},
      {"edge of a flat stretch", 3, 2, {1, 1, 3, 5, 3, 4},
       {1, 0.75, 3, 5, 2.9583333333333335, 4}, {0, -0.5, 0, 0, 0.16666666666666666, 0}},
      {"flat", 3, 1, {2, 2, 2}, {2, 2, 2}, {0, 0, 0}},
      {"symmetric minimum gives -0", 3, 1, {4, 1, 4}, {4, 1, 4}, {0, -0.0, 0}},
      // (e - f) + (g - f) would give 0.5 and -1249999999999999.
      {"neighbours summed first", 3, 1, {10000000000000002.0, 1, 1},
       {10000000000000002.0, -1249999999999998.8, 1}, {0, 0.4999999999999999, 0}},
      {"NaN sample and NaN neighbour", 4, 1, {1, nan, 0, 2}, {1, nan, 0, 2}, {0, 0, 0, 0}},
      {"infinite neighbour", 3, 1, {inf, 1, 2}, {inf, nan, 2}, {0, nan, 0}},
      {"all infinite: NaN curvature refines", 3, 1, {inf, inf, inf}, {inf, nan, inf}, {0, nan, 0}},
      {"maximum untouched, negative zero sample kept", 3, 2, {1, 2, 1, 0, -0.0, 0},
       {1, 2, 1, 0, -0.0, 0}, {0, 0, 0, 0, 0, 0}},
      {"no columns", 3, 0, {}, {}, {}},
  };
  std::vector<worked::Call> calls;
  for (const auto &c : cases)
    calls.push_back({c.what, 2, {worked::matrix(c.m, c.n, c.x)},
                     {worked::matrix(c.m, c.n, c.v), worked::matrix(c.m, c.n, c.s)}});
  return calls;
}

}  // namespace contract_facts

// The calls of the bit-pattern table.
// [V, S] = vertexfit(X).
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

// One vertexfit call on the m x n matrix x, with the literal loop's V and,
// for two outputs, S.
void vertexfit_call(std::vector<Call> &calls, const std::string &what, int32_t m, int32_t n, int nargout,
                    const std::vector<double> &x) {
  Call c{name, what, nargout, {mat(m, n, x)}, {}, 0};
  Mat v = mat(m, n, std::vector<double>(size_t(m) * size_t(n))), s = v;
  literal_vertexfit(x.data(), v.v.data(), nargout == 2 ? s.v.data() : nullptr, m, n);
  c.out.push_back(v);
  if (nargout == 2) c.out.push_back(s);
  calls.push_back(c);
}

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(3, pick(lengths, i + 2));
    const int32_t n = pick(widths, i * 7 + 5);
    const int nargout = i % 4 == 3 ? 1 : 2;
    std::vector<double> x = i % 2 ? grainy(r, m * n, 0.1, 0.0, 3.0) : mixed(r, m * n, 0.1);
    vertexfit_call(calls, label("%dx%d,nargout=%d", m, n, nargout), m, n, nargout, x);
  }
  // Neighbours so large that 2*f overflows: (e + g) - 2*f is then
  // -Inf - -Inf, NaN, where a fused multiply-subtract would give -Inf and
  // keep the sample.
  const double big = -1e308;
  vertexfit_call(calls, "8x2,2*f-overflows", 8, 2, 2,
                 {big, big, big, big, -1.7e308, -1.6e308, -1.7e308, 3.0, 1.0, big, big, 2.0, big, big, big, big});
}

}  // namespace bit_facts

// The shared-storage layouts.
// [V, S] = vertexfit(X) creates its results and writes no argument.
namespace storage_facts {

using namespace layouts;

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 2, "odd_offset_reshape",
               "X = A(2:9) as 4x2: what a copy gives, the one interior minimum of column 2 refined (S = 1/6)",
               {9, 4, 1, 4, 5, 3, 2, 2.5, 7, 9},
               {view(1, 4, 2)}});
  return t;
}

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
// [V, S] = vertexfit(X): V and S are M x N, S stored only when two outputs
// are requested; the first and last rows are X's own with offset +0.
namespace fuzz_facts {

std::vector<fuzzcall::Output> outputs(int nlhs, const std::vector<const mxArray *> &in) {
  const size_t m = mxGetM(in[0]), n = mxGetN(in[0]);
  if (nlhs == 2) return {fuzzcall::matrix(m, n), fuzzcall::matrix(m, n)};
  return {fuzzcall::matrix(m, n)};
}

bool sound(const std::vector<const mxArray *> &in, mxArray *const *out, int nslots) {
  const size_t m = mxGetM(in[0]), n = mxGetN(in[0]);
  const double *x = mxGetPr(in[0]), *v = mxGetPr(out[0]);
  const double *s = nslots == 2 ? mxGetPr(out[1]) : nullptr;
  const double zero = 0.0;
  for (size_t j = 0; j < n; ++j)
    for (size_t i : {size_t(0), m - 1}) {
      if (std::memcmp(&x[j * m + i], &v[j * m + i], sizeof(double)) != 0) return false;
      if (s && std::memcmp(&zero, &s[j * m + i], sizeof(double)) != 0) return false;
    }
  return true;
}

void reference(int nlhs, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t m = int32_t(mxGetM(in[0])), n = int32_t(mxGetN(in[0]));
  r.outputs.assign(2, std::vector<double>(size_t(m) * size_t(n)));
  literal_vertexfit(r.args[0], r.outputs[0].data(), r.outputs[1].data(), m, n);
  if (nlhs < 2) r.outputs.pop_back();
}

fuzzcall::Target target() {
  fuzzcall::Target t;
  t.outputs = outputs;
  t.sound_values = sound;
  t.reference = reference;
  return t;
}

}  // namespace fuzz_facts

[[maybe_unused]] const bool registered = facts::Module(name)
    .contract(contract_facts::rows)
    .messages(contract_facts::messages)
    .edge32(contract_facts::edges)
    .examples(contract_facts::examples)
    .bit_calls(72, bit_facts::make)
    .layouts(storage_facts::table)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
