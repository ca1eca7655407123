// [V, S] = vertexfit(X) creates its results and writes no argument.
#include <vector>

#include "../layouts.h"

namespace {

using namespace layouts;
constexpr char name[] = "vertexfit";

std::vector<Layout> table() {
  std::vector<Layout> t;
  t.push_back({name, 2, "odd_offset_reshape",
               "X = A(2:9) as 4x2: what a copy gives, the one interior minimum of column 2 refined (S = 1/6)",
               {9, 4, 1, 4, 5, 3, 2, 2.5, 7, 9},
               {view(1, 4, 2)}});
  return t;
}

[[maybe_unused]] const bool registered = add({name, table});

}  // namespace
