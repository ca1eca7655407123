// The gateway shared by troughpick and troughpick2: P = NAME(D, B, T) takes
// the same steps in both, and only the kernel differs.
#ifndef PICKING_DIP_GATEWAY_H
#define PICKING_DIP_GATEWAY_H

#include <stdint.h>

#include "mex.h"

typedef void dip_kernel(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p);

// The whole body of the module's mexFunction, ending in kernel.
void dip_gateway(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[], dip_kernel *kernel);

#endif
