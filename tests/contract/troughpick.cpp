// P = troughpick(D, B, T).
#include "dip_search.h"

namespace {

contract::Contract rows() { return contract::dip_search("troughpick"); }

[[maybe_unused]] const bool registered = contract::add(rows);

}  // namespace
