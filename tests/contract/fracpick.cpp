// fracpick(X, IDX) writes into IDX and creates nothing.
#include "../../interp/fracpick_messages.h"
#include "contract.h"

namespace {

using namespace contract;
namespace msg = fracpick_messages;

Array x3() { return Array::column({10, 20, 40}); }
Array idx() { return Array::column({0.5, 1.5}); }
Args call(Array x, Array i) { return of(std::move(x), std::move(i)); }

Contract rows() {
  Contract c;
  c.module = "fracpick";
  c.base = [] { return call(x3(), idx()); };
  c.nlhs = 0;
  c.outputs = 0;
  c.inplace = 1;
  c.class_tests = {{0, msg::x_class, {{3, 1}}}, {1, msg::idx_class, {{2, 1}}}};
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

[[maybe_unused]] const bool registered = add(rows);

}  // namespace
