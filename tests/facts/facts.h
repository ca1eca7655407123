// What a module's facts file, tests/facts/<name>.cpp, registers: everything
// the tests over all modules know of that module, each kind handed to its
// registry (support/registry.h) under the module's name, given once:
//
//   contract   its gateway contract rows (contract_test; ../contract/contract.h)
//   messages   its fixed messages and what comes before them (../fuzz/messages.h)
//   edge32     its refusals at the 32-bit edge (edge32_test; ../contract/edge32.h)
//   examples   example calls in the fuzz byte form: the fuzz seeds, the
//              reentrancy test, which wants three or more that return
//              (../fuzz/examples.h)
//   bit_calls  its calls of the bit-pattern table, from a generator with its
//              own seed, above every other module's (../bitpatterns/cases.h)
//   layouts    its shared-storage layouts and, for an in-place module, its
//              rule (storage_test, layouts.txt; ../storage/layouts.h)
//   fuzz       its fuzz target (../fuzz/fuzz_driver.h), whose entry the
//              build writes
//   worked     its worked examples, run through the kernel, the module file
//              and Octave, and seeds of its fuzz target (../worked/worked.h)
//
// The build links every registered module's facts file into each program
// that reads them; a registered module without one stops configure.
#ifndef TESTS_FACTS_FACTS_H
#define TESTS_FACTS_FACTS_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../bitpatterns/cases.h"
#include "../contract/contract.h"
#include "../contract/edge32.h"
#include "../fuzz/examples.h"
#include "../fuzz/fuzz_driver.h"
#include "../fuzz/messages.h"
#include "../storage/layouts.h"
#include "../worked/worked.h"

namespace facts {

class Module {
 public:
  explicit Module(const char *name) : name_(name) {}
  Module &contract(contract::Contract (*rows)()) {
    contract::Rows::add(name_, rows);
    return *this;
  }
  Module &messages(fixed::ModuleMessages (*table)()) {
    fixed::Tables::add(name_, table);
    return *this;
  }
  Module &edge32(void (*cases)(edge32::Cases &)) {
    edge32::Registered::add(name_, cases);
    return *this;
  }
  Module &examples(void (*calls)(fuzzcall::Seeds &)) {
    fuzzcall::Registered::add(name_, calls);
    return *this;
  }
  Module &bit_calls(uint64_t seed, void (*calls)(bitcases::Rng &, std::vector<bitcases::Call> &)) {
    bitcases::Registered::add(name_, {seed, calls});
    return *this;
  }
  // `after`: listed after that module's layouts in the table.
  Module &layouts(std::function<std::vector<layouts::Layout>()> table, layouts::InPlace rule = nullptr,
                  std::string after = "") {
    layouts::Registered::add(name_, {std::move(table), rule, std::move(after)});
    return *this;
  }
  Module &fuzz(const fuzzcall::Target &target) {
    fuzzcall::Targets::add(name_, target);
    return *this;
  }
  Module &worked(std::vector<worked::Call> (*calls)()) {
    worked::Registered::add(name_, calls);
    return *this;
  }
  bool done() const { return true; }

 private:
  const char *name_;
};

}  // namespace facts

#endif
