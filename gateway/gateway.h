// Shared by every module: the real-double test, the check-in and check-out
// hooks, the conversion of doubles and sizes to signed 32-bit integers, and
// the module's entry.
#ifndef GATEWAY_GATEWAY_H
#define GATEWAY_GATEWAY_H

#include <stddef.h>
#include <stdint.h>

#include "mex.h"

// Numeric, not complex, not sparse, of class double; asked in that order and
// stopping at the first answer that fails.
static inline bool is_real_double(const mxArray *a) {
  return mxIsNumeric(a) && !mxIsComplex(a) && !mxIsSparse(a) && mxIsDouble(a);
}

// The check-in and check-out hooks: the host's queries that mark, in its own
// record of the calls a module makes, each array the kernel is about to use
// and each it is done with, around the kernel and after every test of the
// array has passed.  A host that keeps such a record (the stand-in host's
// trace is one) learns from them alone which arrays a call used; they are
// part of every gateway's order, and the tests pin the queries each module
// makes (once per storage, where one array is passed twice).  The answers
// are not needed, and nothing else happens.
static inline void checkin_matrix(const mxArray *a) {
  (void)mxGetPr(a);
  (void)mxGetN(a);
  (void)mxGetM(a);
}

static inline void checkout_matrix(const mxArray *a) { (void)mxGetPr(a); }

// Truncation toward zero.  NaN, the infinities and every value whose
// truncation leaves the signed 32-bit range give INT32_MIN, which fails every
// test for a non-negative count; a plain cast would be undefined there.
static inline int32_t to_int32(double v) {
  if (v > -2147483649.0 && v < 2147483648.0) return (int32_t)v;
  return INT32_MIN;
}

// Sizes are held in 32 bits and offsets formed from them, so an array the
// kernels may index must hold fewer than 2^31 elements (and then each of its
// counts fits as well).
static inline bool fits_int32_elements(const mxArray *a) {
  size_t m = mxGetM(a);
  size_t n = mxGetN(a);
  return m <= (size_t)INT32_MAX && n <= (size_t)INT32_MAX &&
         (n == 0 || m <= (size_t)INT32_MAX / n);
}

// MEX_MODULE_ENTRY(gateway, kernel) defines the module's mexFunction, which
// hands every call to its gateway with its kernel.  A kernel library
// (add_mex_module's <name>_kernel) is compiled with MEX_NO_ENTRY, which makes
// it define nothing: one program then links any number of kernel libraries,
// or brings an entry of its own that passes another kernel to the gateway.
#if defined(MEX_NO_ENTRY)
#define MEX_MODULE_ENTRY(gateway, kernel) static_assert(true, "")
#else
#define MEX_MODULE_ENTRY(gateway, kernel)                                                   \
  extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) { \
    gateway(nlhs, plhs, nrhs, prhs, kernel);                                                \
  }                                                                                         \
  static_assert(true, "")
#endif

#endif
