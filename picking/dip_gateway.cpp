// The steps of troughpick's and troughpick2's gateways, in order.
#include "dip_gateway.h"

#include "gateway.h"
#include "troughpick_messages.h"

void dip_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], dip_kernel *kernel) {
  (void)nlhs;
  if (nrhs != 3) mexErrMsgTxt(troughpick_messages::count);
  const mxArray *D = prhs[0], *B = prhs[1], *T = prhs[2];
  if (!is_real_double(D)) mexErrMsgTxt(troughpick_messages::d_class);
  if (!is_real_double(B)) mexErrMsgTxt(troughpick_messages::b_class);
  if (!is_real_double(T)) mexErrMsgTxt(troughpick_messages::t_class);
  // Also keeps the element counts of B and T below from wrapping around.
  if (!fits_int32_elements(D) || !fits_int32_elements(B) || !fits_int32_elements(T))
    mexErrMsgTxt(troughpick_messages::too_many_elements);

  const int32_t m = (int32_t)mxGetM(D), n = (int32_t)mxGetN(D);
  if (mxGetM(B) * mxGetN(B) != 2) mexErrMsgTxt(troughpick_messages::b_size);
  if (mxGetM(T) * mxGetN(T) != 1) mexErrMsgTxt(troughpick_messages::t_size);

  mxArray *P = mxCreateDoubleMatrix(1, n, mxREAL);
  plhs[0] = P;
  const double *d = mxGetPr(D);
  const double *b = mxGetPr(B);
  const double t = mxGetPr(T)[0];
  double *p = mxGetPr(P);
  checkin_matrix(D);
  checkin_matrix(B);
  checkin_matrix(P);

  // lo >= hi passes: every column then gets lo without being read.
  const int32_t lo = to_int32(b[0]), hi = to_int32(b[1]);
  if (hi > m || lo < 0) {
    mexPrintf("%d %d\n", (int)lo, (int)hi);
    mexErrMsgTxt(troughpick_messages::bounds);
  }

  kernel(d, m, n, lo, hi, t, p);
  checkout_matrix(D);
  checkout_matrix(B);
  checkout_matrix(P);
}
