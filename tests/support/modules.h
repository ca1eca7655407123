// The modules as the build's registry (registry/mex_registry.h, written from
// the add_mex_module calls) has them: every registered one, and those this
// build makes.
#ifndef TESTS_SUPPORT_MODULES_H
#define TESTS_SUPPORT_MODULES_H

#include <ostream>
#include <string>
#include <vector>

#include "mex_registry.h"

// A registered module as a test parameter prints as its name.
inline void PrintTo(const RegisteredModule &m, std::ostream *os) { *os << m.name; }

namespace testsupport {

// In the registry's order.
inline std::vector<std::string> registered_names() {
  std::vector<std::string> out;
  for (const RegisteredModule &m : registered_modules) out.push_back(m.name);
  return out;
}

inline std::vector<std::string> built_modules() {
  std::vector<std::string> out;
  for (const RegisteredModule &m : registered_modules)
    if (m.built) out.push_back(m.name);
  return out;
}

// Null for a name the registry does not hold.
inline const RegisteredModule *registered(const std::string &name) {
  for (const RegisteredModule &m : registered_modules)
    if (name == m.name) return &m;
  return nullptr;
}

}  // namespace testsupport

#endif
