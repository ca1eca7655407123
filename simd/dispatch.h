// The entries of a kernel with a path per instruction set, made from its one
// body.  The kernel's header declares them with
//
//   SIMD_DECLARE_ENTRIES(NAME, (PARAMS));
//
// which gives
//
//   void NAME(PARAMS)                      the fastest path this CPU runs
//   void NAME_on(simd_path path, PARAMS)   the path asked for, or the
//                                          baseline where the CPU lacks it
//
// and every path gives the same results, to the bit.  Its source writes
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
  void name##_on(simd_path path, SIMD_UNPAREN params)

#define SIMD_PATH_FUNCTION __attribute__((noinline, no_stack_protector)) static void

#if SIMD_X86
#define SIMD_ENTRIES(name, params, args)                                                  \
  SIMD_PATH_FUNCTION name##_baseline params { name##_body<v2d> args; }                    \
  __attribute__((target("avx2"))) SIMD_PATH_FUNCTION name##_avx2 params {                 \
    name##_body<v4d> args;                                                                \
  }                                                                                       \
  void name##_on(simd_path path, SIMD_UNPAREN params) {                                   \
    if (simd_usable(path) == SIMD_AVX2)                                                   \
      name##_avx2 args;                                                                   \
    else                                                                                  \
      name##_baseline args;                                                               \
  }                                                                                       \
  void name params {                                                                      \
    if (simd_best() == SIMD_AVX2)                                                         \
      name##_avx2 args;                                                                   \
    else                                                                                  \
      name##_baseline args;                                                               \
  }                                                                                       \
  static_assert(true, "")
#else
#define SIMD_ENTRIES(name, params, args)                                                  \
  SIMD_PATH_FUNCTION name##_baseline params { name##_body<v2d> args; }                    \
  void name##_on(simd_path, SIMD_UNPAREN params) { name##_baseline args; }                \
  void name params { name##_baseline args; }                                              \
  static_assert(true, "")
#endif

#endif
