// [V, S] = vertexfit(X) creates V, and S only when two outputs are asked.
#include <limits>

#include "../../picking/vertexfit_messages.h"
#include "../fuzz/examples.h"
#include "../fuzz/messages.h"
#include "contract.h"
#include "edge32.h"

namespace {

using namespace contract;
namespace msg = vertexfit_messages;
constexpr char name[] = "vertexfit";

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

Contract rows() {
  Contract c;
  c.module = name;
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

[[maybe_unused]] const bool registered =
    contract::add(rows) && fixed::add(messages) && edge32::add(name, edges) && fuzzcall::add(name, examples);

}  // namespace
