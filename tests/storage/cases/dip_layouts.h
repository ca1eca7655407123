// The layouts troughpick and troughpick2 share, since their gateways take the
// same steps on the same arguments.
#ifndef TESTS_STORAGE_CASES_DIP_LAYOUTS_H
#define TESTS_STORAGE_CASES_DIP_LAYOUTS_H

#include <vector>

#include "../layouts.h"

namespace layouts {

// The module's name comes as an argument, not as a template argument: two
// files' names, each of internal linkage, mangle alike, and GCC 14 let one
// instantiation serve both files.
inline std::vector<Layout> dip_layouts(const char *module) {
  std::vector<Layout> t;
  t.push_back({module, 1, "B_and_T_in_D",
               "D = A as 4x2, B = A(1:2) = [0 4], T = A(3) = 1: P = [0 2], A unchanged",
               {0, 4, 1, 0.5, 5, 3, 0.2, 2},
               {view(0, 4, 2), view(0, 2, 1), view(2, 1, 1)}});
  return t;
}

}  // namespace layouts

#endif
