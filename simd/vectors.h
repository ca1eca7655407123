// The vector types the kernels' loops are written in, and the helpers that
// move values in and out of them.  GCC and clang vector extensions: the same
// source gives SSE2 or AVX2 on x86-64 and Advanced SIMD on 64-bit Arm, and
// each lane's operation is the scalar one, rounded once.
#ifndef SIMD_VECTORS_H
#define SIMD_VECTORS_H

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
ALWAYS_INLINE V vload(const double *p) {
  V v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
template <typename V>
ALWAYS_INLINE void vstore(double *p, const V &v) {
  __builtin_memcpy(p, &v, sizeof v);
}

#endif
