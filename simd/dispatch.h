// The entries of a kernel with a path per instruction set, made from its one
// body.  The kernel's header declares them with
//
//   SIMD_DECLARE_ENTRIES(NAME, (PARAMS));
//
// which gives
//
//   void NAME(PARAMS)                           the fastest path this CPU runs
//   simd_path NAME_on(simd_path path, PARAMS)   the path asked for, or the
//                                               baseline where the CPU lacks
//                                               it; returns the path it ran
//
// and every path gives the same results, to the bit.  Since the bits cannot
// tell the paths apart, each path's function returns its own tag, taken from
// the vector type its body was instantiated with, and NAME is NAME_on with
// simd_best(), so what NAME runs is what NAME_on reports for that path.  Its
// source writes
//
//   template <typename V> ALWAYS_INLINE void NAME_body(PARAMS) { ... }
//   SIMD_ENTRIES(NAME, (PARAMS), (ARGS));
//
// The body is instantiated once per path, each time in a function of its
// own compiled for that path's instruction set: on x86-64 NAME_baseline on
// 2-lane vectors and NAME_avx2 on 4-lane vectors; elsewhere NAME_baseline
// only.  Those functions keep frames of their own (no caller inherits the
// body's small arrays) and go without a stack protector, whose run-time a
// module file does not link.
#ifndef SIMD_DISPATCH_H
#define SIMD_DISPATCH_H

#include "cpu.h"
#include "vectors.h"

#define SIMD_UNPAREN(...) __VA_ARGS__

#define SIMD_DECLARE_ENTRIES(name, params)        \
  void name params;                               \
  simd_path name##_on(simd_path path, SIMD_UNPAREN params)

// The path a body instantiated on V runs: 4 lanes only in the AVX2 path.
template <typename V>
constexpr simd_path simd_path_of() {
  return sizeof(V) == 32 ? SIMD_AVX2 : SIMD_BASELINE;
}

// One path's function: the body on V, answering with V's path.
#define SIMD_PATH_FUNCTION(name, suffix, V, params, args)                                          \
  __attribute__((noinline, no_stack_protector)) static simd_path name##_##suffix params {          \
    name##_body<V> args;                                                                            \
    return simd_path_of<V>();                                                                       \
  }

#if SIMD_X86
#define SIMD_ENTRIES(name, params, args)                                                           \
  SIMD_PATH_FUNCTION(name, baseline, v2d, params, args)                                            \
  __attribute__((target("avx2"))) SIMD_PATH_FUNCTION(name, avx2, v4d, params, args)                \
  simd_path name##_on(simd_path path, SIMD_UNPAREN params) {                                       \
    return simd_usable(path) == SIMD_AVX2 ? name##_avx2 args : name##_baseline args;               \
  }                                                                                                \
  void name params { (void)name##_on(simd_best(), SIMD_UNPAREN args); }                            \
  static_assert(true, "")
#else
#define SIMD_ENTRIES(name, params, args)                                                           \
  SIMD_PATH_FUNCTION(name, baseline, v2d, params, args)                                            \
  simd_path name##_on(simd_path, SIMD_UNPAREN params) { return name##_baseline args; }             \
  void name params { (void)name##_on(simd_best(), SIMD_UNPAREN args); }                            \
  static_assert(true, "")
#endif

#endif
