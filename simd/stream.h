// Streaming stores, which write memory without first reading the lines they
// fill, and the fence that orders them before whatever follows.  They store
// exactly the values given; only the way to memory differs.
#ifndef SIMD_STREAM_H
#define SIMD_STREAM_H

#include "cpu.h"
#include "vectors.h"

// Two lanes; p must be 16-byte aligned.
ALWAYS_INLINE void stream_store(double *p, v2d v) {
#if SIMD_X86 && defined(__clang__)
  __builtin_nontemporal_store(v, (v2d *)p);
#elif SIMD_X86
  __builtin_ia32_movntpd(p, v);
#elif defined(__aarch64__)
  // A non-temporal pair store of the two lanes.
  __asm__ volatile("stnp %d1, %d2, %0" : "=Q"(*(v2d *)p) : "w"(v[0]), "w"(v[1]));
#else
  vstore(p, v);
#endif
}

#if SIMD_X86
// Four lanes, for the AVX2 path; p must be 32-byte aligned.  Usable only in
// code inlined into a function compiled for AVX2, which the compilers check
// where the instruction is finally generated.
ALWAYS_INLINE void stream_store(double *p, const v4d &v) {
#if defined(__clang__)
  __builtin_nontemporal_store(v, (v4d *)p);
#else
  // GCC offers its builtin only inside AVX functions.
  __asm__ volatile("vmovntpd %1, %0" : "=m"(*(v4d *)p) : "x"(v));
#endif
}
#endif

ALWAYS_INLINE void stream_fence(void) {
#if SIMD_X86
  __builtin_ia32_sfence();
#elif defined(__aarch64__)
  __asm__ volatile("dmb ishst" ::: "memory");
#endif
}

#endif
