// P = troughpick2(D, B, T).
#include <limits>
#include <vector>

#include "dip_search.h"

namespace {

// Pairs the shared dip search contract with seeds built on an 8 x 3 matrix. Rows, messages and
// edge cases are taken from the common helpers under this name, so a change there also affects the
// other modules that use them.
constexpr char name[] = "troughpick2";
using fuzzcall::Encoder;
using Vec = std::vector<double>;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
const Vec trough2_d = [] {
  const double rows[8][3] = {{9, 9, 9},       {9, 9, 9},   {4, 6, 0.8}, {3, 1.5, 0.2},
                             {2.2, 1.2, 0.1}, {2.4, 3, 3}, {2.0, 1.0, -0.5}, {5, 7, 7}};
  Vec d(24);
  // Turns the table, written row by row, into column order: r = 6, c = 1 goes to index 14 and
  // holds 1.0.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 8; ++r) d[size_t(c * 8 + r)] = rows[r][c];
  return d;
}();

void examples(fuzzcall::Seeds &s) {
  auto call = [&](const Vec &d, double lo, double hi, double t) {
    Encoder e(3, 1);
    // The column count is derived, 24 / 8 = 3 or 8 / 8 = 1, so d needs a multiple of 8 values.
    e.matrix(8, d.size() / 8, d).matrix(1, 2, {lo, hi}).scalar(t);
    return e;
  };
  s.add(call(trough2_d, 2, 8, 0.5));
  s.add(call(trough2_d, 2, 8, 0));
  s.add(call(trough2_d, 2, 3, 0.5));
  s.add(call(trough2_d, 5, 5, 0.5));
  s.add(call(trough2_d, 2, 9, 0.5));
  Vec with_nan = trough2_d;
  with_nan[2] = nan;
  s.add(call(with_nan, 2, 8, 0.5));
  Vec inf_min = trough2_d;
  // Index 6 held 2.0 and index 14 held 1.0, the minima of the first two columns.
  inf_min[6] = -inf;
  inf_min[8 + 6] = inf;
  s.add(call(inf_min, 2, 8, 0.5));
  s.add(call(Vec(trough2_d.begin(), trough2_d.begin() + 8), 2, 8, 0.5));
  s.add(Encoder(3, 1).matrix(8, 3, trough2_d).matrix(2, 1, {2, 8}).of_class(7, 1, 1));
  s.add(Encoder(3, 1).huge(11).matrix(1, 2, {0, 0}).scalar(1));
}

// All but the example calls are shared.
contract::Contract rows() { return contract::dip_search(name); }
fixed::ModuleMessages messages() { return contract::dip_messages(name); }

[[maybe_unused]] const bool registered = contract::add(rows) && fixed::add(messages) &&
                                         edge32::add(name, contract::dip_edges) && fuzzcall::add(name, examples);

}  // namespace
