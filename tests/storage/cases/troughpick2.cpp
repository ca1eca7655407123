// P = troughpick2(D, B, T) creates P and writes no argument.
#include "dip_layouts.h"

namespace {

constexpr char name[] = "troughpick2";

std::vector<layouts::Layout> shared() { return layouts::dip_layouts(name); }

[[maybe_unused]] const bool registered = layouts::add({name, shared});

}  // namespace
