// A module's gateway contract as data: a valid call, the refusals in gateway
// order with their messages, the argument each real-double test guards, the
// output counts it takes.  tests/contract_test.cpp runs every module's rows
// through its module file.
//
// Each module's rows are in its facts file, tests/facts/<module>.cpp, which
// registers them with the module's other facts (tests/facts/facts.h).  Which
// argument a module writes in place is the registry's (add_mex_module's
// INPLACE).
#ifndef TESTS_CONTRACT_CONTRACT_H
#define TESTS_CONTRACT_CONTRACT_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/bad_kinds.h"
#include "../support/registry.h"
#include "loader.h"
#include "modules.h"

namespace contract {

using mexhost::Array;
using Args = std::vector<Array>;
using MakeArgs = std::function<Args()>;

// One refused call.  Whatever the message, the call changes no byte of any
// argument, takes no scratch and leaves no array or block behind; it creates
// nothing unless its message comes after the outputs are created, and it
// prints nothing unless its message follows a printed line.
struct Refusal {
  std::string what;
  int nlhs;
  MakeArgs args;
  std::string message;
  std::string printed = "";  // the line printed before the message
};

// The real-double test on one argument: each kind that is not a real full
// double matrix, put in the valid call at `at` in each of `shapes`, ends the
// call with `message`.
struct ClassTest {
  size_t at;
  std::string message;
  std::vector<std::pair<size_t, size_t>> shapes = {{2, 2}};
};

struct Contract {
  std::string module;
  MakeArgs base;  // a valid call
  int nlhs;       // the outputs it requests
  // Results stored at most: 0 for the modules that write into an argument,
  // which create nothing (and so on macOS declare array API 0).
  int outputs;
  int inplace = -1;  // the argument written in place, -1 for the modules that create their results; from the registry
  // Output counts from 0 to 3 that the gateway refuses, with the message;
  // none for the modules that never look at the output count.
  std::vector<int> refused_nlhs;
  std::string output_count_message;
  std::vector<ClassTest> class_tests;
  std::vector<Refusal> refusals;  // in gateway order
};

using Rows = testsupport::Registry<Contract (*)()>;

// Every module's rows, with its name and in-place argument from the registry.
inline const std::vector<Contract> &all() {
  static const std::vector<Contract> contracts = [] {
    std::vector<Contract> v;
    for (const Rows::Entry &e : Rows::all()) {
      v.push_back(e.facts());
      v.back().module = e.module;
      if (const RegisteredModule *m = testsupport::registered(e.module)) v.back().inplace = m->inplace;
    }
    return v;
  }();
  return contracts;
}

// Building blocks for the rows.
template <class... A>
Args of(A... a) {
  Args v;
  (v.push_back(std::move(a)), ...);
  return v;
}
// v with argument `at` replaced (appended, with zeros between, past the end).
inline Args with(Args v, size_t at, Array a) {
  while (v.size() <= at) v.push_back(Array::scalar(0));
  v[at] = std::move(a);
  return v;
}
inline Args without_last(Args v) {
  v.pop_back();
  return v;
}
inline Args plus(Args v, Array a) {
  v.push_back(std::move(a));
  return v;
}
inline Array num(double v) { return Array::scalar(v); }
inline Array huge(size_t m, size_t n) { return Array::virtual_size(mxDOUBLE_CLASS, m, n); }
inline Array bad(const char *kind, size_t m = 2, size_t n = 2) { return testsupport::make_bad(kind, m, n); }

constexpr size_t p30 = size_t(1) << 30, p31 = size_t(1) << 31, p32 = size_t(1) << 32;

}  // namespace contract

#endif
