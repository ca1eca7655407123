// P = troughpick(D, B, T): per column of D, the 0-based row of the bottom of
// the first dip below T within rows B(1) .. B(2)-1.
#include "troughpick.h"

#include "dip_gateway.h"
#include "dip_scan.h"
#include "gateway.h"

void troughpick(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p) {
  for (int32_t c = 0; c < n; ++c) p[c] = (double)dip_walk(d + c * m, lo, hi, t);
}

void troughpick_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], dip_kernel *kernel) {
  dip_gateway(nlhs, plhs, nrhs, prhs, kernel);
}

MEX_MODULE_ENTRY(troughpick_gateway, troughpick);
