// fracpick(X, IDX) writes into IDX and creates nothing.
#include <limits>

#include "../../interp/fracpick_messages.h"
#include "../fuzz/examples.h"
#include "../fuzz/messages.h"
#include "contract.h"
#include "edge32.h"

namespace {

using namespace contract;
namespace msg = fracpick_messages;
// Describes to the test programs how fracpick refuses bad calls and which calls the fuzz targets
// start from. One static initializer registers the four functions below, and the test programs
// call them later to get the data. Since the module writes into its second argument, the rows
// request no outputs and mark argument 1 as the one changed in place.
constexpr char name[] = "fracpick";

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

Array x3() { return Array::column({10, 20, 40}); }
Array idx() { return Array::column({0.5, 1.5}); }
Args call(Array x, Array i) { return of(std::move(x), std::move(i)); }

Contract rows() {
  Contract c;
  c.module = name;
  c.base = [] { return call(x3(), idx()); };
  c.nlhs = 0;
  c.outputs = 0;
  c.inplace = 1;
  // The shapes match those of the valid call, so the kind of the argument is the one thing that
  // changes.
  c.class_tests = {{0, msg::x_class, {{3, 1}}}, {1, msg::idx_class, {{2, 1}}}};
  // Both class tests come before either size test: a complex IDX is reported even when X has 2^31
  // rows. Shape comes before sample count, so a row IDX with a one-sample X gets not_columns. An X
  // without columns passes the shape test and ends in too_few_samples.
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
  // The shape of 2^32 + 2 rows would look like two samples if its row count were cut to 32 bits.
  edge32::each_shape(c, "huge X", 0, edge32::columns,
                     [](size_t m, size_t n) { return of(huge(m, n), Array::column({0.5})); });
  // each_shape leaves the message empty, which stands for the module's general refusal. IDX has a
  // message of its own, so its cases are added by hand.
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
  s.add(column(2, 0, x).matrix(10, 1, {-1, -0.5, 0, 0.25, 1, 1.5, 2, 2.5, 3, 4}));
  // 2147483647.5 truncates to the largest 32-bit int, so the index after it no longer fits.
  for (double p : {nan, inf, -inf, 3e9, -3e9, 2147483647.5}) s.add(column(2, 0, x).scalar(p));
  s.add(column(2, 0, x).matrix(0, 1, {}));
  s.add(column(2, 0, {1, 3}).matrix(4, 1, {0.5, 1, -2, 3}));
  s.add(column(2, 0, {5}).scalar(0));
  s.add(Encoder(2, 0).matrix(1, 3, x).scalar(0));
  s.add(column(2, 0, x).matrix(1, 2, {0, 1}));
  s.add(Encoder(2, 0).matrix(3, 0, {}).matrix(3, 0, {}));
  s.add(column(2, 0, x).matrix(3, 0, {}));
  // IDX is X itself, so results are written over the samples being read.
  s.add(column(2, 0, x).same_as(0));
  // IDX is the last four of X's six elements: 0.5, 2.5, 1e10 and NaN are both samples and
  // positions.
  s.add(column(2, 0, {10, 20, 0.5, 2.5, 1e10, nan}).view_of(0, 2, 4, 1));
  s.add(column(2, 0, x).of_class(0, 2, 1, true));
  s.add(column(3, 0, x).scalar(1).scalar(1));
  s.add(column(2, 0, x).huge(7));
}

// The registry keeps the pointer to name, not a copy, which works because name has static storage.
[[maybe_unused]] const bool registered =
    contract::add(rows) && fixed::add(messages) && edge32::add(name, edges) && fuzzcall::add(name, examples);

}  // namespace
