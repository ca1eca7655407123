// P = troughpick(D, B, T).
#include "dip_target.h"

namespace {

// The expected outputs, the soundness check and the reference come from dip_target, the last
// instantiated with the model's troughpick.
const fuzzcall::Target target = {"troughpick", -1, dip_target::outputs, nullptr, dip_target::sound, 0,
                                 dip_target::reference<dip_model::troughpick>};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
