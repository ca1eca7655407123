// The run-time choice of code path: the CPU's answer, kept once asked, and
// the per-path entries every kernel gets from one definition, each of which
// must run the path it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "check.h"
#include "cpu.h"
#include "fracpick.h"
#include "lagsquares.h"
#include "literal.h"
#include "lowspot.h"
#include "meanscale.h"
#include "paths.h"
#include "troughpick2.h"
#include "vertexfit.h"
#if defined(WITH_BOXBLUR)  // built for Linux alone
#include "boxblur.h"
#endif

namespace {

TEST(CpuDispatch, KeptAnswerIsTheCpusOwn) {
  // Asked several times, so that answers given before and after the first
  // one is kept are compared too; and against the compiler's own CPU test,
  // so that a query that never answers AVX2 fails on a CPU that has it.
  const simd_path cpu = testsupport::cpu_runs_avx2() ? SIMD_AVX2 : SIMD_BASELINE;
  EXPECT_EQ(cpu == SIMD_AVX2, cpu_has_avx2());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cpu, simd_best());
    EXPECT_EQ(cpu, simd_usable(SIMD_AVX2));
    EXPECT_EQ(SIMD_BASELINE, simd_usable(SIMD_BASELINE));
  }
}

TEST(CpuDispatch, ThreadsAskingAtOnceGetOneAnswer) {
  // The answer is kept without a lock: threads that make their first calls
  // together may each ask, and must each end with the CPU's answer.
  const simd_path cpu = testsupport::cpu_runs_avx2() ? SIMD_AVX2 : SIMD_BASELINE;
  std::vector<simd_path> best(8), ran(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < best.size(); ++i)
    threads.emplace_back([&, i] {
      const std::vector<double> x = {3, 1, 2, 0.5, 4};
      std::vector<double> v(5);
      best[i] = simd_best();
      ran[i] = vertexfit_on(SIMD_AVX2, x.data(), v.data(), nullptr, 5, 1);
    });
  for (std::thread &t : threads) t.join();
  for (size_t i = 0; i < best.size(); ++i) {
    EXPECT_EQ(cpu, best[i]) << "thread " << i;
    EXPECT_EQ(cpu, ran[i]) << "thread " << i;
  }
}

// The run under an emulated CPU without AVX2 sets LAGPRIMS_EXPECT_BASELINE,
// so that a wrong answer from the CPU test there fails instead of passing
// on the AVX2 path by accident.
TEST(CpuDispatch, EmulatedCpuWithoutAvx2GetsTheBaseline) {
  if (!std::getenv("LAGPRIMS_EXPECT_BASELINE")) GTEST_SKIP() << "only under the emulated CPU";
  EXPECT_FALSE(testsupport::cpu_runs_avx2());
  EXPECT_FALSE(cpu_has_avx2());
  EXPECT_EQ(SIMD_BASELINE, simd_best());
}

// Every path asked for by name runs, whatever this CPU: one it lacks (AVX2
// on an older x86-64 CPU, or on 64-bit Arm, where the build has no AVX2
// path) falls back to the baseline instead of executing an instruction the
// CPU does not have, and says so.
TEST(CpuDispatch, EveryPathAskedForRunsAndGivesTheLiteralBits) {
  const int32_t m = 37, n = 3;
  const std::vector<double> x = testsupport::special_mix(size_t(m) * n, 5, 0.2);
  std::vector<double> want_v(x.size()), want_s(x.size());
  literal_vertexfit(x.data(), want_v.data(), want_s.data(), m, n);
  for (simd_path path : {SIMD_BASELINE, SIMD_AVX2}) {
    std::vector<double> v(x.size()), s(x.size());
    const simd_path ran = vertexfit_on(path, x.data(), v.data(), s.data(), m, n);
    EXPECT_EQ(path == SIMD_AVX2 && testsupport::cpu_runs_avx2() ? SIMD_AVX2 : SIMD_BASELINE, ran)
        << "path " << path;
    EXPECT_TRUE(testsupport::same_bits(want_v, v)) << "path " << path;
    EXPECT_TRUE(testsupport::same_bits(want_s, s)) << "path " << path;
  }
  std::vector<double> v(x.size()), s(x.size());
  vertexfit(x.data(), v.data(), s.data(), m, n);
  EXPECT_TRUE(testsupport::same_bits(want_v, v));
  EXPECT_TRUE(testsupport::same_bits(want_s, s));
}

// Every kernel's NAME_on, each called on a small valid call; the build
// names each kernel whose header declares the entries (KERNELS_WITH_PATHS),
// and the table must hold exactly those.
struct Entry {
  const char *kernel;
  std::function<simd_path(simd_path)> run;
};
void PrintTo(const Entry &e, std::ostream *os) { *os << e.kernel; }

const std::vector<Entry> entries = {
    {"lagsquares",
     [](simd_path path) {
       const std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 8}, lags = {0, 1, 2, 0};
       std::vector<double> r(8);
       return lagsquares_on(path, x.data(), x.data(), r.data(), lags.data(), 1, 4, 2);
     }},
    {"meanscale",
     [](simd_path path) {
       std::vector<double> x = {5, 2, -1, 4};
       return meanscale_on(path, x.data(), 4, 1);
     }},
#if defined(WITH_BOXBLUR)
    {"boxblur",
     [](simd_path path) {
       // m = 4, one column, w = 2, two passes: E = 2, L = 8.
       const std::vector<double> x = {1, 2, 3, 4};
       std::vector<double> y(6), a(8, 0.0), b(8, 0.0);
       return boxblur_on(path, x.data(), 4, 1, 2, 2, false, y.data(), a.data(), b.data());
     }},
#endif
    {"troughpick2",
     [](simd_path path) {
       const std::vector<double> d = {3, 1, 2, 0.5};
       std::vector<double> p(1);
       return troughpick2_on(path, d.data(), 4, 1, 0, 4, 0.5, p.data());
     }},
    {"lowspot",
     [](simd_path path) {
       const std::vector<double> x = {4, 2, 3, 1, 5}, interval = {3, 3, 3, 3, 3};
       std::vector<double> k(5);
       return lowspot_on(path, x.data(), interval.data(), k.data(), 5);
     }},
    {"vertexfit",
     [](simd_path path) {
       const std::vector<double> x = {3, 1, 2, 0.5, 4};
       std::vector<double> v(5), s(5);
       return vertexfit_on(path, x.data(), v.data(), s.data(), 5, 1);
     }},
    {"fracpick",
     [](simd_path path) {
       const std::vector<double> x = {1, 2, 4};
       std::vector<double> idx = {0.5, 1.5, 2.5, -1};
       return fracpick_on(path, x.data(), 3, idx.data(), 4);
     }},
};

TEST(CpuDispatch, TheEntriesTableHoldsEveryKernelWithPaths) {
  std::set<std::string> declared, tabled;
  std::istringstream in(KERNELS_WITH_PATHS);
  for (std::string k; in >> k;) declared.insert(k);
  for (const Entry &e : entries) EXPECT_TRUE(tabled.insert(e.kernel).second) << e.kernel << " twice";
  EXPECT_EQ(declared, tabled);
}

// Each entry runs the path it should, seen through the path it reports.
class EveryEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(EveryEntry, RunsItsPath) {
  SCOPED_TRACE(std::string(GetParam().kernel) + "_on");
  testsupport::expect_paths_taken(GetParam().run);
}

INSTANTIATE_TEST_SUITE_P(Kernels, EveryEntry, ::testing::ValuesIn(entries),
                         [](const auto &p) { return std::string(p.param.kernel); });

}  // namespace
