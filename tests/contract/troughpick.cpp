// P = troughpick(D, B, T).
#include <limits>
#include <utility>
#include <vector>

#include "dip_search.h"

namespace {

// Supplies only the fuzz seeds particular to this module; the contract rows, messages and edge
// cases come from the shared dip search helpers, called with this name. The seeds vary the bounds
// and threshold around one 12 x 3 matrix, then break the argument shapes.
constexpr char name[] = "troughpick";
using fuzzcall::Encoder;
using Vec = std::vector<double>;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
const Vec trough_d = [] {
  const double rows[8][3] = {{3, 3, 3},       {0.8, 0.8, 0.5}, {2, 0.5, 0.5}, {0.6, 0.6, 2},
                             {0.9, 0.4, 0.3}, {0.7, 0.7, 4},   {0.1, 0.1, 4}, {4, 4, 4}};
  // The first four rows of each column stay 5.0 and the table fills the other eight. The last
  // value, r = 7 and c = 2, lands at 24 + 4 + 7 = 35.
  Vec d(36, 5.0);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 8; ++r) d[size_t(c * 12 + 4 + r)] = rows[r][c];
  return d;
}();

void examples(fuzzcall::Seeds &s) {
  auto call = [&](double lo, double hi, double t) {
    Encoder e(3, 1);
    e.matrix(12, 3, trough_d).matrix(1, 2, {lo, hi}).scalar(t);
    return e;
  };
  s.add(call(4, 12, 1));
  for (const auto &b : std::vector<std::pair<double, double>>{
           {4.9, 12.7}, {4, 13}, {-1, 12}, {-0.5, 12}, {7, 7}, {0, -5}, {0, inf}, {0, nan}, {nan, 12}})
    s.add(call(b.first, b.second, 1));
  // A threshold of 6 is above every value in the matrix, whose largest is 5.
  s.add(call(0, 12, 6));
  s.add(call(1, 12, 6));
  s.add(call(4, 12, nan));
  s.add(Encoder(3, 1).matrix(0, 3, {}).matrix(2, 1, {0, 0}).scalar(1));
  s.add(Encoder(3, 1).matrix(12, 0, {}).matrix(1, 2, {4, 12}).scalar(1));
  s.add(Encoder(3, 1).matrix(12, 3, trough_d).matrix(1, 3, {4, 12, 0}).scalar(1));
  s.add(Encoder(3, 1).matrix(12, 3, trough_d).matrix(1, 2, {4, 12}).matrix(1, 2, {1, 1}));
  s.add(Encoder(2, 1).matrix(12, 3, trough_d).matrix(1, 2, {4, 12}));
  s.add(Encoder(3, 1).of_class(0, 12, 3, false, true).matrix(1, 2, {4, 12}).scalar(1));
  s.add(Encoder(3, 1).huge(9).matrix(1, 2, {0, 0}).scalar(1));
}

// All but the example calls are shared.
contract::Contract rows() { return contract::dip_search(name); }
fixed::ModuleMessages messages() { return contract::dip_messages(name); }

// trough_d must stay defined above this line, since initialization follows definition order and
// examples reads it.
[[maybe_unused]] const bool registered = contract::add(rows) && fixed::add(messages) &&
                                         edge32::add(name, contract::dip_edges) && fuzzcall::add(name, examples);

}  // namespace
