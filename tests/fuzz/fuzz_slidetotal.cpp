// slidetotal(X, N): X is rewritten in place, nothing is created.
#include "fuzz_driver.h"
#include "literal.h"

namespace {

// N is read before X is rewritten, wherever it lies.
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const double n = r.args[1][0];
  literal_slidetotal(r.args[0], int32_t(mxGetM(in[0])), int32_t(mxGetN(in[0])), n);
}

const fuzzcall::Target target = {"slidetotal", 0, fuzzcall::no_outputs, nullptr, nullptr, 0, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
