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

#include "bad_kinds.h"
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

// How often a call asked op of array a.
inline int count_queries(const mexhost::Result &r, const char *op, const mxArray *a) {
  int n = 0;
  for (const auto &e : r.trace)
    if (e.array == a && std::string(e.op) == op) ++n;
  return n;
}

}  // namespace testsupport

#endif
