// Every fixed message with which each module can end a call, in one place:
// the fuzz targets accept no other ending, and the 32-bit edge tests take
// their expected messages from here.
#ifndef TESTS_FUZZ_MESSAGES_H
#define TESTS_FUZZ_MESSAGES_H

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fixed {

struct ModuleMessages {
  std::string module;
  std::vector<std::string> messages;
  // The messages preceded by one printed line; every other call prints nothing.
  std::vector<std::string> printing;
  // The refusal of a matrix of 2^31 elements or more.
  std::string too_many_elements;
};

inline const std::vector<ModuleMessages> &all() {
  static const std::vector<ModuleMessages> table = {
      {"lagsquares",
       {"LAGSQUARES takes 4 or 5 input arguments", "LAGSQUARES: X should be doubles",
        "LAGSQUARES: Y should be doubles", "LAGSQUARES: R should be doubles", "LAGSQUARES: LAGS should be doubles",
        "LAGSQUARES: N should double", "LAGSQUARES: N should not be empty",
        "LAGSQUARES: input matrices should have fewer than 2^31 elements",
        "LAGSQUARES: X and Y should be column vectors",
        "LAGSQUARES: result and lag matrices should have same number of columns",
        "LAGSQUARES: lags should be a two row matrix", "LAGSQUARES: one of the input matrices is empty",
        "LAGSQUARES: LAGS should be non-negative", "LAGSQUARES: mr*N is too large",
        "LAGSQUARES: Y data too short", "LAGSQUARES: X data too short"},
       {"LAGSQUARES: Y data too short", "LAGSQUARES: X data too short"},
       "LAGSQUARES: input matrices should have fewer than 2^31 elements"},
  };
  return table;
}

inline const ModuleMessages &of(const std::string &module) {
  for (const ModuleMessages &m : all())
    if (m.module == module) return m;
  throw std::invalid_argument("no message table for " + module);
}

inline bool is_fixed(const ModuleMessages &m, const std::string &message) {
  return std::find(m.messages.begin(), m.messages.end(), message) != m.messages.end();
}

inline bool prints_before(const ModuleMessages &m, const std::string &message) {
  return std::find(m.printing.begin(), m.printing.end(), message) != m.printing.end();
}

}  // namespace fixed

#endif
