// Calls of the modules in the byte form of call_format.h: each module's
// worked examples and a few refusals, written in tests/contract/<module>.cpp
// and registered with add().  They seed the fuzz corpus and drive the
// reentrancy test.
#ifndef TESTS_FUZZ_EXAMPLES_H
#define TESTS_FUZZ_EXAMPLES_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "call_format.h"
#include "mex_registry.h"

namespace fuzzcall {

struct Example {
  std::string module;
  std::vector<uint8_t> bytes;
};

// Where one module's examples go.
struct Seeds {
  std::string module;
  std::vector<Example> &out;
  void add(const Encoder &e) { out.push_back({module, e.bytes()}); }
};

inline Encoder column(int nrhs, int nlhs, const std::vector<double> &v) {
  Encoder e(nrhs, nlhs);
  e.matrix(v.size(), 1, v);
  return e;
}

struct ModuleExamples {
  const char *module;
  void (*add)(Seeds &);
};

inline std::vector<ModuleExamples> &registered_examples() {
  static std::vector<ModuleExamples> list;
  return list;
}

// Called once per module's facts file, from a static initializer.
inline bool add(const char *module, void (*examples)(Seeds &)) {
  registered_examples().push_back({module, examples});
  return true;
}

// The modules whose seeds the corpus has held from the start, in the order
// they were numbered then, so that a seed keeps its file name; the others
// follow in the registry's order.
constexpr const char *numbered_first[] = {"lagsquares",  "meanscale", "slidetotal", "boxblur",  "troughpick",
                                          "troughpick2", "lowspot",   "vertexfit",  "fracpick"};

// Every registered module's examples, one module after the other.
inline std::vector<Example> examples() {
  std::vector<std::string> order(std::begin(numbered_first), std::end(numbered_first));
  for (const RegisteredModule &m : registered_modules)
    if (std::find(order.begin(), order.end(), m.name) == order.end()) order.push_back(m.name);
  std::vector<Example> out;
  for (const std::string &name : order)
    for (const ModuleExamples &m : registered_examples())
      if (name == m.module) {
        Seeds s{name, out};
        m.add(s);
      }
  return out;
}

}  // namespace fuzzcall

#endif
