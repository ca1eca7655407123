/* Array interface of the stand-in host: the subset of the array library
 * (libmx) that the modules and the test host use.  Written for this project;
 * module sources that include it compile unchanged against another host's
 * headers of the same names. */
#ifndef MEXHOST_MATRIX_H
#define MEXHOST_MATRIX_H

#include <stddef.h>

#ifdef __cplusplus
#include <cstdint>
#define MEXHOST_EXTERN_C extern "C"
#define MEXHOST_BEGIN_C extern "C" {
#define MEXHOST_END_C }
#else
#include <stdbool.h>
#include <stdint.h>
#define MEXHOST_EXTERN_C
#define MEXHOST_BEGIN_C
#define MEXHOST_END_C
#endif

#if defined(_WIN32)
#if defined(MEXHOST_BUILDING_MX)
#define MX_API __declspec(dllexport)
#else
#define MX_API __declspec(dllimport)
#endif
#else
#define MX_API __attribute__((visibility("default")))
#endif

MEXHOST_BEGIN_C

typedef struct mxArray_tag mxArray;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS,
  mxSTRUCT_CLASS,
  mxLOGICAL_CLASS,
  mxCHAR_CLASS,
  mxVOID_CLASS,
  mxDOUBLE_CLASS,
  mxSINGLE_CLASS,
  mxINT8_CLASS,
  mxUINT8_CLASS,
  mxINT16_CLASS,
  mxUINT16_CLASS,
  mxINT32_CLASS,
  mxUINT32_CLASS,
  mxINT64_CLASS,
  mxUINT64_CLASS,
  mxFUNCTION_CLASS
} mxClassID;

/* The 64-bit-size matrix API (macOS builds) is chosen by defining
 * MEXHOST_API_730; without it sizes passed to the creation entry are 32-bit
 * (Linux and Windows builds).  Module sources call the plain name. */
MX_API mxArray *mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag);
MX_API mxArray *mxCreateDoubleMatrix_730(size_t m, size_t n, mxComplexity flag);
#if defined(MEXHOST_API_730)
typedef size_t mwSize;
typedef size_t mwIndex;
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_730
#else
typedef int mwSize;
typedef int mwIndex;
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_700
#endif

MX_API bool mxIsNumeric(const mxArray *a);
MX_API bool mxIsComplex(const mxArray *a);
MX_API bool mxIsSparse(const mxArray *a);
MX_API bool mxIsDouble(const mxArray *a);
MX_API mxClassID mxGetClassID(const mxArray *a);
MX_API size_t mxGetM(const mxArray *a);
MX_API size_t mxGetN(const mxArray *a);
MX_API size_t mxGetNumberOfElements(const mxArray *a);
MX_API size_t mxGetElementSize(const mxArray *a);
MX_API double *mxGetPr(const mxArray *a);
MX_API double *mxGetPi(const mxArray *a);
MX_API void *mxGetData(const mxArray *a);
MX_API void *mxCalloc(size_t n, size_t size);
MX_API void mxFree(void *p);
MX_API void mxDestroyArray(mxArray *a);

MEXHOST_END_C

#endif
