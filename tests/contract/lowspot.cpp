// K = lowspot(X, INTERVAL) creates K; it takes exactly one output.
#include <limits>

#include "../../picking/lowspot_messages.h"
#include "../fuzz/examples.h"
#include "../fuzz/messages.h"
#include "contract.h"
#include "edge32.h"

namespace {

using namespace contract;
namespace msg = lowspot_messages;
// States what a valid call of lowspot gives and which calls it must refuse, then hands these facts
// to shared registries while the program starts. Nothing here runs the module. The contract test
// finds the rows by this name and calls the module with them, and the fuzz seeds are kept as
// encoded bytes. The name has to equal the module's registered one, since the test compares the
// two sets of names.
constexpr char name[] = "lowspot";

const double nan = std::numeric_limits<double>::quiet_NaN();

// Builds fresh arrays each time. Refusal rows swap or drop one argument of this valid call, so
// what is left stays valid.
Args base() { return of(Array::row({4, 2, 3}), Array::row({3, 3, 3})); }

Contract rows() {
  Contract c;
  c.module = name;
  c.base = base;
  c.nlhs = 1;
  c.outputs = 1;
  // With -1 the test takes the result from the first output and requires every argument to keep
  // its bytes.
  c.inplace = -1;
  c.refused_nlhs = {0, 2, 3};
  c.output_count_message = msg::output_count;
  c.class_tests = {{0, msg::x_class}, {1, msg::interval_class}};
  // Rows that break two rules fix the order of the checks. Two outputs with a complex X must give
  // the output count message, so that check precedes the class tests. INTERVAL with 2^31 columns
  // also differs in length from X, yet the element limit is reported first.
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
  return {name, fixed::texts(msg::all), {}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  edge32::each_shape(c, "huge X and INTERVAL", 1, edge32::rows,
             [](size_t m, size_t n) { return of(huge(m, n), huge(m, n)); });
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
  // Sizes come from the vectors, so unequal lengths can be passed on purpose, as with 3 and 4
  // values below.
  auto call = [&](const Vec &v, const Vec &w, int nlhs = 1) {
    Encoder e(2, nlhs);
    e.matrix(1, v.size(), v).matrix(1, w.size(), w);
    return e;
  };
  s.add(call(x, Vec(7, 3)));
  s.add(call(x, Vec(7, 2)));
  s.add(call(x, {1, 3, 5, 2, 4, 7, 0}));
  s.add(call({7, 3, 3, 9}, Vec(4, 3)));
  s.add(call({1, 5, 1}, Vec(3, 3)));
  s.add(call(x, {0.9, -0.5, 1, 2.9, 3.7, 1, 1}));
  s.add(call({5, 4}, {100, 100}));
  s.add(call({2, nan, 1, 3}, Vec(4, 3)));
  // NaN and 1e10 have no 32-bit integer value, so a plain cast of these intervals would be
  // undefined.
  s.add(call({2, 1, 3}, {nan, 1e10, -1e10}));
  s.add(call({1, 3, 1, 0}, Vec(4, -1)));
  s.add(call({1, 3, 1, 0}, Vec(4, -2147483647.0)));
  s.add(call(x, Vec(7, 3), 0));
  s.add(call(x, Vec(7, 3), 2));
  s.add(Encoder(2, 1).matrix(2, 3, Vec(6, 1)).matrix(2, 3, Vec(6, 1)));
  s.add(Encoder(2, 1).matrix(0, 3, {}).matrix(0, 3, {}));
  s.add(call({1, 2, 3}, {1, 2, 3, 4}));
  s.add(Encoder(2, 1).matrix(1, 3, {1, 2, 3}).of_class(0, 1, 3, true));
  s.add(Encoder(3, 1).matrix(1, 3, {1, 2, 3}).matrix(1, 3, {1, 2, 3}).scalar(1));
  s.add(Encoder(2, 1).huge(1).huge(1));
}

// The initializer is run for its side effects. Because && stops at the first false, a failed add
// skips the ones after it.
[[maybe_unused]] const bool registered =
    contract::add(rows) && fixed::add(messages) && edge32::add(name, edges) && fuzzcall::add(name, examples);

}  // namespace
