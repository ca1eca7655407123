// [V, S] = vertexfit(X): V and S are M x N, S stored only when two outputs
// are requested; the first and last rows are X's own with offset +0.
#include <cstring>

#include "fuzz_driver.h"
#include "literal.h"

namespace {

std::vector<fuzzcall::Output> outputs(int nlhs, const std::vector<const mxArray *> &in) {
  const size_t m = mxGetM(in[0]), n = mxGetN(in[0]);
  if (nlhs == 2) return {fuzzcall::matrix(m, n), fuzzcall::matrix(m, n)};
  return {fuzzcall::matrix(m, n)};
}

bool sound(const std::vector<const mxArray *> &in, mxArray *const *out, int nslots) {
  const size_t m = mxGetM(in[0]), n = mxGetN(in[0]);
  const double *x = mxGetPr(in[0]), *v = mxGetPr(out[0]);
  const double *s = nslots == 2 ? mxGetPr(out[1]) : nullptr;
  const double zero = 0.0;
  for (size_t j = 0; j < n; ++j)
    for (size_t i : {size_t(0), m - 1}) {
      if (std::memcmp(&x[j * m + i], &v[j * m + i], sizeof(double)) != 0) return false;
      if (s && std::memcmp(&zero, &s[j * m + i], sizeof(double)) != 0) return false;
    }
  return true;
}

void reference(int nlhs, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t m = int32_t(mxGetM(in[0])), n = int32_t(mxGetN(in[0]));
  r.outputs.assign(2, std::vector<double>(size_t(m) * size_t(n)));
  literal_vertexfit(r.args[0], r.outputs[0].data(), r.outputs[1].data(), m, n);
  if (nlhs < 2) r.outputs.pop_back();
}

const fuzzcall::Target target = {"vertexfit", -1, outputs, nullptr, sound, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
