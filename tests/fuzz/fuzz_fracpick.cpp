// fracpick(X, IDX): IDX is rewritten in place, nothing is created.
#include "fuzz_driver.h"
#include "literal.h"

namespace {

// An X or IDX of rows but no columns holds no elements.  With X and IDX one
// array the reference runs on one copy too, so each position reads the
// samples that the positions before it rewrote, as in the module.
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  literal_fracpick(r.args[0], int32_t(mxGetM(in[0]) * mxGetN(in[0])), r.args[1], int32_t(mxGetM(in[1]) * mxGetN(in[1])));
}

const fuzzcall::Target target = {"fracpick", 1, fuzzcall::no_outputs, nullptr, nullptr, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
