// slidetotal(X, N) writes into X and creates nothing.
#include <limits>

#include "../../running/slidetotal_messages.h"
#include "../fuzz/examples.h"
#include "../fuzz/messages.h"
#include "contract.h"
#include "edge32.h"

namespace {

using namespace contract;
namespace msg = slidetotal_messages;
// Sets out the contract of a call that returns its result by overwriting its first argument. The
// refusal rows pin both the message and the order of the gateway's checks, while the seeds give
// the fuzz targets valid and refused calls in encoded form. Everything is registered during static
// initialization and used later by the shared tests. The unnamed namespace lets other contract
// files reuse the same function names.
constexpr char name[] = "slidetotal";

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Returns a new array per call, because a successful call overwrites X and a shared one would
// spoil later cases.
Array x4() { return Array::column({1, 2, 3, 4}); }
Args call(Array x, Array n) { return of(std::move(x), std::move(n)); }

Contract rows() {
  Contract c;
  c.module = name;
  c.base = [] { return call(x4(), num(2)); };
  c.nlhs = 0;
  c.outputs = 0;
  // Index 0 makes the test read the result from X and exempt X alone from the check that arguments
  // are unchanged.
  c.inplace = 0;
  // N of a wrong class is made 1 x 1, so its shape is valid and only its class can cause the
  // refusal.
  c.class_tests = {{0, msg::x_class}, {1, msg::n_class, {{1, 1}}}};
  // The row test comes before the lower bound: N = 0.5 with no rows reports too few rows. N = 4.5
  // on 4 rows is refused too, so N is compared before any fraction is dropped. NaN gets past the
  // row test, even with no rows, and is refused as below one.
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
  // On 4 rows, 1.0 to 4.0 are in range, fractions included. 4.5, 5.0 and inf exceed the row count,
  // and the rest are below one.
  for (double n : {2.0, 2.5, 1.0, 1.5, 3.5, 4.0, 4.5, 5.0, 0.0, -1.0, 0.5, nan, -inf, inf})
    s.add(column(2, 0, x).scalar(n));
  s.add(Encoder(2, 0).matrix(3, 2, {1, 2, 3, 10, 20, 30}).scalar(2));
  s.add(column(2, 0, {0.1, 0.2, 0.3, 0.4}).scalar(2));
  // A running sum that adds inf and later subtracts it turns into NaN, which would spoil the rows
  // after it.
  s.add(column(2, 0, {1, inf, 2, 3, 4}).scalar(2));
  s.add(column(2, 0, x).matrix(1, 2, {2, 2}));
  s.add(column(2, 0, x).matrix(0, 0, {}));
  s.add(Encoder(2, 0).matrix(4, 0, {}).scalar(2));
  s.add(Encoder(2, 0).matrix(0, 1, {}).scalar(1));
  s.add(column(3, 0, x).scalar(2).scalar(2));
  s.add(Encoder(2, 0).of_class(0, 4, 1, true).scalar(2));
  s.add(Encoder(2, 0).huge(0).scalar(2));
  // N lies inside X's own data, so writing the result into X can change N during the call.
  s.add(column(2, 0, {1, 2, 3, 4, 5}).view_of(0, 1, 1, 1));  // N = X(2)
}

[[maybe_unused]] const bool registered =
    contract::add(rows) && fixed::add(messages) && edge32::add(name, edges) && fuzzcall::add(name, examples);

}  // namespace
