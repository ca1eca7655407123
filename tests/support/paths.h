// For the tests that run every code path of a kernel against its literal
// loop: the paths, and random data rich in the values where paths could
// part ways.
#ifndef TESTS_SUPPORT_PATHS_H
#define TESTS_SUPPORT_PATHS_H

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cpu.h"

namespace testsupport {

struct PathCase {
  simd_path path;
  const char *name;
};
// The paths this architecture's build has: AVX2 exists on x86-64 only.
inline const std::vector<PathCase> &all_paths() {
#if SIMD_X86
  static const std::vector<PathCase> p = {{SIMD_BASELINE, "baseline"}, {SIMD_AVX2, "avx2"}};
#else
  static const std::vector<PathCase> p = {{SIMD_BASELINE, "baseline"}};
#endif
  return p;
}
inline void PrintTo(const PathCase &p, std::ostream *os) { *os << p.name; }

// Whether this CPU runs AVX2, asked apart from simd/cpu.h so that a wrong
// answer there shows: the compiler's own CPU test, which counts AVX2 only
// where the operating system also saves the 256-bit registers (OSXSAVE and
// XCR0).  64-bit Arm builds have no AVX2 path.
inline bool cpu_runs_avx2() {
#if SIMD_X86
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

// The path each entry of a kernel runs, as its path function reports it:
// run(path) calls NAME_on(path, ...) on some valid arguments and returns
// what it reports.  The baseline asked for runs the baseline; AVX2 asked
// for, and simd_best(), with which NAME calls NAME_on, run AVX2 exactly
// when this CPU has it.  The paths give the same bits, so nothing else
// would notice one of them never running.
inline void expect_paths_taken(const std::function<simd_path(simd_path)> &run) {
  const simd_path best = cpu_runs_avx2() ? SIMD_AVX2 : SIMD_BASELINE;
  EXPECT_EQ(SIMD_BASELINE, run(SIMD_BASELINE)) << "the baseline asked for";
  EXPECT_EQ(best, run(SIMD_AVX2)) << "AVX2 asked for, on a CPU " << (best == SIMD_AVX2 ? "with" : "without") << " it";
  EXPECT_EQ(best, run(simd_best())) << "the path NAME takes";
}

// A fixture parameterised by path; the AVX2 cases skip on a CPU without it
// (the kernel would quietly fall back to the baseline).
class PathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (GetParam().path == SIMD_AVX2 && !cpu_runs_avx2()) GTEST_SKIP() << "this CPU has no AVX2";
  }
  simd_path path() const { return GetParam().path; }
};

#define INSTANTIATE_PATHS(suite)                                                  \
  INSTANTIATE_TEST_SUITE_P(Paths, suite, ::testing::ValuesIn(testsupport::all_paths()), \
                           [](const auto &p) { return std::string(p.param.name); })

// Mostly ordinary values in [-scale, scale], with a share of NaN, both
// infinities, both zeros, subnormals, huge values whose squares overflow,
// and repeats of a few values so that ties occur.
inline std::vector<double> special_mix(size_t n, uint32_t seed, double share = 0.15, double scale = 4.0) {
  const double inf = std::numeric_limits<double>::infinity();
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             inf,
                             -inf,
                             0.0,
                             -0.0,
                             std::numeric_limits<double>::denorm_min(),
                             -3 * std::numeric_limits<double>::denorm_min(),
                             DBL_MIN / 3,
                             1e300,
                             -1e300,
                             1.0,
                             0.5,
                             -2.0};
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-scale, scale), pick(0, 1);
  std::uniform_int_distribution<size_t> which(0, sizeof specials / sizeof specials[0] - 1);
  std::vector<double> v(n);
  for (double &e : v) e = pick(g) < share ? specials[which(g)] : u(g);
  return v;
}

}  // namespace testsupport

#endif
