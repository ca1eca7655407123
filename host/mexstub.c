/* Link-time stand-in for the host's libmex.dylib on macOS (see mxstub.c):
 * the install name @rpath/libmex.dylib and every service operation, each of
 * whose bodies traps. */
#include "mex.h"

void mexErrMsgTxt(const char *message) {
  (void)message;
  __builtin_trap();
}

int mexPrintf(const char *format, ...) {
  (void)format;
  __builtin_trap();
}
