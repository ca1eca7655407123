// What each module does around the fixed messages with which it can end a
// call: the fuzz targets accept no other ending, and the contract and 32-bit
// edge tests take their expected messages from here.  Each module's table is
// in its facts file, tests/facts/<module>.cpp; the texts themselves are the
// modules' own, defined beside each gateway.
#ifndef TESTS_FUZZ_MESSAGES_H
#define TESTS_FUZZ_MESSAGES_H

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/registry.h"

namespace fixed {

struct ModuleMessages {
  std::string module;
  std::vector<std::string> messages;
  // The messages preceded by one printed line; every other call prints nothing.
  std::vector<std::string> printing;
  // The refusal of a matrix of 2^31 elements or more (for fracpick, of X;
  // IDX has a message of its own).
  std::string too_many_elements;
  // The messages that come after the outputs are created; before every
  // other one nothing is created or allocated.
  std::vector<std::string> after_creation = {};
};

template <size_t N>
std::vector<std::string> texts(const char *const (&list)[N]) {
  return std::vector<std::string>(list, list + N);
}

using Tables = testsupport::Registry<ModuleMessages (*)()>;

// In the order of registration, which the callers do not rely on.
inline const std::vector<ModuleMessages> &all() {
  static const std::vector<ModuleMessages> tables = [] {
    std::vector<ModuleMessages> v;
    for (const Tables::Entry &e : Tables::all()) {
      v.push_back(e.facts());
      v.back().module = e.module;
    }
    return v;
  }();
  return tables;
}

// By name, which callers hold as a C string: a std::string parameter would
// make a temporary at each call, and GCC 14 and later then warn that the
// reference returned may point into it (-Wdangling-reference).
inline const ModuleMessages &of(const char *module) {
  for (const ModuleMessages &m : all())
    if (m.module == module) return m;
  throw std::invalid_argument(std::string("no message table for ") + module);
}

inline bool is_fixed(const ModuleMessages &m, const std::string &message) {
  return std::find(m.messages.begin(), m.messages.end(), message) != m.messages.end();
}

inline bool comes_after_creation(const ModuleMessages &m, const std::string &message) {
  return std::find(m.after_creation.begin(), m.after_creation.end(), message) != m.after_creation.end();
}

inline bool prints_before(const ModuleMessages &m, const std::string &message) {
  return std::find(m.printing.begin(), m.printing.end(), message) != m.printing.end();
}

}  // namespace fixed

#endif
