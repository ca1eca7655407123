// meanscale(X): X is rewritten in place, nothing is created.
#include "fuzz_driver.h"
#include "literal.h"

namespace {

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  literal_meanscale(r.args[0], int32_t(mxGetM(in[0])), int32_t(mxGetN(in[0])));
}

const fuzzcall::Target target = {"meanscale", 0, fuzzcall::no_outputs, nullptr, nullptr, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
