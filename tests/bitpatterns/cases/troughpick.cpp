// P = troughpick(D, BOUNDS, THRESHOLD).
#include "dip_calls.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) { dip_calls(r, calls, "troughpick", 0.2, 1.2, literal_troughpick); }

[[maybe_unused]] const bool registered = add({"troughpick", 52, make});

}  // namespace
}  // namespace bitcases
