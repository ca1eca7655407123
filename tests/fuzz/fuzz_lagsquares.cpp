// lagsquares(X, Y, R, LAGS[, N]): R is rewritten in place, nothing is created.
#include "fuzz_driver.h"
#include "literal.h"

namespace {

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = in.size() == 5 ? fuzzcall::to_int32(r.args[4][0]) : 1;
  literal_lagsquares(r.args[0], r.args[1], r.args[2], r.args[3], n, int32_t(mxGetM(in[2])), int32_t(mxGetN(in[2])));
}

const fuzzcall::Target target = {"lagsquares", 2, fuzzcall::no_outputs, nullptr, nullptr, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
