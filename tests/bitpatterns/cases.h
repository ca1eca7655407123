// The building blocks of the bit-pattern table's calls, which each module's
// facts file (tests/facts/<name>.cpp) uses to make its own calls, and the
// registry that hands them to make_bitpatterns.
//
// Each module makes its calls from a generator of its own, seeded with the
// module's seed, and finds their results with its literal loop, reading the
// arguments as the module's gateway does.  The modules appear in the table
// in the order of their seeds: a new module takes a seed above the others,
// so that its calls come after every call the table holds.
#ifndef TESTS_BITPATTERNS_CASES_H
#define TESTS_BITPATTERNS_CASES_H

#include <algorithm>
#include <cfloat>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../support/registry.h"

namespace bitcases {

inline const double nan = std::numeric_limits<double>::quiet_NaN();
inline const double inf = std::numeric_limits<double>::infinity();

struct Mat {
  int32_t rows, cols;
  std::vector<double> v;
};

inline Mat mat(int32_t rows, int32_t cols, std::vector<double> v) { return {rows, cols, std::move(v)}; }
inline Mat scalar(double x) { return {1, 1, {x}}; }

// splitmix64: fully defined integer arithmetic, unlike the standard
// library's distributions.
struct Rng {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int32_t below(int32_t n) { return (int32_t)(next() % (uint64_t)n); }
  // In [0, 1) with a full 53-bit mantissa, so sums and products round.
  double unit() { return (double)(next() >> 11) * 0x1p-53; }
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
  bool chance(double p) { return unit() < p; }
};

// The values where code paths could part: NaN, both infinities, both zeros,
// subnormals, the smallest normal, values whose squares overflow, and a few
// small exact values that repeat, so that ties occur.
inline double special(Rng &r) {
  static const double pool[] = {nan,           inf,      -inf,     0.0,  -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN,
                                3 * DBL_TRUE_MIN, 0x1p-1060, DBL_MIN, 1e300, -1e300, 0.5,  1.5,
                                2.5,           -0.5,     1.0,      2.0};
  return pool[r.below((int32_t)(sizeof pool / sizeof pool[0]))];
}

// Mostly inexact values in [-scale, scale], a share of specials.
inline std::vector<double> mixed(Rng &r, int32_t n, double share, double scale = 4.0) {
  std::vector<double> v(n);
  for (double &x : v) x = r.chance(share) ? special(r) : r.between(-scale, scale);
  return v;
}

// Values on a coarse grid (ties are common) with a little inexact noise in
// some, and a share of specials.
inline std::vector<double> grainy(Rng &r, int32_t n, double share, double lo, double hi) {
  std::vector<double> v(n);
  for (double &x : v) {
    if (r.chance(share)) {
      x = special(r);
    } else {
      x = lo + (hi - lo) * (double)r.below(9) / 8.0;
      if (r.chance(0.5)) x = x + r.between(0.0, 0.1);
    }
  }
  return v;
}

// Lengths of every vector remainder and column counts across 4 and 8.
inline const int32_t lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 33};
inline const int32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17};
template <size_t N>
int32_t pick(const int32_t (&a)[N], int32_t i) {
  return a[i % (int32_t)N];
}

struct Call {
  std::string module, label;
  int nargout;
  std::vector<Mat> in;
  // Created outputs, or for an in-place module the argument it rewrites.
  std::vector<Mat> out;
  int rewritten = 0;  // 1-based argument number, 0 when outputs are created
};

inline std::string label(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string label(const char *fmt, ...) {
  char buf[128];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

// One module's calls: the seed of its generator and the function that
// appends its calls.
struct Calls {
  uint64_t seed;
  void (*calls)(Rng &r, std::vector<Call> &calls);
};
using Registered = testsupport::Registry<Calls>;

}  // namespace bitcases

#endif
