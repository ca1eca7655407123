// Helpers shared by the module tests.
#ifndef TESTS_SUPPORT_CHECK_H
#define TESTS_SUPPORT_CHECK_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "loader.h"

namespace testsupport {

inline uint64_t bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Equal to the last bit, so +0 and -0 differ and NaN equals NaN by payload.
inline std::string show(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g (0x%016llx)", v, static_cast<unsigned long long>(bits(v)));
  return buf;
}

inline ::testing::AssertionResult same_bits(const std::vector<double> &expected,
                                            const std::vector<double> &actual) {
  if (expected.size() != actual.size())
    return ::testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
  for (size_t i = 0; i < expected.size(); ++i) {
    bool both_nan = std::isnan(expected[i]) && std::isnan(actual[i]);
    if (!both_nan && bits(expected[i]) != bits(actual[i]))
      return ::testing::AssertionFailure() << "element " << i << ": " << show(actual[i]) << ", expected "
                                           << show(expected[i]);
  }
  return ::testing::AssertionSuccess();
}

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

// How often a call asked op of array a.
inline int count_queries(const mexhost::Result &r, const char *op, const mxArray *a) {
  int n = 0;
  for (const auto &e : r.trace)
    if (e.array == a && std::string(e.op) == op) ++n;
  return n;
}

}  // namespace testsupport

#endif
