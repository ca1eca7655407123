// What each Linux module file exports, imports and needs, read from the
// built file with binutils' readelf (for the aarch64 build too: the test
// runs under qemu-aarch64 and the tools it starts run natively).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "binary_tools.h"
#include "loader.h"

namespace {

struct ModuleShape {
  const char *name;
  std::set<std::string> host_imports;  // beyond what every module asks
  bool libm;
};

const std::set<std::string> common = {"mxIsNumeric", "mxIsComplex", "mxIsSparse", "mxIsDouble",
                                      "mxGetM",      "mxGetN",      "mxGetPr",    "mexErrMsgTxt"};

// One row per module file that the build delivers for Linux.
const ModuleShape shapes[] = {
    {"lagsquares", {"mexPrintf"}, false},
    {"meanscale", {}, false},
    {"slidetotal", {}, true},
    {"boxblur", {"mxCreateDoubleMatrix_700", "mxCalloc"}, false},
    {"fracpick", {}, true},
    {"troughpick", {"mxCreateDoubleMatrix_700", "mexPrintf"}, false},
    {"troughpick2", {"mxCreateDoubleMatrix_700", "mexPrintf"}, false},
    {"lowspot", {"mxCreateDoubleMatrix_700"}, false},
    {"vertexfit", {"mxCreateDoubleMatrix_700"}, false},
};

void PrintTo(const ModuleShape &s, std::ostream *os) { *os << s.name; }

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

class Structure : public ::testing::TestWithParam<ModuleShape> {};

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
  const ModuleShape &shape = GetParam();
  std::set<std::string> host, other;
  for (const Symbol &s : dynamic_symbols(mexhost::module_path(shape.name))) {
    if (s.defined) continue;
    if (s.name.rfind("mx", 0) == 0 || s.name.rfind("mex", 0) == 0)
      host.insert(s.name);
    else
      other.insert(s.name.substr(0, s.name.find('@')));
  }
  std::set<std::string> expected = common;
  expected.insert(shape.host_imports.begin(), shape.host_imports.end());
  EXPECT_EQ(expected, host);
  // From the C and math libraries only what loops and rounding may need.
  const std::set<std::string> allowed = {"memcpy", "memmove", "memset", "floor", "ceil"};
  for (const std::string &s : other) EXPECT_TRUE(allowed.count(s)) << "unexpected import " << s;
}

TEST_P(Structure, NeedsTheHostLibrariesAndNoCxxRuntime) {
  const ModuleShape &shape = GetParam();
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
  EXPECT_EQ((std::vector<uint64_t>{0x0002016B, 0x07000000}), testsupport::stored_immediates_arm64(code)) << code;
#else
  EXPECT_EQ((std::vector<uint64_t>{0x0002016B, 0x07000000}), testsupport::stored_immediates(code));
#endif
}

INSTANTIATE_TEST_SUITE_P(Modules, Structure, ::testing::ValuesIn(shapes),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
