// lagsquares(X, Y, R, LAGS[, N]) writes into R and creates nothing.
#include <limits>

#include "../../lagdomain/lagsquares_messages.h"
#include "../fuzz/examples.h"
#include "../fuzz/messages.h"
#include "contract.h"
#include "edge32.h"

namespace {

using namespace contract;
namespace msg = lagsquares_messages;
// Collects what the tests expect of lagsquares: its refusals with the lines printed before them,
// its behaviour at the 32-bit edge, and seed calls in which arguments share memory. four() and
// five() build valid calls, and most refusals replace one or two of their arguments through
// with(). The length rules run through all the lists: mr*N plus the largest lag must not exceed
// the rows of Y or of X, where mr is the rows of R and N counts as 1 when left out.
constexpr char name[] = "lagsquares";

const double nan = std::numeric_limits<double>::quiet_NaN();

// These vectors are built before the registration at the end of the file, so rows() cannot be
// reached through the registry while they are still empty.
const std::vector<double> X6 = {1, 2, 3, 4, 5, 6};
const std::vector<double> ONES6 = {1, 1, 1, 1, 1, 1};
const std::vector<double> PAIRS = {0, 2, 1, 0};  // (X lag, Y lag) per column of R

// R starts with distinct nonzero values, so a refused call that wrote into it, even zeros, would
// leave a visible change. The lags fit: mr*N = 2 plus the largest Y lag 2 needs 4 of the 6 rows.
Args four() {
  return of(Array::column(X6), Array::column(ONES6), Array::matrix(2, 2, {-1, -2, -3, -4}),
            Array::matrix(2, 2, PAIRS));
}
Args five() { return plus(four(), num(1)); }

Contract rows() {
  Contract c;
  c.module = name;
  // The valid call includes N, so the class test on argument 4 replaces an existing argument.
  c.base = five;
  c.nlhs = 0;
  c.outputs = 0;
  c.inplace = 2;
  c.class_tests = {{0, msg::x_class}, {1, msg::y_class}, {2, msg::r_class}, {3, msg::lags_class}, {4, msg::n_class}};
  // Classes are tested for all arguments before any size, then come shapes, the sign of the lags,
  // the product N*mr, and the lengths of Y and X. A 3 x 3 LAGS breaks two rules and must report
  // column_counts, not lags_rows. with(four(), 4, ...) appends N, since four() stops at argument
  // 3.
  c.refusals = {
      {"three inputs", 0, [] { return without_last(four()); }, msg::count},
      {"six inputs, all bad", 0,
       [] {
         Args v;
         for (int i = 0; i < 6; ++i) v.push_back(bad("single"));
         // R alone is a real double matrix here. X is single and would trip the first class test,
         // so msg::count shows that the inputs are counted first.
         v[2] = Array::matrix(2, 2, {-1, -2, -3, -4});
         return v;
       },
       msg::count},
      {"X int32, Y complex", 0, [] { return with(with(four(), 0, bad("int32")), 1, bad("complex")); }, msg::x_class},
      {"Y sparse", 0, [] { return with(four(), 1, bad("sparse")); }, msg::y_class},
      {"LAGS single", 0, [] { return with(four(), 3, bad("single")); }, msg::lags_class},
      {"LAGS sparse with few stored values", 0, [] { return with(four(), 3, bad("sparse", 2, 1000)); },
       msg::lags_class},
      {"LAGS int8 before N logical", 0, [] { return with(with(four(), 3, bad("int8")), 4, bad("logical")); },
       msg::lags_class},
      {"N char", 0, [] { return with(four(), 4, bad("char")); }, msg::n_class},
      {"N empty", 0, [] { return with(four(), 4, Array::matrix(0, 1)); }, msg::n_empty},
      {"N 1x0", 0, [] { return with(four(), 4, Array::matrix(1, 0)); }, msg::n_empty},
      // Sizes beyond the data model, in each argument.
      {"X of 2^31 rows", 0, [] { return with(four(), 0, huge(p31, 1)); }, msg::too_many_elements},
      {"Y of 2^32 rows", 0, [] { return with(four(), 1, huge(p32, 1)); }, msg::too_many_elements},
      {"R 65536 x 32768", 0, [] { return with(four(), 2, huge(65536, 32768)); }, msg::too_many_elements},
      {"LAGS 2 x 2^30", 0, [] { return with(four(), 3, huge(2, p30)); }, msg::too_many_elements},
      {"R 2^33 x 2", 0, [] { return with(four(), 2, huge(size_t(1) << 33, 2)); }, msg::too_many_elements},
      {"X 1 x 2^32", 0, [] { return with(four(), 0, huge(1, p32)); }, msg::too_many_elements},
      {"X a row", 0, [] { return with(four(), 0, Array::row(X6)); }, msg::not_columns},
      {"Y two columns", 0, [] { return with(four(), 1, Array::matrix(3, 2, ONES6)); }, msg::not_columns},
      {"R 3 columns", 0, [] { return with(four(), 2, Array::matrix(2, 3)); }, msg::column_counts},
      {"LAGS 3 rows", 0, [] { return with(four(), 3, Array::matrix(3, 2)); }, msg::lags_rows},
      {"LAGS 3 rows, 3 columns", 0, [] { return with(four(), 3, Array::matrix(3, 3)); }, msg::column_counts},
      {"R and LAGS without columns", 0,
       [] { return with(with(four(), 2, Array::matrix(2, 0)), 3, Array::matrix(2, 0)); }, msg::empty},
      {"R without rows", 0, [] { return with(four(), 2, Array::matrix(0, 2)); }, msg::empty},
      {"X without rows", 0, [] { return with(four(), 0, Array::matrix(0, 1)); }, msg::empty},
      {"negative lag before short Y", 0, [] { return with(four(), 3, Array::matrix(2, 2, {0, 5, -1, 0})); },
       msg::negative_lag},
      // N*mr past the 32-bit range: refused before any length test could wrap.
      {"N*mr past the 32-bit range", 0,
       [] { return of(Array::column(X6), Array::column(ONES6), huge(1 << 20, 1), Array::matrix(2, 1, {0, 0}), num(4096)); },
       msg::block_too_large},
      {"Y short before X short", 0, [] { return with(four(), 3, Array::matrix(2, 2, {5, 5, 0, 0})); }, msg::y_short,
       "mr*N: 2, ymax: 5, my: 6\n"},
      // A large lag plus N*mr beyond the range is simply too long for the data.
      {"large lag plus N*mr past the 32-bit range", 0,
       [] {
         // The product 1000 is in range, so this is no block_too_large. The sum 2147483000 + 1000
         // = 2147484000 passes 2147483647 and must still compare as longer than the 6 rows of Y.
         return of(Array::column(X6), Array::column(ONES6), Array::matrix(1000, 1),
                   Array::matrix(2, 1, {0, 2147483000.0}));
       },
       msg::y_short, "mr*N: 1000, ymax: 2147483000, my: 6\n"},
      {"X short", 0,
       [] {
         // Y has 8 rows and lag 0, so its test passes and the X test is reached: 2 + 4 = 6 rows
         // are needed and X has 5.
         return of(Array::column({1, 2, 3, 4, 5}), Array::column(std::vector<double>(8, 0.0)),
                   Array::matrix(2, 1, {7, 7}), Array::matrix(2, 1, {4, 0}));
       },
       msg::x_short, "mr*N: 2, xmax: 4, mx: 5\n"},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  // The two length messages are listed because each follows a printed line; they match the rows
  // above that fill in printed.
  return {name, fixed::texts(msg::all), {msg::y_short, msg::x_short}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  const std::vector<double> x6 = {1, 2, 3, 4, 5, 6};
  // Some of these shapes hold no elements, such as 0 x 2^32. They must still be refused for their
  // size, before the shape and emptiness tests, so the dimensions count and not just their
  // product.
  edge32::each_shape(c, "huge X", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(huge(m, n), Array::column(x6), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  edge32::each_shape(c, "huge Y", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(Array::column(x6), huge(m, n), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  edge32::each_shape(c, "huge R", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(Array::column(x6), Array::column(x6), huge(m, n), Array::matrix(2, 1));
  });
  edge32::each_shape(c, "huge LAGS", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(Array::column(x6), Array::column(x6), Array::matrix(2, 1), huge(m, n));
  });
  // With mr = 2^20, N = 2048 gives exactly 2^31, one past the range. N = 4096 gives 2^32, which
  // would wrap to 0 in 32 bits and pass as a short block.
  for (double n : {4096.0, 2048.0, 2147483647.0})
    c.push_back({"N*mr past 2^31 - 1", [=] {
                   return of(Array::column(x6), Array::column(x6), huge(1 << 20, 1), Array::matrix(2, 1), num(n));
                 }, 0, msg::block_too_large});
  // One row of R fewer than 2^31 keeps the product legal, so the refusal has to come from the
  // length test on Y.
  c.push_back({"N*mr = 2^31 - 1 is in range, and too long for Y", [=] {
                 return of(Array::column(x6), Array::column(x6), huge(p31 - 1, 1), Array::matrix(2, 1));
               }, 0, msg::y_short, "mr*N: 2147483647, ymax: 0, my: 6\n"});
  // The sum is 2147483000 + 2097152 = 2149580152. In 32 bits it would turn negative and seem to
  // fit. X is equally short, but Y is tested first.
  c.push_back({"largest lag + N*mr past 2^31 - 1", [=] {
                 return of(huge(p31 - 1, 1), huge(p31 - 1, 1), huge(1 << 21, 1),
                            Array::matrix(2, 1, {2147483000.0, 2147483000.0}));
               }, 0, msg::y_short, "mr*N: 2097152, ymax: 2147483000, my: 2147483647\n"});
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  const Vec x = {1, 2, 3, 4, 5, 6}, ones(6, 1.0), lags = {0, 2, 1, 0};
  // nrhs is the number of inputs announced, while four arrays are encoded whatever it says.
  // base(5) therefore needs one more argument from the caller, and base(3) is a call with a wrong
  // count.
  auto base = [&](int nrhs) {
    Encoder e = column(nrhs, 0, x);
    e.matrix(6, 1, ones).matrix(2, 2, {-1, -2, -3, -4}).matrix(2, 2, lags);
    return e;
  };
  s.add(base(4));
  // N = 2 fits exactly: 2 * 2 rows plus Y lag 2 make 6. N = 3 needs 8 and is too long for Y.
  for (double n : {2.0, 2.7, 3.0, 0.0, -1.0, nan}) s.add(base(5).scalar(n));
  s.add(base(5).matrix(1, 3, {2, 1, 99}));
  s.add(base(5).matrix(0, 1, {}));
  s.add(base(3));
  // With two rows in R, lag 4 needs 6 rows of X and lag 3 needs 5, just what X has.
  for (double lag : {4.0, 3.0})
    s.add(
          column(4, 0, {1, 2, 3, 4, 5}).matrix(8, 1, Vec(8, 0.0)).matrix(2, 1, {7, 7}).matrix(2, 1, {lag, 0}));
  s.add(column(4, 0, x).same_as(0).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, {0, 2, 3, 1}));
  // R is X itself, all 6 rows with lag 0, so the output covers the whole input.
  s.add(column(4, 0, x).matrix(6, 1, ones).same_as(0).matrix(2, 1, {0, 0}));
  // R a part of the array that LAGS (and X and Y) are parts of: the first
  // pair's results land on the second pair's lags.
  s.add(column(4, 0, Vec(6, 0.0)).matrix(2, 1, {2, 2}).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2));
  // X and Y are the whole array of ten, and R covers elements 2 to 5. The first X lag is 6, and 6
  // + 2 = 8 rows fit in the ten.
  s.add(column(4, 0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0}).same_as(0).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2));
  // Element 2 has three roles: it is N = 2, the X lag of the second pair, and the first element of
  // R. The first result stored there changes both inputs unless they were read before.
  s.add(column(5, 0, {0, 0, 2, 1, 7, 7, 7, 7}).same_as(0).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2).view_of(0, 2, 1, 1));
  // -0.5 is negative as a double but becomes 0 when truncated, and NaN is not below 0, so the
  // outcome depends on how the sign test is made.
  s.add(column(4, 0, x).matrix(6, 1, ones).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, {-0.5, 2, nan, 0}));
  s.add(Encoder(4, 0).matrix(1, 6, x).matrix(6, 1, ones).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, lags));
  s.add(column(4, 0, x).matrix(6, 1, ones).matrix(2, 0, {}).matrix(2, 0, {}));
  s.add(column(4, 0, x).matrix(6, 1, ones).matrix(2, 3, Vec(6, 0.0)).matrix(3, 3, Vec(9, 0.0)));
  s.add(
        Encoder(4, 0).of_class(12, 2, 2).of_class(0, 6, 1, true).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, lags));
  s.add(column(4, 0, x).matrix(6, 1, ones).huge(0).matrix(2, 2, lags));
  // The call requests an output although lagsquares lists no refused output counts. N*mr = 8192 is
  // in range but far longer than the 6 rows.
  s.add(column(5, 1, x).matrix(6, 1, ones).matrix(2, 1, {0, 0}).matrix(2, 1, {0, 0}).scalar(4096));
}

// rows is passed as a function and runs when contract::all() is first called; its result is then
// kept for later calls.
[[maybe_unused]] const bool registered =
    contract::add(rows) && fixed::add(messages) && edge32::add(name, edges) && fuzzcall::add(name, examples);

}  // namespace
