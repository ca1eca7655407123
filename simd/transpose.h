// A W x W block of doubles, W vectors of W lanes, turned so that lane i of
// vector t becomes lane t of vector i: rows of a small matrix become its
// columns.  Only lanes move; no value changes.
#ifndef SIMD_TRANSPOSE_H
#define SIMD_TRANSPOSE_H

#include <stdint.h>

#include "vectors.h"

// SHUFFLE(a, b, i...) picks lanes of a (0 ...) and b (W ...) in both
// compilers.
#if defined(__clang__)
#define SHUFFLE2(a, b, i, j) __builtin_shufflevector(a, b, i, j)
#define SHUFFLE4(a, b, i, j, k, l) __builtin_shufflevector(a, b, i, j, k, l)
#else
typedef int64_t v2i __attribute__((vector_size(16)));
typedef int64_t v4i __attribute__((vector_size(32)));
#define SHUFFLE2(a, b, i, j) __builtin_shuffle(a, b, v2i{i, j})
#define SHUFFLE4(a, b, i, j, k, l) __builtin_shuffle(a, b, v4i{i, j, k, l})
#endif

// A helper of the bodies, quiet as they are (vectors.h says why).
SIMD_PSABI_OFF

template <typename V, int W>
ALWAYS_INLINE void transpose(V (&m)[W]) {
  if constexpr (W == 2) {
    V a = SHUFFLE2(m[0], m[1], 0, 2);
    V b = SHUFFLE2(m[0], m[1], 1, 3);
    m[0] = a;
    m[1] = b;
  } else {
    V t0 = SHUFFLE4(m[0], m[1], 0, 4, 2, 6);
    V t1 = SHUFFLE4(m[0], m[1], 1, 5, 3, 7);
    V t2 = SHUFFLE4(m[2], m[3], 0, 4, 2, 6);
    V t3 = SHUFFLE4(m[2], m[3], 1, 5, 3, 7);
    m[0] = SHUFFLE4(t0, t2, 0, 1, 4, 5);
    m[1] = SHUFFLE4(t1, t3, 0, 1, 4, 5);
    m[2] = SHUFFLE4(t0, t2, 2, 3, 6, 7);
    m[3] = SHUFFLE4(t1, t3, 2, 3, 6, 7);
  }
}

SIMD_PSABI_RESTORE

#endif
