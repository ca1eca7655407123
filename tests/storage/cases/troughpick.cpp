// P = troughpick(D, B, T) creates P and writes no argument.
#include <vector>

#include "dip_layouts.h"

namespace {

using namespace layouts;
constexpr char name[] = "troughpick";

std::vector<Layout> shared() { return dip_layouts(name); }

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 1, "D_B_T_one_array", "D = B = A = [0; 1], T = A(1): P = 0", {0, 1},
               {view(0, 2, 1), view(0, 2, 1), view(0, 1, 1)}});
  return t;
}

// Its own layout comes after troughpick2's shared one, where the text has
// always listed it.
[[maybe_unused]] const bool registered =
    add({name, shared}) && add({name, table, nullptr, "troughpick2"});

}  // namespace
