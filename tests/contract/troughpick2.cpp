// P = troughpick2(D, B, T).
#include "dip_search.h"

namespace {

contract::Contract rows() { return contract::dip_search("troughpick2"); }

[[maybe_unused]] const bool registered = contract::add(rows);

}  // namespace
