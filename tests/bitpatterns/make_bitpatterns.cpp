// Writes the table of expected results as bit patterns: every module called
// as a user calls it, over data rich in NaN, infinities, signed zeros,
// subnormals, ties and every vector-length remainder, with the results the
// literal loops give.  The table is made on x86-64 and committed; every test
// host compares its module files with it, so a compiler that fuses a
// multiply-add or reorders a sum is caught even where the literal loops
// compiled by that same compiler would agree with the kernels.
//
//   make_bitpatterns FILE          writes the table to FILE
//   make_bitpatterns --check FILE  fails unless FILE is what it would write
//
// Each module's calls are in its facts file, tests/facts/<name>.cpp (see
// cases.h); this file only puts them together and writes them.  The cases are drawn
// from a fixed integer generator, so the same program gives the same file
// with any compiler.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cases.h"
#include "mex_registry.h"

namespace {

using bitcases::Call;
using bitcases::Mat;

struct Module {
  std::string name;
  uint64_t seed;
  void (*calls)(bitcases::Rng &r, std::vector<Call> &calls);
};

// The registered modules' calls in the order of their seeds, which does not
// depend on the order in which the files were linked; one cases file for
// each registered module, under its name, and no seed used twice.
std::vector<Call> every_call() {
  std::vector<Module> modules;
  for (const bitcases::Registered::Entry &e : bitcases::Registered::all())
    modules.push_back({e.module, e.facts.seed, e.facts.calls});
  std::sort(modules.begin(), modules.end(), [](const Module &a, const Module &b) { return a.seed < b.seed; });
  std::set<std::string> names, registered;
  for (const RegisteredModule &m : registered_modules) registered.insert(m.name);
  for (size_t i = 0; i < modules.size(); ++i) {
    if (!names.insert(modules[i].name).second)
      throw std::runtime_error(std::string("two sets of calls for ") + modules[i].name);
    if (!registered.count(modules[i].name))
      throw std::runtime_error(std::string("calls for ") + modules[i].name + ", which is not a registered module");
    if (i > 0 && modules[i].seed == modules[i - 1].seed)
      throw std::runtime_error(std::string(modules[i - 1].name) + " and " + modules[i].name + " share a seed");
  }
  for (const std::string &name : registered)
    if (!names.count(name)) throw std::runtime_error("no calls for the registered module " + name);
  std::vector<Call> calls;
  for (const Module &m : modules) {
    bitcases::Rng r{m.seed};
    const size_t first = calls.size();
    m.calls(r, calls);
    for (size_t i = first; i < calls.size(); ++i)
      if (calls[i].module != m.name)
        throw std::runtime_error(std::string("the calls of ") + m.name + " hold a call of " + calls[i].module);
  }
  return calls;
}

void put_values(std::ostringstream &os, const Mat &a) {
  os << ' ' << a.rows << ' ' << a.cols;
  for (double v : a.v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    char hex[24];
    std::snprintf(hex, sizeof hex, " %016" PRIx64, b);
    os << hex;
  }
  os << '\n';
}
std::string table() {
  const std::vector<Call> calls = every_call();

  std::ostringstream os;
  os << "# lagprims bit-pattern table: each module called as a user calls it, with\n"
        "# the results of its literal loop, every double as the 16 hexadecimal\n"
        "# digits of its IEEE-754 bits (hex2num reads them; NaN matches any NaN).\n"
        "# Written by tests/bitpatterns/make_bitpatterns.cpp; do not edit.\n"
        "#   call MODULE NARGOUT LABEL    one call\n"
        "#   in ROWS COLS BITS...         its arguments, in order\n"
        "#   out ROWS COLS BITS...        its created outputs, in order\n"
        "#   arg K ROWS COLS BITS...      argument K after the call (in-place modules)\n";
  for (const Call &c : calls) {
    os << "call " << c.module << ' ' << c.nargout << ' ' << c.label << '\n';
    for (const Mat &a : c.in) {
      os << "in";
      put_values(os, a);
    }
    for (const Mat &a : c.out) {
      if (c.rewritten)
        os << "arg " << c.rewritten;
      else
        os << "out";
      put_values(os, a);
    }
  }
  return os.str();
}

}  // namespace

int main(int argc, char **argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (!check && argc != 2) {
    std::fprintf(stderr, "usage: make_bitpatterns [--check] FILE\n");
    return 2;
  }
  const char *file = argv[argc - 1];
  std::string text;
  try {
    text = table();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "make_bitpatterns: %s\n", e.what());
    return 1;
  }
  if (!check) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return out.good() ? 0 : 1;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream stored;
  stored << in.rdbuf();
  if (stored.str() == text) return 0;
  // Name the first line that differs.
  std::istringstream a(stored.str()), b(text);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = (bool)std::getline(a, la), gb = (bool)std::getline(b, lb);
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      if (!ga) la = "(end of file)";
      if (!gb) lb = "(end of file)";
      size_t col = 0;
      while (col < la.size() && col < lb.size() && la[col] == lb[col]) ++col;
      const size_t from = col > 40 ? col - 40 : 0;
      std::fprintf(stderr,
                   "%s differs from the literal loops' results at line %d, column %zu:\n"
                   "  stored: ...%.80s\n  made:   ...%.80s\n"
                   "Write it anew (docs/building.md: the bit-pattern table) only if the change of results is meant.\n",
                   file, line, col + 1, la.c_str() + std::min(from, la.size()), lb.c_str() + std::min(from, lb.size()));
      break;
    }
  }
  return 1;
}
