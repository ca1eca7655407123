// The arguments a real-double test must refuse.  Without the test framework,
// so that the fuzz targets, which link none, can build the same calls.
#ifndef TESTS_SUPPORT_BAD_KINDS_H
#define TESTS_SUPPORT_BAD_KINDS_H

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "loader.h"

namespace testsupport {

// Every class, complexity and sparsity a user can pass that is not a real
// full double matrix, each as a 2 x 2 array.
struct BadKind {
  const char *name;
  mxClassID cls;
  bool complex_;
  bool sparse;
};
inline const std::vector<BadKind> &bad_kinds() {
  static const std::vector<BadKind> kinds = {
      {"single", mxSINGLE_CLASS, false, false}, {"int8", mxINT8_CLASS, false, false},
      {"uint8", mxUINT8_CLASS, false, false},   {"int16", mxINT16_CLASS, false, false},
      {"uint16", mxUINT16_CLASS, false, false}, {"int32", mxINT32_CLASS, false, false},
      {"uint32", mxUINT32_CLASS, false, false}, {"int64", mxINT64_CLASS, false, false},
      {"uint64", mxUINT64_CLASS, false, false}, {"logical", mxLOGICAL_CLASS, false, false},
      {"char", mxCHAR_CLASS, false, false},     {"complex", mxDOUBLE_CLASS, true, false},
      {"sparse", mxDOUBLE_CLASS, false, true},  {"complex sparse", mxDOUBLE_CLASS, true, true},
      {"complex single", mxSINGLE_CLASS, true, false},
  };
  return kinds;
}
inline mexhost::Array make_bad(const BadKind &k, size_t m = 2, size_t n = 2) {
  return mexhost::Array::of_class(k.cls, m, n, k.complex_, k.sparse, 1);
}
// One of them by name, e.g. "int32" or "complex sparse".
inline const BadKind &bad_kind(const std::string &name) {
  for (const BadKind &k : bad_kinds())
    if (name == k.name) return k;
  throw std::invalid_argument("no bad kind named " + name);
}
inline mexhost::Array make_bad(const std::string &name, size_t m = 2, size_t n = 2) {
  return make_bad(bad_kind(name), m, n);
}

}  // namespace testsupport

#endif
