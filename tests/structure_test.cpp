// What each Linux module file exports, imports and needs, read from the
// built file with binutils' readelf (for the aarch64 build too: the test
// runs under qemu-aarch64 and the tools it starts run natively).
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "binary_tools.h"
#include "loader.h"
#include "mex_registry.h"
#include "modules.h"

namespace {

const std::set<std::string> common = {"mxIsNumeric", "mxIsComplex", "mxIsSparse", "mxIsDouble",
                                      "mxGetM",      "mxGetN",      "mxGetPr",    "mexErrMsgTxt"};

// Host operations a module uses beyond the common ones and matrix creation
// (which the registry's CREATES_MATRICES flag states); a module not named
// here uses no others.  Keyed by module, checked against the registry.
const std::map<std::string, std::set<std::string>> further_host_imports = {
    {"lagsquares", {"mexPrintf", "mxCalloc"}},
    {"boxblur", {"mxCalloc"}},
    {"troughpick", {"mexPrintf"}},
    {"troughpick2", {"mexPrintf"}},
};

// Every registered module has a Linux file.
std::vector<RegisteredModule> linux_modules() {
  return std::vector<RegisteredModule>(std::begin(registered_modules), std::end(registered_modules));
}

TEST(Registry, FurtherImportsNameRegisteredModules) {
  std::set<std::string> registered;
  for (const RegisteredModule &m : registered_modules) registered.insert(m.name);
  for (const auto &entry : further_host_imports) EXPECT_TRUE(registered.count(entry.first)) << entry.first;
}

using testsupport::run_command;

struct Symbol {
  std::string name;  // with its version, as readelf prints it
  bool defined;
};

std::vector<Symbol> dynamic_symbols(const std::string &path) {
  std::vector<Symbol> out;
  std::istringstream in(run_command("readelf --dyn-syms -W '" + path + "'"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string num, value, size, type, bind, vis, ndx, name;
    if (!(f >> num >> value >> size >> type >> bind >> vis >> ndx) || num.back() != ':' || num == "Num:") continue;
    f >> name;
    if (name.empty()) continue;  // the null entry
    out.push_back({name, ndx != "UND"});
  }
  return out;
}

std::set<std::string> needed(const std::string &path) {
  std::set<std::string> out;
  std::istringstream in(run_command("readelf -d -W '" + path + "'"));
  std::string line;
  while (std::getline(in, line)) {
    auto open = line.find("(NEEDED)");
    if (open == std::string::npos) continue;
    auto l = line.find('['), r = line.find(']');
    out.insert(line.substr(l + 1, r - l - 1));
  }
  return out;
}

class Structure : public ::testing::TestWithParam<RegisteredModule> {};

// The files of the build this test belongs to: x86-64, or 64-bit Arm for
// the aarch64 cross build, whose files have the same form otherwise.
#if defined(__aarch64__)
const char *const machine = "AArch64";
const char *const objdump = "aarch64-linux-gnu-objdump";
#else
const char *const machine = "Advanced Micro Devices X86-64";
const char *const objdump = "objdump";
#endif

TEST_P(Structure, Elf64SharedObjectOfThisArchitecture) {
  std::string header = run_command("readelf -h -W '" + mexhost::module_path(GetParam().name) + "'");
  EXPECT_NE(std::string::npos, header.find("ELF64"));
  EXPECT_NE(std::string::npos, header.find("DYN (Shared object file)"));
  EXPECT_NE(std::string::npos, header.find(machine)) << header;
}

TEST_P(Structure, ExportsTheTwoEntriesUnderVersionMexOnly) {
  std::set<std::string> defined;
  for (const Symbol &s : dynamic_symbols(mexhost::module_path(GetParam().name)))
    if (s.defined) defined.insert(s.name);
  EXPECT_EQ((std::set<std::string>{"mexFunction@@MEX", "mexfilerequiredapiversion@@MEX"}), defined);
}

TEST_P(Structure, ImportsOnlyTheHostOperationsItUses) {
  const RegisteredModule &shape = GetParam();
  std::set<std::string> host, other;
  for (const Symbol &s : dynamic_symbols(mexhost::module_path(shape.name))) {
    if (s.defined) continue;
    if (s.name.rfind("mx", 0) == 0 || s.name.rfind("mex", 0) == 0)
      host.insert(s.name);
    else
      other.insert(s.name.substr(0, s.name.find('@')));
  }
  std::set<std::string> expected = common;
  if (shape.creates_matrices) expected.insert("mxCreateDoubleMatrix_700");
  auto further = further_host_imports.find(shape.name);
  if (further != further_host_imports.end()) expected.insert(further->second.begin(), further->second.end());
  EXPECT_EQ(expected, host);
  // From the C and math libraries only what loops and rounding may need.
  const std::set<std::string> allowed = {"memcpy", "memmove", "memset", "floor", "ceil"};
  for (const std::string &s : other) EXPECT_TRUE(allowed.count(s)) << "unexpected import " << s;
}

TEST_P(Structure, NeedsTheHostLibrariesAndNoCxxRuntime) {
  const RegisteredModule &shape = GetParam();
  std::set<std::string> got = needed(mexhost::module_path(shape.name));
  EXPECT_TRUE(got.count("libmx.so"));
  EXPECT_TRUE(got.count("libmex.so"));
  EXPECT_EQ(shape.libm, got.count("libm.so.6") == 1);
  for (const std::string &lib : got)
    EXPECT_TRUE(lib == "libmx.so" || lib == "libmex.so" || lib == "libc.so.6" || lib == "libm.so.6")
        << "needs " << lib;
}

// Read from the file's own code: the two constants the entry stores.
TEST_P(Structure, StoresTheLinuxApiValues) {
  std::string code = run_command(std::string(objdump) + " -d --disassemble=mexfilerequiredapiversion '" +
                                 mexhost::module_path(GetParam().name) + "'");
#if defined(__aarch64__)
  EXPECT_EQ((std::vector<uint64_t>{0x0002016B, 0x07000000}), testsupport::arm64_stored_values(code)) << code;
#else
  EXPECT_EQ((std::vector<uint64_t>{0x0002016B, 0x07000000}), testsupport::stored_immediates(code));
#endif
}

INSTANTIATE_TEST_SUITE_P(Modules, Structure, ::testing::ValuesIn(linux_modules()),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
