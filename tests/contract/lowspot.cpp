// K = lowspot(X, INTERVAL) creates K; it takes exactly one output.
#include "../../picking/lowspot_messages.h"
#include "contract.h"

namespace {

using namespace contract;
namespace msg = lowspot_messages;

Args base() { return of(Array::row({4, 2, 3}), Array::row({3, 3, 3})); }

Contract rows() {
  Contract c;
  c.module = "lowspot";
  c.base = base;
  c.nlhs = 1;
  c.outputs = 1;
  c.inplace = -1;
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

[[maybe_unused]] const bool registered = add(rows);

}  // namespace
