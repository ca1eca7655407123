// The calls of troughpick and troughpick2, which share their call form:
// P = NAME(D, BOUNDS, THRESHOLD), with thresholds drawn from [tlo, thi].
#ifndef TESTS_BITPATTERNS_CASES_DIP_CALLS_H
#define TESTS_BITPATTERNS_CASES_DIP_CALLS_H

#include "../cases.h"
#include "gateway.h"

namespace bitcases {

inline void dip_calls(Rng &r, std::vector<Call> &calls, const char *module, double tlo, double thi,
                      void (*loop)(const double *, int32_t, int32_t, int32_t, int32_t, double, double *)) {
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = pick(lengths, i + 3), n = pick(widths, i * 5 + 4);
    double lo = (double)r.below(std::min(m, 3));
    double hi = (double)(m - r.below(2));
    if (i % 8 == 5) hi = lo;                 // an empty range
    if (i % 8 == 6) lo = lo + 0.5;           // bounds truncated toward zero
    double t = r.between(tlo, thi);
    if (i % 11 == 7) t = i % 2 ? nan : inf;  // no dip can pass, or every one
    if (i % 13 == 9) t = -inf;
    Call c{module, label("%dx%d,B=%g:%g,T=%g", m, n, lo, hi, t), 1,
           {mat(m, n, grainy(r, m * n, 0.1, 0.0, 2.0)), mat(1, 2, {lo, hi}), scalar(t)}, {}, 0};
    Mat p = mat(1, n, std::vector<double>(n));
    loop(c.in[0].v.data(), m, n, to_int32(lo), to_int32(hi), t, p.v.data());
    c.out.push_back(p);
    calls.push_back(c);
  }
}

}  // namespace bitcases

#endif
