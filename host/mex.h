/* Service interface of the stand-in host (libmex) and the entry points a
 * module exports.  Written for this project. */
#ifndef MEXHOST_MEX_H
#define MEXHOST_MEX_H

#include "matrix.h"

#if defined(_WIN32)
#if defined(MEXHOST_BUILDING_MEX)
#define MEX_API __declspec(dllexport)
#else
#define MEX_API __declspec(dllimport)
#endif
#define MEX_ENTRY __declspec(dllexport)
#else
#define MEX_API __attribute__((visibility("default")))
#define MEX_ENTRY __attribute__((visibility("default")))
#endif

#if defined(__cplusplus)
#define MEXHOST_NORETURN [[noreturn]]
#else
#define MEXHOST_NORETURN _Noreturn
#endif

MEXHOST_BEGIN_C

/* Ends the current call with an error; control goes back to the host. */
MEXHOST_NORETURN MEX_API void mexErrMsgTxt(const char *message);
MEX_API int mexPrintf(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/* Defined by every module. */
MEX_ENTRY void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

MEXHOST_END_C

#endif
