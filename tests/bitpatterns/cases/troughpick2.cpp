// P = troughpick2(D, BOUNDS, THRESHOLD).
#include "dip_calls.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) { dip_calls(r, calls, "troughpick2", 0.05, 0.6, literal_troughpick2); }

[[maybe_unused]] const bool registered = add({"troughpick2", 53, make});

}  // namespace
}  // namespace bitcases
