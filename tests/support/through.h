// Worked tables written once and run twice: on the kernel, called
// directly, and on the module file, called through the stand-in host.
#ifndef TESTS_SUPPORT_THROUGH_H
#define TESTS_SUPPORT_THROUGH_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

enum class Through { kernel, module };
inline void PrintTo(Through t, std::ostream *os) { *os << (t == Through::kernel ? "kernel" : "module"); }

// A fixture whose tests run once through each.
class ThroughTest : public ::testing::TestWithParam<Through> {
 protected:
  bool on_kernel() const { return GetParam() == Through::kernel; }
};

#define INSTANTIATE_THROUGH(suite)                                                                  \
  INSTANTIATE_TEST_SUITE_P(Through, suite,                                                          \
                           ::testing::Values(testsupport::Through::kernel, testsupport::Through::module), \
                           [](const auto &p) { return std::string(p.param == testsupport::Through::kernel ? "kernel" : "module"); })

}  // namespace testsupport

#endif
