// P = troughpick2(D, B, T): P is 1 x N, each element a row of the range
// lo ... hi - 1 of D, or lo when the range is empty.
#include <cmath>

#include "fuzz_driver.h"
#include "troughpick2.h"

namespace {

std::vector<fuzzcall::Output> outputs(int, const std::vector<const mxArray *> &in) {
  return {fuzzcall::matrix(1, mxGetN(in[0]))};
}

bool sound(const std::vector<const mxArray *> &in, mxArray *const *out, int) {
  const double *b = mxGetPr(in[1]);
  const int32_t lo = fuzzcall::to_int32(b[0]), hi = fuzzcall::to_int32(b[1]);
  const double *p = mxGetPr(out[0]);
  for (size_t c = 0; c < mxGetN(out[0]); ++c) {
    if (lo >= hi ? p[c] != lo : !(p[c] >= lo && p[c] < hi && p[c] == std::floor(p[c]))) return false;
  }
  return true;
}

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = int32_t(mxGetN(in[0]));
  r.outputs.assign(1, std::vector<double>(size_t(n)));
  const int32_t lo = fuzzcall::to_int32(r.args[1][0]), hi = fuzzcall::to_int32(r.args[1][1]);
  troughpick2(r.args[0], int32_t(mxGetM(in[0])), n, lo, hi, r.args[2][0], r.outputs[0].data());
}

const fuzzcall::Target target = {"troughpick2", -1, outputs, nullptr, sound, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
