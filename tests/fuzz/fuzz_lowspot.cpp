// K = lowspot(X, INTERVAL): K is 1 x N, each element the 1-based index of an
// element of X, either i + 1 itself or one holding a strictly smaller value.
#include <cmath>

#include "fuzz_driver.h"
#include "literal.h"

namespace {

std::vector<fuzzcall::Output> outputs(int, const std::vector<const mxArray *> &in) {
  return {fuzzcall::matrix(1, mxGetN(in[0]))};
}

bool sound(const std::vector<const mxArray *> &in, mxArray *const *out, int) {
  const double *x = mxGetPr(in[0]);
  const double *k = mxGetPr(out[0]);
  const size_t n = mxGetN(out[0]);
  for (size_t i = 0; i < n; ++i) {
    if (!(k[i] >= 1 && k[i] <= double(n) && k[i] == std::floor(k[i]))) return false;
    const size_t j = size_t(k[i]) - 1;
    if (j != i && !(x[j] < x[i])) return false;
  }
  return true;
}

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = int32_t(mxGetN(in[0]));
  r.outputs.assign(1, std::vector<double>(size_t(n)));
  literal_lowspot(r.args[0], r.args[1], r.outputs[0].data(), n);
}

const fuzzcall::Target target = {"lowspot", -1, outputs, nullptr, sound, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
