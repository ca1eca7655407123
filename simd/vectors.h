// The vector types the kernels' loops are written in, and the helpers that
// move values in and out of them.  GCC and clang vector extensions: the same
// source gives SSE2 or AVX2 on x86-64 and Advanced SIMD on 64-bit Arm, and
// each lane's operation is the scalar one, rounded once.
#ifndef SIMD_VECTORS_H
#define SIMD_VECTORS_H

typedef double v2d __attribute__((vector_size(16)));
typedef double v4d __attribute__((vector_size(32)));

// Helpers of the kernels' templates, inlined into each path's function so
// that they take that path's instruction set.
#define ALWAYS_INLINE static inline __attribute__((always_inline))

// A kernel's templated bodies and the helpers they inline take and return
// whole vectors by value.  A 4-lane one travels in memory without AVX and in
// a register with it, which the compilers warn of (-Wpsabi) for code not
// itself compiled for AVX, as these templates are; but they are only ever
// inlined into one path's own function, never called across paths.  So a
// kernel's source puts its templates between SIMD_BODIES_BEGIN and
// SIMD_BODIES_END, and the warning stays on elsewhere, where a v4d passed
// between the AVX2 and the baseline code would be a real mismatch.  clang
// warns at each call, so its warning is off in the bodies only.  GCC warns
// of a function returning a v4d when it finally compiles it, at the end of
// the file, so a pop there would bring the warning back for the bodies: for
// GCC the warning stays off from SIMD_BODIES_BEGIN to the end of the file,
// and the clang build (warnings as errors) is the one that catches a
// crossing there.
#define SIMD_PSABI_OFF _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wpsabi\"")
#define SIMD_PSABI_RESTORE _Pragma("GCC diagnostic pop")
#define SIMD_BODIES_BEGIN SIMD_PSABI_OFF
#if defined(__clang__)
#define SIMD_BODIES_END SIMD_PSABI_RESTORE
#else
#define SIMD_BODIES_END
#endif

// The helpers here are bodies too; GCC also warns at their definitions.
SIMD_PSABI_OFF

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

SIMD_PSABI_RESTORE

#endif
