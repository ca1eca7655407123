// A module's worked examples as data, written once in its facts file
// (tests/facts/<name>.cpp): each call's arguments and the results it gives,
// to the bit.  They run through the kernel (the module's own test,
// tests/<name>_test.cpp, with worked::of), through the module file
// (tests/worked_test.cpp) and in Octave (tests/octave/<name>.tst with
// check_worked, from tests/worked/worked.txt, which this table writes and
// worked_test checks is current; the worked_table target writes it anew),
// and they seed the module's fuzz target.
#ifndef TESTS_WORKED_WORKED_H
#define TESTS_WORKED_WORKED_H

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "../support/registry.h"
#include "mex_registry.h"

namespace worked {

struct Matrix {
  size_t rows, cols;
  std::vector<double> v;  // column-major
};
inline Matrix column(std::vector<double> v) { return {v.size(), 1, std::move(v)}; }
inline Matrix matrix(size_t rows, size_t cols, std::vector<double> v) { return {rows, cols, std::move(v)}; }

struct Call {
  std::string what;  // one line: what the call shows
  int nargout;
  std::vector<Matrix> args;
  // The created outputs, or for an in-place module the argument it writes,
  // as the call leaves it.
  std::vector<Matrix> results;
};

using Registered = testsupport::Registry<std::vector<Call> (*)()>;

// One module's calls; none for a module whose facts give no table.
inline std::vector<Call> of(const std::string &module) {
  const auto *calls = Registered::find(module);
  return calls ? (*calls)() : std::vector<Call>{};
}

inline std::string hex(const Matrix &m) {
  std::string out = " " + std::to_string(m.rows) + " " + std::to_string(m.cols);
  char buf[24];
  for (double d : m.v) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    std::snprintf(buf, sizeof buf, " %016" PRIx64, b);
    out += buf;
  }
  return out;
}

// worked.txt: every registered module's calls, in the registry's order.
inline std::string text() {
  std::ostringstream os;
  os << "# lagprims worked examples, each module's from its facts file\n"
        "# (tests/facts/<name>.cpp); every double as the 16 hexadecimal digits of\n"
        "# its IEEE-754 bits (hex2num reads them; NaN matches any NaN).  Written by\n"
        "# tests/worked/worked.h (worked_test checks it is current; the\n"
        "# worked_table target writes it anew); do not edit.\n"
        "#   call MODULE NARGOUT INPLACE WHAT   one call; INPLACE: the argument\n"
        "#                                      written (from 1), 0 if none\n"
        "#   arg ROWS COLS BITS...              each argument\n"
        "#   result ROWS COLS BITS...           each created output, or the\n"
        "#                                      written argument after the call\n";
  for (const RegisteredModule &m : registered_modules)
    for (const Call &c : of(m.name)) {
      os << "call " << m.name << " " << c.nargout << " " << m.inplace + 1 << " " << c.what << "\n";
      for (const Matrix &a : c.args) os << "arg" << hex(a) << "\n";
      for (const Matrix &r : c.results) os << "result" << hex(r) << "\n";
    }
  return os.str();
}

}  // namespace worked

#endif
