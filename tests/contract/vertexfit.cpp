// [V, S] = vertexfit(X) creates V, and S only when two outputs are asked.
#include "../../picking/vertexfit_messages.h"
#include "contract.h"

namespace {

using namespace contract;
namespace msg = vertexfit_messages;

Contract rows() {
  Contract c;
  c.module = "vertexfit";
  c.base = [] { return of(Array::matrix(6, 1, {3, 1, 2, 2, 0, 4})); };
  c.nlhs = 2;
  c.outputs = 2;
  c.inplace = -1;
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

[[maybe_unused]] const bool registered = add(rows);

}  // namespace
