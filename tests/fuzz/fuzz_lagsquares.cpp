// lagsquares(X, Y, R, LAGS[, N]): R is rewritten in place, nothing is created.
#include "fuzz_driver.h"
#include "literal.h"

namespace {

// The literal loop fed the lags and N the gateway checked, as they were
// before any result was written: R may be a part of the same array as LAGS,
// X and Y, and each result sees the results before it in the samples.
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = in.size() == 5 ? fuzzcall::to_int32(r.args[4][0]) : 1;
  const std::vector<double> lags(r.args[3], r.args[3] + 2 * mxGetN(in[3]));
  literal_lagsquares(r.args[0], r.args[1], r.args[2], lags.data(), n, int32_t(mxGetM(in[2])), int32_t(mxGetN(in[2])));
}

// The checked lags are copied into one block of scratch where R shares
// storage with LAGS.
int scratch(const std::vector<const mxArray *> &in) { return fuzzcall::storage_meets(in[2], in[3]) ? 1 : 0; }

const fuzzcall::Target target = {"lagsquares", 2, fuzzcall::no_outputs, nullptr, nullptr, 0, reference, scratch};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
