// Calls of every module in the byte form of call_format.h: the worked
// examples and a few refusals of each.  They seed the fuzz corpus and drive
// the reentrancy test.
#ifndef TESTS_FUZZ_EXAMPLES_H
#define TESTS_FUZZ_EXAMPLES_H

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "call_format.h"

namespace fuzzcall {

struct Example {
  std::string module;
  std::vector<uint8_t> bytes;
};

namespace examples_detail {

using fuzzcall::Encoder;
using Vec = std::vector<double>;

inline const double nan = std::numeric_limits<double>::quiet_NaN();
inline const double inf = std::numeric_limits<double>::infinity();

struct Seeds {
  std::vector<Example> &out;
  void add(const std::string &module, const Encoder &e) { out.push_back({module, e.bytes()}); }
};

inline Encoder column(int nrhs, int nlhs, const Vec &v) {
  Encoder e(nrhs, nlhs);
  e.matrix(v.size(), 1, v);
  return e;
}

inline void lagsquares(Seeds &s) {
  const Vec x = {1, 2, 3, 4, 5, 6}, ones(6, 1.0), lags = {0, 2, 1, 0};
  auto base = [&](int nrhs) {
    Encoder e = column(nrhs, 0, x);
    e.matrix(6, 1, ones).matrix(2, 2, {-1, -2, -3, -4}).matrix(2, 2, lags);
    return e;
  };
  s.add("lagsquares", base(4));
  for (double n : {2.0, 2.7, 3.0, 0.0, -1.0, nan}) s.add("lagsquares", base(5).scalar(n));
  s.add("lagsquares", base(5).matrix(1, 3, {2, 1, 99}));
  s.add("lagsquares", base(5).matrix(0, 1, {}));
  s.add("lagsquares", base(3));
  for (double lag : {4.0, 3.0})
    s.add("lagsquares",
          column(4, 0, {1, 2, 3, 4, 5}).matrix(8, 1, Vec(8, 0.0)).matrix(2, 1, {7, 7}).matrix(2, 1, {lag, 0}));
  s.add("lagsquares", column(4, 0, x).same_as(0).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, {0, 2, 3, 1}));
  s.add("lagsquares", column(4, 0, x).matrix(6, 1, ones).same_as(0).matrix(2, 1, {0, 0}));
  // R a part of the array that LAGS (and X and Y) are parts of: the first
  // pair's results land on the second pair's lags.
  s.add("lagsquares", column(4, 0, Vec(6, 0.0)).matrix(2, 1, {2, 2}).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2));
  s.add("lagsquares", column(4, 0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0}).same_as(0).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2));
  s.add("lagsquares", column(5, 0, {0, 0, 2, 1, 7, 7, 7, 7}).same_as(0).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2).view_of(0, 2, 1, 1));
  s.add("lagsquares", column(4, 0, x).matrix(6, 1, ones).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, {-0.5, 2, nan, 0}));
  s.add("lagsquares", Encoder(4, 0).matrix(1, 6, x).matrix(6, 1, ones).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, lags));
  s.add("lagsquares", column(4, 0, x).matrix(6, 1, ones).matrix(2, 0, {}).matrix(2, 0, {}));
  s.add("lagsquares", column(4, 0, x).matrix(6, 1, ones).matrix(2, 3, Vec(6, 0.0)).matrix(3, 3, Vec(9, 0.0)));
  s.add("lagsquares",
        Encoder(4, 0).of_class(12, 2, 2).of_class(0, 6, 1, true).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, lags));
  s.add("lagsquares", column(4, 0, x).matrix(6, 1, ones).huge(0).matrix(2, 2, lags));
  s.add("lagsquares", column(5, 1, x).matrix(6, 1, ones).matrix(2, 1, {0, 0}).matrix(2, 1, {0, 0}).scalar(4096));
}

inline void meanscale(Seeds &s) {
  const Vec cols[] = {{5, 2, -1, 4},     {1, 2, 3, 4, 5},   {3, 0, 0, 2}, {9, 0, 0.3, 0.7}, {-2, -3, 0.5, 0.5},
                      {-0.0, -0.0, 2},   {1, nan, 3},       {0, inf, 1},  {7}};
  for (const Vec &c : cols) s.add("meanscale", column(1, 0, c));
  s.add("meanscale", Encoder(1, 0).matrix(3, 2, {1, 2, 3, 10, 20, 30}));
  s.add("meanscale", Encoder(1, 1).matrix(0, 3, {}));
  s.add("meanscale", Encoder(1, 0).matrix(3, 0, {}));
  s.add("meanscale", column(2, 0, {1, 2}).scalar(1));
  s.add("meanscale", Encoder(1, 0).of_class(0, 2, 2, false, true));
  s.add("meanscale", Encoder(1, 0).huge(5));
}

inline void slidetotal(Seeds &s) {
  const Vec x = {1, 2, 3, 4};
  for (double n : {2.0, 2.5, 1.0, 1.5, 3.5, 4.0, 4.5, 5.0, 0.0, -1.0, 0.5, nan, -inf, inf})
    s.add("slidetotal", column(2, 0, x).scalar(n));
  s.add("slidetotal", Encoder(2, 0).matrix(3, 2, {1, 2, 3, 10, 20, 30}).scalar(2));
  s.add("slidetotal", column(2, 0, {0.1, 0.2, 0.3, 0.4}).scalar(2));
  s.add("slidetotal", column(2, 0, {1, inf, 2, 3, 4}).scalar(2));
  s.add("slidetotal", column(2, 0, x).matrix(1, 2, {2, 2}));
  s.add("slidetotal", column(2, 0, x).matrix(0, 0, {}));
  s.add("slidetotal", Encoder(2, 0).matrix(4, 0, {}).scalar(2));
  s.add("slidetotal", Encoder(2, 0).matrix(0, 1, {}).scalar(1));
  s.add("slidetotal", column(3, 0, x).scalar(2).scalar(2));
  s.add("slidetotal", Encoder(2, 0).of_class(0, 4, 1, true).scalar(2));
  s.add("slidetotal", Encoder(2, 0).huge(0).scalar(2));
  s.add("slidetotal", column(2, 0, {1, 2, 3, 4, 5}).view_of(0, 1, 1, 1));  // N = X(2)
}

inline void boxblur(Seeds &s) {
  const Vec x = {1, 2, 3, 4};
  s.add("boxblur", column(2, 1, x).scalar(2));
  s.add("boxblur", column(4, 1, x).scalar(2).scalar(1).scalar(1));
  s.add("boxblur", column(3, 1, x).scalar(3).scalar(2));
  s.add("boxblur", column(4, 1, x).scalar(3).scalar(2).scalar(0));
  s.add("boxblur", column(2, 1, {1, 2, 3, 4, 5}).scalar(3));
  s.add("boxblur", column(4, 1, {1, 2, 3, 4, 5}).scalar(3).scalar(1).of_class(15, 1, 3));
  s.add("boxblur", column(2, 0, x).scalar(2.9));
  s.add("boxblur", column(2, 1, {-7.3, 6.9, 5.3, -4.9}).scalar(1));
  s.add("boxblur", column(4, 1, x).scalar(2).scalar(1).matrix(0, 0, {}));
  s.add("boxblur", Encoder(2, 1).matrix(4, 0, {}).scalar(2));
  s.add("boxblur", Encoder(2, 1).matrix(4, 2, {1, 2, 3, 4, 4, 3, 2, 1}).scalar(2));
  for (double w : {0.5, nan, 1.2e9, 3e9}) s.add("boxblur", column(2, 1, x).scalar(w));
  s.add("boxblur", column(2, 1, x).matrix(1, 2, {2, 3}));
  s.add("boxblur", column(2, 1, x).matrix(0, 1, {}));
  for (double p : {0.5, -1.0, nan, 3e9, 1.9}) s.add("boxblur", column(3, 1, x).scalar(2).scalar(p));
  s.add("boxblur", Encoder(2, 1).matrix(1, 4, x).scalar(2));
  s.add("boxblur", column(1, 1, x));
  s.add("boxblur", column(5, 1, x).scalar(2).scalar(1).scalar(1).scalar(1));
  s.add("boxblur", column(2, 2, x).scalar(2));
  s.add("boxblur", column(2, 1, x).of_class(12, 1, 1));
  s.add("boxblur", column(3, 1, x).scalar(65536).scalar(65536));
  s.add("boxblur", Encoder(2, 1).huge(15).scalar(2));
}

inline const Vec trough_d = [] {
  const double rows[8][3] = {{3, 3, 3},       {0.8, 0.8, 0.5}, {2, 0.5, 0.5}, {0.6, 0.6, 2},
                             {0.9, 0.4, 0.3}, {0.7, 0.7, 4},   {0.1, 0.1, 4}, {4, 4, 4}};
  Vec d(36, 5.0);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 8; ++r) d[size_t(c * 12 + 4 + r)] = rows[r][c];
  return d;
}();

inline void troughpick(Seeds &s) {
  auto call = [&](double lo, double hi, double t) {
    Encoder e(3, 1);
    e.matrix(12, 3, trough_d).matrix(1, 2, {lo, hi}).scalar(t);
    return e;
  };
  s.add("troughpick", call(4, 12, 1));
  for (const auto &b : std::vector<std::pair<double, double>>{
           {4.9, 12.7}, {4, 13}, {-1, 12}, {-0.5, 12}, {7, 7}, {0, -5}, {0, inf}, {0, nan}, {nan, 12}})
    s.add("troughpick", call(b.first, b.second, 1));
  s.add("troughpick", call(0, 12, 6));
  s.add("troughpick", call(1, 12, 6));
  s.add("troughpick", call(4, 12, nan));
  s.add("troughpick", Encoder(3, 1).matrix(0, 3, {}).matrix(2, 1, {0, 0}).scalar(1));
  s.add("troughpick", Encoder(3, 1).matrix(12, 0, {}).matrix(1, 2, {4, 12}).scalar(1));
  s.add("troughpick", Encoder(3, 1).matrix(12, 3, trough_d).matrix(1, 3, {4, 12, 0}).scalar(1));
  s.add("troughpick", Encoder(3, 1).matrix(12, 3, trough_d).matrix(1, 2, {4, 12}).matrix(1, 2, {1, 1}));
  s.add("troughpick", Encoder(2, 1).matrix(12, 3, trough_d).matrix(1, 2, {4, 12}));
  s.add("troughpick", Encoder(3, 1).of_class(0, 12, 3, false, true).matrix(1, 2, {4, 12}).scalar(1));
  s.add("troughpick", Encoder(3, 1).huge(9).matrix(1, 2, {0, 0}).scalar(1));
}

inline const Vec trough2_d = [] {
  const double rows[8][3] = {{9, 9, 9},       {9, 9, 9},   {4, 6, 0.8}, {3, 1.5, 0.2},
                             {2.2, 1.2, 0.1}, {2.4, 3, 3}, {2.0, 1.0, -0.5}, {5, 7, 7}};
  Vec d(24);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 8; ++r) d[size_t(c * 8 + r)] = rows[r][c];
  return d;
}();

inline void troughpick2(Seeds &s) {
  auto call = [&](const Vec &d, double lo, double hi, double t) {
    Encoder e(3, 1);
    e.matrix(8, d.size() / 8, d).matrix(1, 2, {lo, hi}).scalar(t);
    return e;
  };
  s.add("troughpick2", call(trough2_d, 2, 8, 0.5));
  s.add("troughpick2", call(trough2_d, 2, 8, 0));
  s.add("troughpick2", call(trough2_d, 2, 3, 0.5));
  s.add("troughpick2", call(trough2_d, 5, 5, 0.5));
  s.add("troughpick2", call(trough2_d, 2, 9, 0.5));
  Vec with_nan = trough2_d;
  with_nan[2] = nan;
  s.add("troughpick2", call(with_nan, 2, 8, 0.5));
  Vec inf_min = trough2_d;
  inf_min[6] = -inf;
  inf_min[8 + 6] = inf;
  s.add("troughpick2", call(inf_min, 2, 8, 0.5));
  s.add("troughpick2", call(Vec(trough2_d.begin(), trough2_d.begin() + 8), 2, 8, 0.5));
  s.add("troughpick2", Encoder(3, 1).matrix(8, 3, trough2_d).matrix(2, 1, {2, 8}).of_class(7, 1, 1));
  s.add("troughpick2", Encoder(3, 1).huge(11).matrix(1, 2, {0, 0}).scalar(1));
}

inline void lowspot(Seeds &s) {
  const Vec x = {4, 2, 3, 1, 5, 1, 6};
  auto call = [&](const Vec &v, const Vec &w, int nlhs = 1) {
    Encoder e(2, nlhs);
    e.matrix(1, v.size(), v).matrix(1, w.size(), w);
    return e;
  };
  s.add("lowspot", call(x, Vec(7, 3)));
  s.add("lowspot", call(x, Vec(7, 2)));
  s.add("lowspot", call(x, {1, 3, 5, 2, 4, 7, 0}));
  s.add("lowspot", call({7, 3, 3, 9}, Vec(4, 3)));
  s.add("lowspot", call({1, 5, 1}, Vec(3, 3)));
  s.add("lowspot", call(x, {0.9, -0.5, 1, 2.9, 3.7, 1, 1}));
  s.add("lowspot", call({5, 4}, {100, 100}));
  s.add("lowspot", call({2, nan, 1, 3}, Vec(4, 3)));
  s.add("lowspot", call({2, 1, 3}, {nan, 1e10, -1e10}));
  s.add("lowspot", call({1, 3, 1, 0}, Vec(4, -1)));
  s.add("lowspot", call({1, 3, 1, 0}, Vec(4, -2147483647.0)));
  s.add("lowspot", call(x, Vec(7, 3), 0));
  s.add("lowspot", call(x, Vec(7, 3), 2));
  s.add("lowspot", Encoder(2, 1).matrix(2, 3, Vec(6, 1)).matrix(2, 3, Vec(6, 1)));
  s.add("lowspot", Encoder(2, 1).matrix(0, 3, {}).matrix(0, 3, {}));
  s.add("lowspot", call({1, 2, 3}, {1, 2, 3, 4}));
  s.add("lowspot", Encoder(2, 1).matrix(1, 3, {1, 2, 3}).of_class(0, 1, 3, true));
  s.add("lowspot", Encoder(3, 1).matrix(1, 3, {1, 2, 3}).matrix(1, 3, {1, 2, 3}).scalar(1));
  s.add("lowspot", Encoder(2, 1).huge(1).huge(1));
}

inline void vertexfit(Seeds &s) {
  s.add("vertexfit", column(1, 2, {3, 1, 2, 2, 0, 4}));
  s.add("vertexfit", Encoder(1, 2).matrix(3, 2, {1, 1, 3, 5, 3, 4}));
  for (const Vec &c : std::vector<Vec>{{2, 2, 2}, {4, 1, 4}, {10000000000000002.0, 1, 1}, {1, nan, 0, 2},
                                       {inf, 1, 2}, {inf, inf, inf}})
    s.add("vertexfit", column(1, 2, c));
  for (int nlhs : {0, 1, 3}) s.add("vertexfit", column(1, nlhs, {3, 1, 2, 2, 0, 4}));
  s.add("vertexfit", Encoder(1, 2).matrix(3, 0, {}));
  s.add("vertexfit", Encoder(1, 2).matrix(2, 2, {1, 2, 3, 4}));
  s.add("vertexfit", Encoder(1, 1).matrix(0, 2, {}));
  s.add("vertexfit", column(2, 3, {1, 2, 3}).scalar(1));
  s.add("vertexfit", Encoder(1, 1).of_class(8, 2, 2));
  s.add("vertexfit", Encoder(1, 2).huge(7));
}

inline void fracpick(Seeds &s) {
  const Vec x = {10, 20, 40};
  s.add("fracpick", column(2, 0, x).matrix(10, 1, {-1, -0.5, 0, 0.25, 1, 1.5, 2, 2.5, 3, 4}));
  for (double p : {nan, inf, -inf, 3e9, -3e9, 2147483647.5}) s.add("fracpick", column(2, 0, x).scalar(p));
  s.add("fracpick", column(2, 0, x).matrix(0, 1, {}));
  s.add("fracpick", column(2, 0, {1, 3}).matrix(4, 1, {0.5, 1, -2, 3}));
  s.add("fracpick", column(2, 0, {5}).scalar(0));
  s.add("fracpick", Encoder(2, 0).matrix(1, 3, x).scalar(0));
  s.add("fracpick", column(2, 0, x).matrix(1, 2, {0, 1}));
  s.add("fracpick", Encoder(2, 0).matrix(3, 0, {}).matrix(3, 0, {}));
  s.add("fracpick", column(2, 0, x).matrix(3, 0, {}));
  s.add("fracpick", column(2, 0, x).same_as(0));
  s.add("fracpick", column(2, 0, {10, 20, 0.5, 2.5, 1e10, nan}).view_of(0, 2, 4, 1));
  s.add("fracpick", column(2, 0, x).of_class(0, 2, 1, true));
  s.add("fracpick", column(3, 0, x).scalar(1).scalar(1));
  s.add("fracpick", column(2, 0, x).huge(7));
}

}  // namespace examples_detail

inline std::vector<Example> examples() {
  namespace d = examples_detail;
  std::vector<Example> out;
  d::Seeds s{out};
  for (void (*add)(d::Seeds &) : {d::lagsquares, d::meanscale, d::slidetotal, d::boxblur, d::troughpick,
                                  d::troughpick2, d::lowspot, d::vertexfit, d::fracpick})
    add(s);
  return out;
}

}  // namespace fuzzcall

#endif
