// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]) creates Y and takes two scratch
// buffers, only once every test has passed.
#include <limits>

#include "../../running/boxblur_messages.h"
#include "contract.h"

namespace {

using namespace contract;
namespace msg = boxblur_messages;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// One column of four rows, so M = 4 and K = 1 wherever a size is worked out in the refusals below.
Array x4() { return Array::column({1, 2, 3, 4}); }
// X and SMOOTH, then scalars.
Args call(Array x, Array s, std::vector<double> more = {}) {
  // The order here is the argument order: more[0] becomes NPASSES, more[1] TRIM, and a third value
  // makes a fifth input. An NPASSES that is not a scalar cannot come this way, so those cases
  // append it with plus.
  Args v = of(std::move(x), std::move(s));
  for (double d : more) v.push_back(num(d));
  return v;
}

// Several refusals carry two faults at once and so fix which test comes first: five inputs with
// two outputs must report the count, two outputs with a bad X the output count, and a single X
// with SMOOTH 0 the class of X. Reordering the gateway's tests changes the message these cases
// get.
Contract rows() {
  Contract c;
  c.module = "boxblur";
  // A call that passes every test: width 2 and one pass give E = 1, so Y is 5 x 1.
  c.base = [] { return call(x4(), num(2)); };
  c.nlhs = 1;
  c.outputs = 1;
  c.inplace = -1;
  // Zero is not listed, since a call that requests no output still returns Y.
  c.refused_nlhs = {2, 3};
  c.output_count_message = msg::output_count;
  // Argument 0 is X, in the 4 x 1 shape of the accepted call, so that only its class can be at
  // fault.
  c.class_tests = {{0, msg::x_class, {{4, 1}}}};
  // Each entry holds a label, the number of outputs requested, a function that builds the
  // arguments, and the message expected. In the last entry E = 3 * (2^29 - 1) = 1610612733 still
  // fits in 32 bits, but M + E = 2684354557 does not.
  c.refusals = {
      {"one input", 1, [] { return of(x4()); }, msg::count},
      {"five inputs, two outputs", 2, [] { return call(x4(), num(2), {1, 1, 1}); }, msg::count},
      {"two outputs, bad X", 2, [] { return call(bad("single"), num(2)); }, msg::output_count},
      {"X single", 1, [] { return call(bad("single", 4, 1), num(0)); }, msg::x_class},
      {"X one row", 1, [] { return call(Array::row({1, 2, 3, 4}), num(2)); }, msg::x_class},
      {"X empty", 1, [] { return call(Array::matrix(0, 0), num(2)); }, msg::x_class},
      {"X of 2^31 rows", 1, [] { return call(huge(p31, 1), num(0)); }, msg::too_many_elements},
      {"X 2 x 2^30", 1, [] { return call(huge(2, p30), num(2)); }, msg::too_many_elements},
      {"SMOOTH 0.5", 1, [] { return call(x4(), num(0.5)); }, msg::smooth},
      {"SMOOTH -Inf", 1, [] { return call(x4(), num(-inf)); }, msg::smooth},
      {"SMOOTH [2 3]", 1, [] { return call(x4(), Array::row({2, 3})); }, msg::smooth},
      {"SMOOTH empty", 1, [] { return call(x4(), Array::matrix(0, 0)); }, msg::smooth},
      {"SMOOTH 2^32+1 x 2^32-1", 1, [] { return call(x4(), huge(p32 + 1, p32 - 1)); }, msg::smooth},
      // No width comes from these: NaN is not below 1, but converts to
      // INT32_MIN like the values past the 32-bit range.
      {"SMOOTH NaN", 1, [] { return call(x4(), num(nan)); }, msg::smooth},
      {"SMOOTH +Inf", 1, [] { return call(x4(), num(inf)); }, msg::smooth},
      {"SMOOTH 3e9", 1, [] { return call(x4(), num(3e9)); }, msg::smooth},
      {"SMOOTH 2^31", 1, [] { return call(x4(), num(2147483648.0)); }, msg::smooth},
      {"SMOOTH bad, NPASSES bad", 1, [] { return call(x4(), num(0), {0}); }, msg::smooth},
      {"NPASSES 0.5", 1, [] { return call(x4(), num(2), {0.5}); }, msg::npasses},
      {"NPASSES -1", 1, [] { return call(x4(), num(2), {-1}); }, msg::npasses},
      {"NPASSES NaN", 1, [] { return call(x4(), num(2), {nan}); }, msg::npasses},
      {"NPASSES 3e9", 1, [] { return call(x4(), num(2), {3e9}); }, msg::npasses},
      {"NPASSES [1 1], trimmed", 1, [] { return plus(plus(call(x4(), num(2)), Array::row({1, 1})), num(1)); },
       msg::npasses},
      {"NPASSES empty", 1, [] { return plus(call(x4(), num(2)), Array::matrix(1, 0)); }, msg::npasses},
      // E = 2 * 2^30 = 2^31.
      {"E past the range", 1, [] { return call(x4(), num(1073741825), {2}); }, msg::too_large},
      {"E past the range, trimmed", 1, [] { return call(x4(), num(1073741825), {2, 1}); }, msg::too_large},
      {"E far past the range", 1, [] { return call(x4(), num(2147483647), {2147483647}); }, msg::too_large},
      // E and R fit, L = 4 + w + (w - 1) does not.
      {"L past the range", 1, [] { return call(x4(), num(1.5e9)); }, msg::too_large},
      // L = 2 + 2048 + 2047 fits, K * L does not.
      {"K * L past the range", 1, [] { return call(huge(2, size_t(1) << 20), num(2048)); }, msg::too_large},
      {"M + E and L past the range", 1, [] { return call(huge(p30, 1), num(1 << 29), {3}); }, msg::too_large},
  };
  return c;
}

// The initializer runs add at program start, and nothing reads the variable. It passes the
// function rows itself, not a finished Contract.
[[maybe_unused]] const bool registered = add(rows);

}  // namespace
