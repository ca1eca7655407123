// Run-time choice of the instruction set a kernel uses, and the vector types
// its loops are written in.  Every path performs the same IEEE operations on
// the same operands in the same order, so the choice changes speed only.
//
// A kernel is written once as an always-inline template over a vector type:
// the baseline instantiation uses 2-lane vectors, which every x86-64 CPU runs
// as SSE2; the AVX2 instantiation sits in a function compiled for AVX2 and
// uses 4-lane vectors.  The module itself is built for the x86-64 baseline.
#ifndef GATEWAY_CPU_H
#define GATEWAY_CPU_H

#include <stdint.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

enum simd_path { SIMD_BASELINE = 0, SIMD_AVX2 = 1 };

// Vector values pass between always-inline helpers that never survive as
// calls of their own, so the warning that 32-byte vectors pass differently
// without AVX concerns no interface of the module.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wpsabi"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

typedef double v2d __attribute__((vector_size(16)));
typedef double v4d __attribute__((vector_size(32)));

// AVX2 needs the CPU's flag and the operating system's promise to save the
// 256-bit registers (OSXSAVE set and XCR0 holding the SSE and AVX states).
// Asked afresh on every call: a module keeps no state.
static inline bool cpu_has_avx2(void) {
#if defined(__x86_64__) || defined(__i386__)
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

// The fastest path this CPU runs.
static inline simd_path simd_best(void) { return cpu_has_avx2() ? SIMD_AVX2 : SIMD_BASELINE; }

// A requested path if this CPU runs it, else the baseline, so that asking
// for AVX2 on an older CPU can never execute an instruction it lacks.
static inline simd_path simd_usable(simd_path want) {
  return want == SIMD_AVX2 && cpu_has_avx2() ? SIMD_AVX2 : SIMD_BASELINE;
}

// Helpers of the kernels' templates, inlined into each path's function so
// that they take that path's instruction set.
#define ALWAYS_INLINE static inline __attribute__((always_inline))

// Every lane v.
template <typename V>
ALWAYS_INLINE V splat(double v) {
  if constexpr (sizeof(V) == 32)
    return V{v, v, v, v};
  else
    return V{v, v};
}

// Unaligned loads and stores of a whole vector (the compiler's own memcpy,
// which needs no C library header and becomes one move).
template <typename V>
static inline __attribute__((always_inline)) V vload(const double *p) {
  V v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
template <typename V>
static inline __attribute__((always_inline)) void vstore(double *p, const V &v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// The least of init and the values x[from .. hi-1] by "<", 4*W values per
// step.  A comparison with NaN is false, so a NaN value is never taken; of
// equal values (+0 and -0 among them) which one is kept is not defined, so
// callers that care look for the first one afterwards.
template <typename V>
ALWAYS_INLINE double least_of(const double *x, int32_t from, int32_t hi, double init) {
  constexpr int32_t W = sizeof(V) / sizeof(double);
  V a0 = splat<V>(init), a1 = a0, a2 = a0, a3 = a0;
  int32_t j = from;
  for (; j + 4 * W <= hi; j += 4 * W) {
    const V b0 = vload<V>(x + j), b1 = vload<V>(x + j + W), b2 = vload<V>(x + j + 2 * W),
            b3 = vload<V>(x + j + 3 * W);
    a0 = b0 < a0 ? b0 : a0;
    a1 = b1 < a1 ? b1 : a1;
    a2 = b2 < a2 ? b2 : a2;
    a3 = b3 < a3 ? b3 : a3;
  }
  a0 = a1 < a0 ? a1 : a0;
  a2 = a3 < a2 ? a3 : a2;
  a0 = a2 < a0 ? a2 : a0;
  double least = a0[0];
  for (int32_t l = 1; l < W; ++l)
    if (a0[l] < least) least = a0[l];
  for (; j < hi; ++j)
    if (x[j] < least) least = x[j];
  return least;
}

// Streaming stores of two lanes, which write memory without first reading
// the lines they fill; p must be 16-byte aligned.  stream_fence orders them
// before anything that follows.
static inline __attribute__((always_inline)) void stream_store(double *p, v2d v) {
#if defined(__clang__)
  __builtin_nontemporal_store(v, (v2d *)p);
#else
  __builtin_ia32_movntpd(p, v);
#endif
}
// Four lanes, for the AVX2 path; p must be 32-byte aligned.
__attribute__((target("avx2"))) static inline __attribute__((always_inline)) void stream_store(double *p, v4d v) {
#if defined(__clang__)
  __builtin_nontemporal_store(v, (v4d *)p);
#else
  __builtin_ia32_movntpd256(p, v);
#endif
}
static inline __attribute__((always_inline)) void stream_fence(void) { __builtin_ia32_sfence(); }

#endif
