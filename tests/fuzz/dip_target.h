// The fuzz target of troughpick and troughpick2, which take the same
// arguments and give the same kind of result: P is 1 x N, each element a
// row of the range lo ... hi - 1 of D, or lo when the range is empty.  Both
// are compared with the dip search stated from what it finds (dip_model.h),
// not with a copy of the walk the kernels take.
#ifndef TESTS_FUZZ_DIP_TARGET_H
#define TESTS_FUZZ_DIP_TARGET_H

#include <cmath>

#include "dip_model.h"
#include "fuzz_driver.h"

namespace dip_target {

typedef void dip_loop(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p);

inline std::vector<fuzzcall::Output> outputs(int, const std::vector<const mxArray *> &in) {
  return {fuzzcall::matrix(1, mxGetN(in[0]))};
}

inline bool sound(const std::vector<const mxArray *> &in, mxArray *const *out, int) {
  const double *b = mxGetPr(in[1]);
  const int32_t lo = fuzzcall::to_int32(b[0]), hi = fuzzcall::to_int32(b[1]);
  const double *p = mxGetPr(out[0]);
  for (size_t c = 0; c < mxGetN(out[0]); ++c) {
    if (lo >= hi ? p[c] != lo : !(p[c] >= lo && p[c] < hi && p[c] == std::floor(p[c]))) return false;
  }
  return true;
}

template <dip_loop *Model>
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = int32_t(mxGetN(in[0]));
  r.outputs.assign(1, std::vector<double>(size_t(n)));
  const int32_t lo = fuzzcall::to_int32(r.args[1][0]), hi = fuzzcall::to_int32(r.args[1][1]);
  Model(r.args[0], int32_t(mxGetM(in[0])), n, lo, hi, r.args[2][0], r.outputs[0].data());
}

}  // namespace dip_target

#endif
