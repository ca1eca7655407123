// Shared-storage layouts: calls whose arguments are parts of one array A, as
// a host passes A(:), A(2:3), A(:, 2) or reshape(A(...)) without copying A.
// Each layout names A's values, each argument as a view of A (an element
// offset and a shape) or as an array of its own, and the rule its result
// follows:
//
//   - read-only over read-only: a module that writes no argument gives what
//     it gives for copies of its arguments, and A is left as it was;
//   - in place: the module's literal loop run on A itself, so each result
//     sees the writes of the results before it in the loop's order, with
//     two exceptions: every value the gateway reads before the kernel (a
//     count, a width, and lagsquares' lags) is the one it held when the call
//     began, the value the gateway checked.
//
// Each registered module's layouts, and for an in-place module its rule, are
// in its facts file, tests/facts/<name>.cpp; this header holds the
// machinery.  tests/storage_test.cpp runs every layout through the
// module files with the elements of A outside every argument made
// inaccessible under AddressSanitizer and valgrind, and checks layouts.txt,
// which this table writes (with the results the rule gives) for the Octave
// suite (tests/octave/storage.tst): there each view is
// reshape(A(o+1:o+r*c), r, c).
#ifndef TESTS_STORAGE_LAYOUTS_H
#define TESTS_STORAGE_LAYOUTS_H

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../support/registry.h"
#include "loader.h"
#include "mex_registry.h"

namespace layouts {

struct Arg {
  bool view;                  // a part of A, or an array of its own
  size_t offset, rows, cols;  // offset: A's element where a view starts
  std::vector<double> values;  // of an array of its own, column-major
};
inline Arg view(size_t offset, size_t rows, size_t cols) { return {true, offset, rows, cols, {}}; }
inline Arg own(size_t rows, size_t cols, std::vector<double> v) {
  if (v.size() != rows * cols) throw std::invalid_argument("values do not fill the array");
  return {false, 0, rows, cols, std::move(v)};
}

struct Layout {
  std::string module;
  int nargout;
  std::string label;  // one word
  std::string gives;  // what the call gives, in words
  std::vector<double> a;
  std::vector<Arg> args;
};

// What a call leaves: A, every argument of its own, and the created outputs.
struct Shape {
  size_t rows, cols;
  std::vector<double> v;
};
struct Outcome {
  std::vector<double> a;
  std::vector<std::vector<double>> own;  // per argument; empty for views
  std::vector<Shape> outputs;
};

inline std::vector<double> iota(size_t n, double from = 1) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = from + double(i);
  return v;
}

// An in-place module's rule: its literal loop run on the storage the layout
// gives its arguments (at[k]: argument k's first element), with what the
// gateway reads before the kernel taken as it stood when the call began.
using InPlace = void (*)(const Layout &, const std::vector<double *> &at);

// One module's layouts, as its facts file registers them: the module writes
// an argument (the registry's INPLACE) exactly when it brings an in-place
// rule.
struct ModuleLayouts {
  std::function<std::vector<Layout>()> layouts;
  InPlace in_place = nullptr;  // none for a module that writes no argument
  // Listed after that module's layouts rather than among its own module's,
  // where the text has always had them.
  std::string after = "";
};

using Registered = testsupport::Registry<ModuleLayouts>;

inline InPlace in_place_rule(const std::string &module) {
  for (const Registered::Entry &e : Registered::all())
    if (e.module == module && e.facts.in_place) return e.facts.in_place;
  return nullptr;
}

// Every layout: those of the modules that write an argument first, then the
// others, each kind in the registry's order.  A file of a module the registry
// does not hold comes last, for the test to name.
inline const std::vector<Layout> &all() {
  static const std::vector<Layout> table = [] {
    const std::vector<Registered::Entry> &r = Registered::all();
    std::vector<bool> taken(r.size(), false);
    std::vector<Layout> t;
    auto take = [&](size_t i) {
      for (Layout &l : r[i].facts.layouts()) {
        if (l.module != r[i].module)
          throw std::invalid_argument(r[i].module + "'s file gives a layout of " + l.module);
        t.push_back(std::move(l));
      }
      taken[i] = true;
    };
    for (bool writes : {true, false})
      for (const RegisteredModule &m : registered_modules) {
        if (m.creates_matrices == writes) continue;
        for (size_t i = 0; i < r.size(); ++i)
          if (!taken[i] && r[i].facts.after.empty() && r[i].module == m.name) take(i);
        for (size_t i = 0; i < r.size(); ++i)
          if (!taken[i] && r[i].facts.after == m.name) take(i);
      }
    for (size_t i = 0; i < r.size(); ++i)
      if (!taken[i]) take(i);
    return t;
  }();
  return table;
}

// Every argument's storage laid out as the layout says: views into a copy of
// A, arrays of their own as copies; at[k] is argument k's first element.
struct Storage {
  std::vector<double> a;
  std::vector<std::vector<double>> own;
  std::vector<double *> at;
  explicit Storage(const Layout &l) : a(l.a) {
    own.resize(l.args.size());
    for (size_t i = 0; i < l.args.size(); ++i) {
      if (l.args[i].view) continue;
      own[i] = l.args[i].values;
    }
    for (size_t i = 0; i < l.args.size(); ++i)
      at.push_back(l.args[i].view ? a.data() + l.args[i].offset : own[i].data());
  }
};

// The rule: an in-place module's own (see InPlace); a module that creates
// its results called on copies of its arguments.
inline Outcome rule(const Layout &l, const mexhost::Module *module) {
  Storage s(l);
  const std::vector<Arg> &g = l.args;
  Outcome o;
  if (InPlace in_place = in_place_rule(l.module)) {
    in_place(l, s.at);
  } else {
    if (!module) throw std::invalid_argument(l.module + " needs its module file");
    std::vector<mexhost::Array> copies;
    std::vector<const mxArray *> in;
    for (size_t i = 0; i < g.size(); ++i) {
      copies.push_back(mexhost::Array::matrix(g[i].rows, g[i].cols,
                                              std::vector<double>(s.at[i], s.at[i] + g[i].rows * g[i].cols)));
      in.push_back(copies.back().get());
    }
    mexhost::Result r = module->call(l.nargout, in);
    if (r.failed) throw std::runtime_error(l.module + " " + l.label + " refused: " + r.error);
    for (const mexhost::Array &out : r.outputs)
      if (out) o.outputs.push_back({out.rows(), out.cols(), out.values()});
  }
  o.a = s.a;
  o.own = s.own;
  return o;
}

inline std::string hex(const std::vector<double> &v) {
  std::string out;
  char buf[24];
  for (double d : v) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    std::snprintf(buf, sizeof buf, " %016" PRIx64, b);
    out += buf;
  }
  return out;
}

// layouts.txt: every layout with the outcome the rule gives.
inline std::string text(const std::vector<Outcome> &outcomes) {
  std::ostringstream os;
  os << "# lagprims shared-storage layouts: calls whose arguments are parts of one\n"
        "# array A, each with the outcome its rule gives; every double as the 16\n"
        "# hexadecimal digits of its IEEE-754 bits (hex2num reads them; NaN matches\n"
        "# any NaN).  Written by tests/storage/layouts.h (storage_test checks it is\n"
        "# current; the layouts_table target writes it anew); do not edit.\n"
        "#   layout MODULE NARGOUT LABEL   one call\n"
        "#   gives TEXT                    what it gives, in words\n"
        "#   a COUNT BITS...               A, a column\n"
        "#   view OFFSET ROWS COLS         an argument: reshape(A(OFFSET+1:OFFSET+ROWS*COLS), ROWS, COLS)\n"
        "#   own ROWS COLS BITS...         an argument of its own\n"
        "#   after COUNT BITS...           A after the call\n"
        "#   arg K ROWS COLS BITS...       argument K, one of its own, after the call\n"
        "#   out ROWS COLS BITS...         each created output\n";
  const std::vector<Layout> &t = all();
  for (size_t i = 0; i < t.size(); ++i) {
    const Layout &l = t[i];
    os << "layout " << l.module << " " << l.nargout << " " << l.label << "\n";
    os << "gives " << l.gives << "\n";
    os << "a " << l.a.size() << hex(l.a) << "\n";
    for (const Arg &g : l.args) {
      if (g.view)
        os << "view " << g.offset << " " << g.rows << " " << g.cols << "\n";
      else
        os << "own " << g.rows << " " << g.cols << hex(g.values) << "\n";
    }
    const Outcome &o = outcomes[i];
    os << "after " << o.a.size() << hex(o.a) << "\n";
    for (size_t k = 0; k < l.args.size(); ++k)
      if (!l.args[k].view) os << "arg " << k + 1 << " " << l.args[k].rows << " " << l.args[k].cols << hex(o.own[k]) << "\n";
    for (const Shape &s : o.outputs) os << "out " << s.rows << " " << s.cols << hex(s.v) << "\n";
  }
  return os.str();
}

}  // namespace layouts

#endif
