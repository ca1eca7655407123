// lagsquares(X, Y, R, LAGS[, N]): R is rewritten in place, nothing is created.
#include "fuzz_driver.h"

namespace {

std::vector<fuzzcall::Output> no_outputs(int, const std::vector<const mxArray *> &) { return {}; }

const fuzzcall::Target target = {"lagsquares", 2, no_outputs, nullptr, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
