// Which code path this CPU runs.  Every path performs the same IEEE
// operations on the same operands in the same order, so the choice changes
// speed only.
//
// On x86-64 the baseline path uses 2-lane vectors, which every x86-64 CPU
// runs as SSE2, and the AVX2 path 4-lane vectors in functions compiled for
// AVX2 (the module itself is built for the x86-64 baseline).  On 64-bit Arm
// the 2-lane path is the only one: Advanced SIMD is part of every such CPU,
// so nothing needs asking there.
#ifndef SIMD_CPU_H
#define SIMD_CPU_H

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define SIMD_X86 1
#else
#define SIMD_X86 0
#endif

enum simd_path { SIMD_BASELINE = 0, SIMD_AVX2 = 1 };

// AVX2 needs the CPU's flag and the operating system's promise to save the
// 256-bit registers (OSXSAVE set and XCR0 holding the SSE and AVX states).
// This asks the CPU itself, every time: four CPUIDs, each of which traps to
// the hypervisor in a virtual machine, so callers take simd_best() and
// simd_usable(), which ask once.
//
// SIMD_TEST_BASELINE_ONLY is set by the test build of the module files that
// runs the Octave suite and the bit table on the baseline path of an AVX2
// machine; no shipped file is built with it.
static inline bool cpu_has_avx2(void) {
#if defined(SIMD_TEST_BASELINE_ONLY)
  return false;
#elif SIMD_X86
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  const unsigned osxsave = 1u << 27, avx = 1u << 28;
  if ((c & (osxsave | avx)) != (osxsave | avx)) return false;
  unsigned lo, hi;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  if ((lo & 6u) != 6u) return false;
  if (__get_cpuid_max(0, 0) < 7) return false;
  __cpuid_count(7, 0, a, b, c, d);
  return (b & (1u << 5)) != 0;
#else
  return false;
#endif
}

#if SIMD_X86
// The one fact a module keeps between calls: the CPU's answer, 0 until the
// first call asks and then SIMD_CPU_KNOWN with SIMD_CPU_AVX2 when it runs
// AVX2.  It lives in the module's own zero-filled data, so a module loaded
// afresh asks afresh.  Threads that make their first call at once may each
// ask and store; they store the same value, so a relaxed load and store are
// enough and no lock is held.
enum { SIMD_CPU_KNOWN = 1, SIMD_CPU_AVX2 = 2 };
static inline int simd_cpu(void) {
  static int answer;
  int known = __atomic_load_n(&answer, __ATOMIC_RELAXED);
  if (known == 0) {
    known = SIMD_CPU_KNOWN | (cpu_has_avx2() ? SIMD_CPU_AVX2 : 0);
    __atomic_store_n(&answer, known, __ATOMIC_RELAXED);
  }
  return known;
}

// The fastest path this CPU runs.
static inline simd_path simd_best(void) { return (simd_cpu() & SIMD_CPU_AVX2) ? SIMD_AVX2 : SIMD_BASELINE; }

// A requested path if this CPU runs it, else the baseline, so that asking
// for AVX2 on an older CPU can never execute an instruction it lacks.
static inline simd_path simd_usable(simd_path want) {
  return want == SIMD_AVX2 && (simd_cpu() & SIMD_CPU_AVX2) ? SIMD_AVX2 : SIMD_BASELINE;
}
#else
static inline simd_path simd_best(void) { return SIMD_BASELINE; }
static inline simd_path simd_usable(simd_path) { return SIMD_BASELINE; }
#endif

#endif
