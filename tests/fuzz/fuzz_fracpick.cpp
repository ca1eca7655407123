// fracpick(X, IDX): IDX is rewritten in place, nothing is created.
#include "fuzz_driver.h"
#include "literal.h"

namespace {

// An X or IDX of rows but no columns holds no elements.  With X and IDX one
// array, each path reads samples it has already rewritten at a pace of its
// own, so such a call is not compared.
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  if (in[0] == in[1]) {
    r.compared = false;
    return;
  }
  literal_fracpick(r.args[0], int32_t(mxGetM(in[0]) * mxGetN(in[0])), r.args[1], int32_t(mxGetM(in[1]) * mxGetN(in[1])));
}

const fuzzcall::Target target = {"fracpick", 1, fuzzcall::no_outputs, nullptr, nullptr, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
