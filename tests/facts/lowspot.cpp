// K = lowspot(X, INTERVAL) creates K; it takes exactly one output.
#include <cmath>
#include <limits>
#include <vector>

#include "../../picking/lowspot_messages.h"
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

// Describes lowspot to the shared test harness. For each element of a row X, lowspot returns the
// 1-based index of the smallest value in a window around it, whose width is the matching element
// of INTERVAL. The nested namespaces build refusals, example calls, bit-pattern cases, storage
// layouts and fuzz checks, and the chain at the end registers them under this name. Expected
// indices are either written out in the tables or computed by literal_lowspot, which the
// bit-pattern and fuzz parts share.
constexpr char name[] = "lowspot";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using namespace contract;
namespace msg = lowspot_messages;

const double nan = std::numeric_limits<double>::quiet_NaN();

// A valid call that the refusals alter. Both arguments are 1 x 3, so changing the shape of one of
// them also makes the two differ, and the expected message then shows which check comes first.
Args base() { return of(Array::row({4, 2, 3}), Array::row({3, 3, 3})); }

// Rows with two faults pin the order of the checks: input count, output count, class of X, class
// of INTERVAL, and only then shapes. For example, two outputs with a complex X must report the
// output count, and a complex INTERVAL must be reported before a 2 x 3 X.
Contract rows() {
  Contract c;
  c.base = base;
  c.nlhs = 1;
  c.outputs = 1;
  c.refused_nlhs = {0, 2, 3};
  c.output_count_message = msg::output_count;
  c.class_tests = {{0, msg::x_class}, {1, msg::interval_class}};
  c.refusals = {
      {"three inputs, no output", 0, [] { return with(base(), 2, num(1)); }, msg::count},
      {"one input, two outputs", 2, [] { return without_last(base()); }, msg::count},
      {"no output", 0, base, msg::output_count},
      {"two outputs, X complex", 2, [] { return with(base(), 0, bad("complex")); }, msg::output_count},
      {"X uint8, INTERVAL single", 1, [] { return with(with(base(), 0, bad("uint8")), 1, bad("single")); },
       msg::x_class},
      {"INTERVAL complex, X not a row", 1,
       [] { return with(with(base(), 0, Array::matrix(2, 3)), 1, bad("complex")); }, msg::interval_class},
      {"X of 2^31 columns", 1, [] { return with(base(), 0, huge(1, p31)); }, msg::too_many_elements},
      {"INTERVAL of 2^31 columns", 1, [] { return with(base(), 1, huge(1, p31)); }, msg::too_many_elements},
      {"X 2 x 3", 1, [] { return with(base(), 0, Array::matrix(2, 3)); }, msg::not_row},
      {"X 1 x 1", 1, [] { return of(num(4), num(3)); }, msg::not_row},
      {"X 3 x 1", 1, [] { return with(base(), 0, Array::column({4, 2, 3})); }, msg::not_row},
      {"X 0 x 3", 1, [] { return with(base(), 0, Array::matrix(0, 3)); }, msg::not_row},
      {"INTERVAL 1 x 4", 1, [] { return with(base(), 1, Array::row({3, 3, 3, 3})); }, msg::interval_size},
      {"INTERVAL 3 x 1", 1, [] { return with(base(), 1, Array::column({3, 3, 3})); }, msg::interval_size},
      {"INTERVAL 1 x 2", 1, [] { return with(base(), 1, Array::row({3, 3})); }, msg::interval_size},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  // The empty list is where lagsquares names y_short and x_short, whose refusals also carry a line
  // of sizes. No refusal in rows() carries such a line.
  return {name, fixed::texts(msg::all), {}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  // Both arguments get the same shape, so a mismatch between them cannot be the reason for the
  // refusal.
  edge32::each_shape(c, "huge X and INTERVAL", 1, edge32::rows,
             [](size_t m, size_t n) { return of(huge(m, n), huge(m, n)); });
  // These shapes do not match the three elements of X either. The 2^31-column row in rows() shows
  // that the element limit is reported before the size mismatch.
  edge32::each_shape(c, "huge INTERVAL", 1, edge32::any_shape, [](size_t m, size_t n) {
    return of(Array::row({1, 2, 3}), huge(m, n));
  });
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  const Vec x = {4, 2, 3, 1, 5, 1, 6};
  auto call = [&](const Vec &v, const Vec &w, int nlhs = 1) {
    Encoder e(2, nlhs);
    e.matrix(1, v.size(), v).matrix(1, w.size(), w);
    return e;
  };
  // Parentheses matter here: Vec(7, 3) is seven widths of 3, while Vec{7, 3} would be the two
  // widths 7 and 3.
  s.add(call(x, Vec(7, 3)));
  s.add(call(x, Vec(7, 2)));
  s.add(call(x, {1, 3, 5, 2, 4, 7, 0}));
  s.add(call({7, 3, 3, 9}, Vec(4, 3)));
  s.add(call({1, 5, 1}, Vec(3, 3)));
  s.add(call(x, {0.9, -0.5, 1, 2.9, 3.7, 1, 1}));
  s.add(call({5, 4}, {100, 100}));
  s.add(call({2, nan, 1, 3}, Vec(4, 3)));
  s.add(call({2, 1, 3}, {nan, 1e10, -1e10}));
  s.add(call({1, 3, 1, 0}, Vec(4, -1)));
  s.add(call({1, 3, 1, 0}, Vec(4, -2147483647.0)));
  s.add(call(x, Vec(7, 3), 0));
  s.add(call(x, Vec(7, 3), 2));
  // The shapes agree with each other, so what is wrong is that X has two rows.
  s.add(Encoder(2, 1).matrix(2, 3, Vec(6, 1)).matrix(2, 3, Vec(6, 1)));
  s.add(Encoder(2, 1).matrix(0, 3, {}).matrix(0, 3, {}));
  s.add(call({1, 2, 3}, {1, 2, 3, 4}));
  s.add(Encoder(2, 1).matrix(1, 3, {1, 2, 3}).of_class(0, 1, 3, true));
  s.add(Encoder(3, 1).matrix(1, 3, {1, 2, 3}).matrix(1, 3, {1, 2, 3}).scalar(1));
  s.add(Encoder(2, 1).huge(1).huge(1));
}

// The worked examples: K of each row, 1-based.
std::vector<worked::Call> worked_calls() {
  const double inf = std::numeric_limits<double>::infinity();
  const Vec x7 = {4, 2, 3, 1, 5, 1, 6};
  auto all = [](size_t n, double w) { return Vec(n, w); };
  // The element itself is the starting choice and gives way only to a strictly smaller value;
  // among equal smaller values the earliest wins. In x7 with width 3, element 5 sees {1, 5, 1} and
  // takes index 4, not 6. Element 6, with width 7 in the third case, also sees the 1 at index 4
  // but keeps 6, because its own value is 1 too.
  const struct {
    const char *what;
    Vec x, interval, k;
  } cases[] = {
      {"odd width", x7, all(7, 3), {2, 2, 4, 4, 4, 6, 6}},
      {"even width reaches further back", x7, all(7, 2), {1, 2, 2, 4, 4, 6, 6}},
      {"widths of their own", x7, {1, 3, 5, 2, 4, 7, 0}, {1, 2, 4, 4, 4, 6, 7}},
      {"equal earlier value does not win", {7, 3, 3, 9}, all(4, 3), {2, 2, 3, 3}},
      {"ends", {1, 5, 1}, all(3, 3), {1, 1, 3}},
      {"widths 0.9, -0.5 and 1 keep every element", {3, 2, 1}, {0.9, -0.5, 1}, {1, 2, 3}},
      {"widths below 2 keep every element", x7, {0.9, -0.5, 1, 0, 1, 0.9, 1}, {1, 2, 3, 4, 5, 6, 7}},
      {"2.9 acts as 2 and 3.7 as 3", {3, 2, 1, 0}, {2.9, 2.9, 3.7, 3.7}, {1, 2, 4, 4}},
      {"2.9 everywhere acts as 2", x7, all(7, 2.9), {1, 2, 2, 4, 4, 6, 6}},
      {"3.7 everywhere acts as 3", x7, all(7, 3.7), {2, 2, 4, 4, 4, 6, 6}},
      {"window wider than the row", {5, 4}, {100, 100}, {2, 2}},
      {"widest window", {5, 4, 6}, all(3, 2147483647.0), {2, 2, 2}},
      {"NaN element is never chosen", {2, nan, 1, 3}, all(4, 3), {1, 2, 3, 3}},
      {"NaN and out-of-range widths", {2, 1, 3}, {nan, 1e10, -1e10}, {1, 2, 3}},
      {"infinite widths", {2, 1, 3}, {inf, -inf, inf}, {1, 2, 3}},
      {"+0 and -0 are equal", {0.0, -0.0}, all(2, 3), {1, 2}},
      {"-inf is chosen and keeps its place", {1, -inf, -inf}, all(3, 3), {2, 2, 3}},
      // Negative widths are empty windows, however far they reach.
      {"width -1", {1, 3, 1, 0}, all(4, -1), {1, 2, 3, 4}},
      {"width -2", {1, 3, 1, 0}, all(4, -2), {1, 2, 3, 4}},
      {"width -7", {1, 3, 1, 0}, all(4, -7), {1, 2, 3, 4}},
      {"most negative width", {1, 3, 1, 0}, all(4, -2147483647.0), {1, 2, 3, 4}},
  };
  std::vector<worked::Call> calls;
  for (const auto &c : cases)
    calls.push_back({c.what, 1, {worked::matrix(1, c.x.size(), c.x), worked::matrix(1, c.interval.size(), c.interval)},
                     {worked::matrix(1, c.k.size(), c.k)}});
  return calls;
}

}  // namespace contract_facts

// The calls of the bit-pattern table.
// K = lowspot(X, INTERVAL).
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 32; ++i) {
    // At least two elements, because a 1 x 1 X is refused as not being a row.
    const int32_t n = std::max(2, pick(lengths, i + 1) + i % 3);
    std::vector<double> x = grainy(r, n, 0.12, -1.0, 1.0);
    std::vector<double> w(n);
    // Mixes widths that leave the element alone (NaN, zero, negative, beyond 32 bits) with ones
    // that search. Width 2 * n + 1 reaches n elements to each side, so it covers the whole row
    // from any position. The added 0.5 exercises truncation: 2.5 acts as 2.
    for (double &v : w) {
      const int32_t pickw = r.below(12);
      if (pickw == 0) v = nan;
      else if (pickw == 1) v = -(double)r.below(4);
      else if (pickw == 2) v = 1e10;  // beyond 32 bits: an empty window
      else if (pickw == 3) v = (double)(2 * n + 1);
      else if (pickw == 4) v = (double)r.below(5) + 0.5;
      else v = (double)r.below(n + 2);
    }
    Call c{name, label("n=%d", n), 1, {mat(1, n, x), mat(1, n, w)}, {}, 0};
    Mat k = mat(1, n, std::vector<double>(n));
    // Fills k with the expected indices, so k must already hold n elements.
    literal_lowspot(x.data(), w.data(), k.v.data(), n);
    c.out.push_back(k);
    calls.push_back(c);
  }
}

}  // namespace bit_facts

// The shared-storage layouts.
// K = lowspot(X, INTERVAL) creates K and writes no argument.
namespace storage_facts {

using namespace layouts;

std::vector<Layout> table() {
  std::vector<Layout> t;
  // Element 3 has width 4 and sees {3, 1, 4, 1}: the earlier 1 wins, giving 2. Element 6 has width
  // 9, which is cut off at the end of the row, and also finds the 1 at index 2.
  t.push_back({name, 1, "INTERVAL_is_X",
               "lowspot(A, A), A = [3 1 4 1 5 9 2]: the values are the widths too, K = [2 2 2 4 4 2 7]",
               {3, 1, 4, 1, 5, 9, 2}, {view(0, 1, 7), view(0, 1, 7)}});
  // INTERVAL is X shifted by one element, [3 1 2 5 1 3]. Element 4 has width 5 and sees {3, 1, 2,
  // 5, 1}, so K is 3, the earlier of the two ones.
  t.push_back({name, 1, "overlapping_rows",
               "X = A(1:6), INTERVAL = A(2:7), both rows: K = [1 2 3 3 5 6]",
               {2, 3, 1, 2, 5, 1, 3},
               {view(0, 1, 6), view(1, 1, 6)}});
  return t;
}

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
// K = lowspot(X, INTERVAL): K is 1 x N, each element the 1-based index of an
// element of X, either i + 1 itself or one holding a strictly smaller value.
namespace fuzz_facts {

std::vector<fuzzcall::Output> outputs(int, const std::vector<const mxArray *> &in) {
  return {fuzzcall::matrix(1, mxGetN(in[0]))};
}

// Checks K against X alone and does not look at INTERVAL, so an index outside the window can pass
// here; comparing with the reference covers that.
bool sound(const std::vector<const mxArray *> &in, mxArray *const *out, int) {
  const double *x = mxGetPr(in[0]);
  const double *k = mxGetPr(out[0]);
  const size_t n = mxGetN(out[0]);
  for (size_t i = 0; i < n; ++i) {
    // Written as a negated conjunction so that a NaN index fails as well. It must come before the
    // conversion to size_t below, which is only defined for values in range.
    if (!(k[i] >= 1 && k[i] <= double(n) && k[i] == std::floor(k[i]))) return false;
    const size_t j = size_t(k[i]) - 1;
    // The negated comparison also rejects a move to or from a NaN element, since any comparison
    // with NaN is false.
    if (j != i && !(x[j] < x[i])) return false;
  }
  return true;
}

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = int32_t(mxGetN(in[0]));
  // Sizes the single output before literal_lowspot writes n indices through its pointer.
  r.outputs.assign(1, std::vector<double>(size_t(n)));
  literal_lowspot(r.args[0], r.args[1], r.outputs[0].data(), n);
}

fuzzcall::Target target() {
  fuzzcall::Target t;
  t.outputs = outputs;
  t.sound_values = sound;
  t.reference = reference;
  return t;
}

}  // namespace fuzz_facts

// Registration happens as this constant is initialised, and nothing reads its value. Unlike
// lagsquares, layouts() gets no in-place function, because lowspot writes to none of its
// arguments.
[[maybe_unused]] const bool registered = facts::Module(name)
    .contract(contract_facts::rows)
    .messages(contract_facts::messages)
    .edge32(contract_facts::edges)
    .examples(contract_facts::examples)
    .bit_calls(62, bit_facts::make)
    .layouts(storage_facts::table)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
