/* Link-time stand-in for the host's libmx.dylib on macOS.  Nothing built here
 * runs on macOS: this library only gives the module bundles a Mach-O dylib
 * with the install name @rpath/libmx.dylib and every array operation, so the
 * linker binds each one to libmx.  In MATLAB the host's own library is found
 * through the bundle's run-path instead.  Each body traps. */
#include "matrix.h"

mxArray *mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag) {
  (void)m, (void)n, (void)flag;
  __builtin_trap();
}
mxArray *mxCreateDoubleMatrix_730(size_t m, size_t n, mxComplexity flag) {
  (void)m, (void)n, (void)flag;
  __builtin_trap();
}

#define STANDIN(type, name, params) \
  type name params { __builtin_trap(); }

STANDIN(bool, mxIsNumeric, (const mxArray *a))
STANDIN(bool, mxIsComplex, (const mxArray *a))
STANDIN(bool, mxIsSparse, (const mxArray *a))
STANDIN(bool, mxIsDouble, (const mxArray *a))
STANDIN(mxClassID, mxGetClassID, (const mxArray *a))
STANDIN(size_t, mxGetM, (const mxArray *a))
STANDIN(size_t, mxGetN, (const mxArray *a))
STANDIN(size_t, mxGetNumberOfElements, (const mxArray *a))
STANDIN(size_t, mxGetElementSize, (const mxArray *a))
STANDIN(double *, mxGetPr, (const mxArray *a))
STANDIN(double *, mxGetPi, (const mxArray *a))
STANDIN(void *, mxGetData, (const mxArray *a))
STANDIN(void *, mxCalloc, (size_t n, size_t size))
STANDIN(void, mxFree, (void *p))
STANDIN(void, mxDestroyArray, (mxArray *a))
