/* Host-side entry points of the stand-in host: what the test loader, the
 * demo and the fuzz targets use to make arrays and run a module's call.
 * Modules never call these. */
#ifndef MEXHOST_HOSTAPI_H
#define MEXHOST_HOSTAPI_H

#include "matrix.h"

MEXHOST_BEGIN_C

typedef void (*mexhost_entry)(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

/* An array of any class a user can pass.  Complex arrays keep real and
 * imaginary parts apart; a sparse array holds nzmax stored values (at least
 * one), so a module that takes it for a full matrix reads past its storage. */
MX_API mxArray *mexhost_create(mxClassID cls, size_t m, size_t n, bool complex_, bool sparse, size_t nzmax);

/* An array that reports m x n but owns only a small zeroed block: for calls
 * with sizes no machine could hold.  A module must refuse it before it reads
 * or writes the data. */
MX_API mxArray *mexhost_create_virtual(mxClassID cls, size_t m, size_t n);

/* An m x n real double array in the storage of another, from its element
 * offset on, as a host passes A(:), A(2:3), A(:, 2) or reshape(A, ...)
 * without a copy: a module writing into one changes the other.  The elements
 * must lie within base's; null otherwise, or when base is not a real full
 * double array.  Destroying the view leaves the storage to base, which must
 * outlive it.  A view of a view shows the first array's storage. */
MX_API mxArray *mexhost_create_view(const mxArray *base, size_t offset, size_t m, size_t n);
/* The array whose storage a view shows; null for an array of its own. */
MX_API const mxArray *mexhost_view_base(const mxArray *a);

/* Bytes of storage behind mxGetPr / mxGetPi of the array. */
MX_API size_t mexhost_storage_bytes(const mxArray *a);

/* Arrays and mxCalloc blocks currently alive in this process. */
MX_API size_t mexhost_live_arrays(void);
MX_API size_t mexhost_live_blocks(void);

/* The queries a call made, in order: the operation's name and the array
 * asked (null for mxCalloc and creation). */
typedef struct {
  const char *op;
  const mxArray *array;
} mexhost_event;
MX_API size_t mexhost_trace_size(void);
MX_API mexhost_event mexhost_trace_at(size_t i);

/* Bookkeeping of one call on this thread; mexhost_call drives it. */
MX_API void mexhost_begin_call(void);
MX_API void mexhost_end_call(bool failed, mxArray **plhs, int nslots);

MEXHOST_END_C

#if defined(_WIN32)
#if defined(MEXHOST_BUILDING_MEX)
#define MEXHOST_MEX_API __declspec(dllexport)
#else
#define MEXHOST_MEX_API __declspec(dllimport)
#endif
#else
#define MEXHOST_MEX_API __attribute__((visibility("default")))
#endif

MEXHOST_BEGIN_C

/* Runs one call of a module's entry.  plhs has max(nlhs, 1) slots, cleared
 * first.  Returns 0 when the call returned and 1 when it ended in an error;
 * on error every matrix the call created is destroyed and the slots are
 * cleared.  mxCalloc room is reclaimed either way. */
MEXHOST_MEX_API int mexhost_call(mexhost_entry entry, int nlhs, mxArray **plhs, int nrhs, const mxArray **prhs);
/* The error message and the printed text of this thread's last call. */
MEXHOST_MEX_API const char *mexhost_error_message(void);
MEXHOST_MEX_API const char *mexhost_printed(void);

MEXHOST_END_C

#endif
