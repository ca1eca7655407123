// [V, S] = vertexfit(X).
#include "../cases.h"
#include "literal.h"

namespace bitcases {
namespace {

// One vertexfit call on the m x n matrix x, with the literal loop's V and,
// for two outputs, S.
void vertexfit_call(std::vector<Call> &calls, const std::string &name, int32_t m, int32_t n, int nargout,
                    const std::vector<double> &x) {
  Call c{"vertexfit", name, nargout, {mat(m, n, x)}, {}, 0};
  Mat v = mat(m, n, std::vector<double>(size_t(m) * size_t(n))), s = v;
  literal_vertexfit(x.data(), v.v.data(), nargout == 2 ? s.v.data() : nullptr, m, n);
  c.out.push_back(v);
  if (nargout == 2) c.out.push_back(s);
  calls.push_back(c);
}

void make(Rng &r, std::vector<Call> &calls) {
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(3, pick(lengths, i + 2));
    const int32_t n = pick(widths, i * 7 + 5);
    const int nargout = i % 4 == 3 ? 1 : 2;
    std::vector<double> x = i % 2 ? grainy(r, m * n, 0.1, 0.0, 3.0) : mixed(r, m * n, 0.1);
    vertexfit_call(calls, label("%dx%d,nargout=%d", m, n, nargout), m, n, nargout, x);
  }
  // Neighbours so large that 2*f overflows: (e + g) - 2*f is then
  // -Inf - -Inf, NaN, where a fused multiply-subtract would give -Inf and
  // keep the sample.
  const double big = -1e308;
  vertexfit_call(calls, "8x2,2*f-overflows", 8, 2, 2,
                 {big, big, big, big, -1.7e308, -1.6e308, -1.7e308, 3.0, 1.0, big, big, 2.0, big, big, big, big});
}

[[maybe_unused]] const bool registered = add({"vertexfit", 72, make});

}  // namespace
}  // namespace bitcases
