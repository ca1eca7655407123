// The run-time choice of code path: the CPU's answer, kept once asked, and
// the per-path entries every kernel gets from one definition.  Each kernel's
// paths test checks that its own entries run the path they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "check.h"
#include "cpu.h"
#include "literal.h"
#include "paths.h"
#include "vertexfit.h"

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

}  // namespace
