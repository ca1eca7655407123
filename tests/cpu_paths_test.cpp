// The run-time choice of code path.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cpu.h"

namespace {

TEST(CpuDispatch, AskingForAvx2GivesWhatTheCpuRuns) {
  EXPECT_EQ(simd_best(), simd_usable(SIMD_AVX2));
  EXPECT_EQ(SIMD_BASELINE, simd_usable(SIMD_BASELINE));
}

// The run under an emulated CPU without AVX2 sets LAGPRIMS_EXPECT_BASELINE,
// so that a wrong answer from the CPU test there fails instead of passing
// on the AVX2 path by accident.
TEST(CpuDispatch, EmulatedCpuWithoutAvx2GetsTheBaseline) {
  if (!std::getenv("LAGPRIMS_EXPECT_BASELINE")) GTEST_SKIP() << "only under the emulated CPU";
  EXPECT_FALSE(cpu_has_avx2());
  EXPECT_EQ(SIMD_BASELINE, simd_best());
}

}  // namespace
