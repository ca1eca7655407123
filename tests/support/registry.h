// The one shape every kind of test fact is collected in.  Each module's
// facts file, tests/facts/<name>.cpp, hands its facts of each kind to the
// registry of that kind from a static initializer (through facts.h); the
// tests over every module read them back here.  The build links every
// registered module's facts file into each program that reads them, so no
// other list of the modules is kept.
#ifndef TESTS_SUPPORT_REGISTRY_H
#define TESTS_SUPPORT_REGISTRY_H

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

template <class Kind>
class Registry {
 public:
  struct Entry {
    std::string module;
    Kind facts;
  };

  // From a static initializer: the order of the entries is the link order,
  // which no reader relies on.
  static bool add(std::string module, Kind facts) {
    entries().push_back({std::move(module), std::move(facts)});
    return true;
  }

  static const std::vector<Entry> &all() { return entries(); }

  // Null for a module that registered no facts of this kind.
  static const Kind *find(const std::string &module) {
    for (const Entry &e : entries())
      if (e.module == module) return &e.facts;
    return nullptr;
  }

  static const Kind &of(const std::string &module, const char *kind) {
    if (const Kind *k = find(module)) return *k;
    throw std::invalid_argument("no " + std::string(kind) + " for " + module);
  }

 private:
  static std::vector<Entry> &entries() {
    static std::vector<Entry> list;
    return list;
  }
};

}  // namespace testsupport

#endif
