// P = troughpick2(D, B, T) creates P and writes no argument.
#include "dip_layouts.h"

namespace {

constexpr char name[] = "troughpick2";

[[maybe_unused]] const bool registered = layouts::add({name, layouts::dip_layouts<name>});

}  // namespace
