// Calls of the modules in the byte form of call_format.h: each module's
// worked examples and a few refusals, written in each module's facts file,
// tests/facts/<module>.cpp.  They seed the fuzz corpus and drive the
// reentrancy test.
#ifndef TESTS_FUZZ_EXAMPLES_H
#define TESTS_FUZZ_EXAMPLES_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/registry.h"
#include "../worked/worked.h"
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

using Registered = testsupport::Registry<void (*)(Seeds &)>;

// Every registered module's examples, one module after the other in the
// registry's order: its worked calls (worked.h) first, then the examples
// its facts file adds.
inline std::vector<Example> examples() {
  std::vector<Example> out;
  for (const RegisteredModule &m : registered_modules) {
    Seeds s{m.name, out};
    for (const worked::Call &c : worked::of(m.name)) {
      Encoder e(int(c.args.size()), c.nargout);
      for (const worked::Matrix &a : c.args) e.matrix(a.rows, a.cols, a.v);
      s.add(e);
    }
    if (const auto *add = Registered::find(m.name)) (*add)(s);
  }
  return out;
}

}  // namespace fuzzcall

#endif
