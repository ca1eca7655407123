// What each Windows and macOS module file is, exports, imports and stores,
// read from the built files with binutils (objdump) and LLVM's llvm-objdump
// and llvm-nm, and for the arm64 files their code signature, checked here
// byte by byte.  Nothing built for macOS can run here, so for those files
// this is the whole check; the Windows files also run the module tests under
// Wine.  The host operations a file imports are compared with the Linux file
// of the same module, whose own structure test pins them down.
//
// Each platform's files come from that platform's build (the presets
// windows, macos and macos-arm64); where a build is absent, its checks skip
// and say which workflow makes the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "binary_tools.h"
#include "code_signature.h"
#include "loader.h"
#include "mex_registry.h"

namespace {

using testsupport::lines_of;
using testsupport::run_command;

struct CrossModule {
  const char *name;
  uint32_t macos_array_api;  // 0 for the modules that create no matrix
};

// Every registered module built for Windows and macOS besides Linux; on
// macOS those that create matrices declare the 64-bit array API.
std::vector<CrossModule> cross_modules() {
  std::vector<CrossModule> out;
  for (const RegisteredModule &m : registered_modules)
    if (!m.linux_only) out.push_back({m.name, m.creates_matrices ? 0x07300000u : 0u});
  return out;
}

void PrintTo(const CrossModule &m, std::ostream *os) { *os << m.name; }

std::string in_quotes(const std::string &path) { return "'" + path + "'"; }
std::string windows_file(const std::string &name) { return std::string(MEX_WINDOWS_DIR) + "/" + name + ".mexw64"; }
std::string macos_file(const std::string &name) { return std::string(MEX_MACOS_DIR) + "/" + name + ".mexmaci64"; }
std::string arm64_file(const std::string &name) {
  return std::string(MEX_MACOS_ARM64_DIR) + "/" + name + ".mexmaca64";
}
bool creates(const CrossModule &m) { return m.macos_array_api != 0; }

// The files of another platform's build, or a skip that names the workflow
// that makes them when the folder holds none of them (not built, or not even
// configured).  A folder with some of its files but not all fails instead.
bool holds_any(const std::string &dir, const std::string &extension) {
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return false;
  for (const auto &entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == extension) return true;
  return false;
}

#define SKIP_WITHOUT_BUILD(dir, preset, extension)                                                \
  do {                                                                                            \
    if (!holds_any(dir, extension))                                                               \
      GTEST_SKIP() << "no " << (extension) << " files in '" << (dir) << "': run `cmake --workflow " \
                   << "--preset " << (preset) << "` first to check the " << (preset) << " build";  \
  } while (0)

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool starts_with(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

// Host operations the Linux file of the module imports, without versions.
std::set<std::string> linux_host_imports(const std::string &name) {
  std::set<std::string> out;
  std::string path = mexhost::module_path(name);
  for (const std::string &line : lines_of(run_command("readelf --dyn-syms -W " + in_quotes(path)))) {
    std::istringstream f(line);
    std::string num, value, size, type, bind, vis, ndx, sym;
    if (!(f >> num >> value >> size >> type >> bind >> vis >> ndx >> sym) || ndx != "UND") continue;
    sym = sym.substr(0, sym.find('@'));
    if (starts_with(sym, "mx") || starts_with(sym, "mex")) out.insert(sym);
  }
  // Every module raises errors: an empty list means the file was not read.
  EXPECT_TRUE(out.count("mexErrMsgTxt")) << "no host imports read from " << path;
  return out;
}

// ---------------------------------------------------------------- Windows

// Imported names per DLL, from objdump's import tables.
std::map<std::string, std::set<std::string>> pe_imports(const std::string &path) {
  std::map<std::string, std::set<std::string>> out;
  std::string dll;
  for (const std::string &line : lines_of(run_command("objdump -p " + in_quotes(path)))) {
    auto at = line.find("DLL Name: ");
    if (at != std::string::npos) {
      dll = line.substr(at + 10);
      out[dll];
      continue;
    }
    if (line.empty() || line.find("vma:") != std::string::npos) {
      if (line.empty()) dll.clear();
      continue;
    }
    if (dll.empty()) continue;
    // The name is the last word: "e404  18  mxGetM" from the objdump of
    // binutils 2.40, "0000f268  <none>  0011  mxGetM" from that of 2.44
    // (the Bound-To column stays empty).
    std::istringstream f(line);
    std::string vma, word, name;
    f >> vma;
    int words = 0;
    while (f >> word) {
      name = word;
      ++words;
    }
    if (words >= 2) out[dll].insert(name);
  }
  return out;
}

struct PeExports {
  std::string dll_name;
  std::set<std::string> names;
};

PeExports pe_exports(const std::string &path) {
  PeExports out;
  bool in_names = false;
  for (const std::string &line : lines_of(run_command("objdump -p " + in_quotes(path)))) {
    if (starts_with(line, "Name ")) {
      std::istringstream f(line);
      std::string label, rva;
      f >> label >> rva >> out.dll_name;
    } else if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) {
      in_names = true;
    } else if (in_names) {
      // One line per name, the name last: "[   0] mexFunction" from the
      // objdump of binutils 2.40, "[   0] +base[   1]  0000 mexFunction"
      // after a line of column titles from that of 2.44.
      std::istringstream f(line);
      std::string first, word, name;
      if (!(f >> first)) {
        in_names = false;
      } else if (first[0] == '[') {
        while (f >> word) name = word;
        out.names.insert(name);
      } else if (first != "Ordinal") {
        in_names = false;
      }
    }
  }
  return out;
}

class WindowsFile : public ::testing::TestWithParam<CrossModule> {
 protected:
  void SetUp() override { SKIP_WITHOUT_BUILD(MEX_WINDOWS_DIR, "windows", ".mexw64"); }
  std::string path = windows_file(GetParam().name);
};

TEST_P(WindowsFile, IsAnX8664Dll) {
  std::string header = run_command("objdump -f -p " + in_quotes(path));
  EXPECT_NE(std::string::npos, header.find("file format pei-x86-64")) << path;
  EXPECT_NE(std::string::npos, header.find("architecture: i386:x86-64"));
  EXPECT_NE(std::string::npos, header.find("\tDLL\n"));
}

TEST_P(WindowsFile, ExportsOnlyMexFunctionUnderTheFileName) {
  PeExports e = pe_exports(path);
  EXPECT_EQ(std::string(GetParam().name) + ".mexw64", e.dll_name);
  EXPECT_EQ(std::set<std::string>{"mexFunction"}, e.names);
}

TEST_P(WindowsFile, ImportsEachHostOperationFromItsLibraryAndOtherwiseOnlySystemDlls) {
  const CrossModule &m = GetParam();
  auto imports = pe_imports(path);
  ASSERT_TRUE(imports.count("libmx.dll")) << path;
  ASSERT_TRUE(imports.count("libmex.dll"));
  std::set<std::string> host;
  for (const std::string &s : imports["libmx.dll"]) {
    EXPECT_TRUE(starts_with(s, "mx") && !starts_with(s, "mex")) << s << " from libmx.dll";
    host.insert(s);
  }
  for (const std::string &s : imports["libmex.dll"]) {
    EXPECT_TRUE(starts_with(s, "mex")) << s << " from libmex.dll";
    host.insert(s);
  }
  EXPECT_EQ(linux_host_imports(m.name), host);
  EXPECT_EQ(creates(m), imports["libmx.dll"].count("mxCreateDoubleMatrix_700") == 1);
  EXPECT_EQ(0u, imports["libmx.dll"].count("mxCreateDoubleMatrix_730"));
  // The C runtime and the kernel: no GNU C++ runtime, libgcc or winpthread.
  const std::set<std::string> system = {"kernel32.dll", "msvcrt.dll"};
  for (const auto &dll : imports) {
    if (dll.first == "libmx.dll" || dll.first == "libmex.dll") continue;
    EXPECT_TRUE(system.count(lower(dll.first))) << "imports from " << dll.first;
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, WindowsFile, ::testing::ValuesIn(cross_modules()),
                         [](const auto &p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ macOS

struct MachoSymbols {
  std::set<std::string> defined_external;
  std::map<std::string, std::string> imported_from;  // symbol -> library
};

// llvm-nm -m prints "(undefined) external _mxGetM (from libmx)" for an
// import bound to a library (two-level namespace) and
// "(__TEXT,__text) external _mexFunction" for a definition.
MachoSymbols macho_symbols(const std::string &path) {
  MachoSymbols out;
  static const std::regex undefined(R"(\(undefined\) external (\S+) \(from (\S+)\))");
  static const std::regex defined(R"(\(__[A-Z]+,__\w+\) external (\S+)$)");
  for (const std::string &line : lines_of(run_command("llvm-nm -m " + in_quotes(path)))) {
    std::smatch m;
    if (std::regex_search(line, m, undefined))
      out.imported_from[m[1]] = m[2];
    else if (std::regex_search(line, m, defined))
      out.defined_external.insert(m[1]);
  }
  return out;
}

// Values of one kind of load command ("name" of LC_LOAD_DYLIB, "path" of
// LC_RPATH), in order.
std::vector<std::string> load_commands(const std::string &path, const std::string &cmd, const std::string &field) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string &line : lines_of(run_command("llvm-objdump --macho --private-headers " + in_quotes(path)))) {
    std::istringstream f(line);
    std::string key, value;
    f >> key >> value;
    if (key == "cmd") {
      in = value == cmd;
    } else if (in && key == field) {
      out.push_back(value);
    }
  }
  return out;
}

// One case per module and macOS architecture: the x86-64 files
// (.mexmaci64) and the arm64 files for Apple silicon (.mexmaca64) have the
// same form, exports, imports and API values.
struct MacosCase {
  CrossModule module;
  bool arm64;
};

void PrintTo(const MacosCase &c, std::ostream *os) { *os << c.module.name << (c.arm64 ? " arm64" : " x86_64"); }

std::vector<MacosCase> macos_cases() {
  std::vector<MacosCase> out;
  for (bool arm64 : {false, true})
    for (const CrossModule &m : cross_modules()) out.push_back({m, arm64});
  return out;
}

class MacosFile : public ::testing::TestWithParam<MacosCase> {
 protected:
  void SetUp() override {
    if (arm64) {
      SKIP_WITHOUT_BUILD(MEX_MACOS_ARM64_DIR, "macos-arm64", ".mexmaca64");
    } else {
      SKIP_WITHOUT_BUILD(MEX_MACOS_DIR, "macos", ".mexmaci64");
    }
  }
  const CrossModule &module = GetParam().module;
  bool arm64 = GetParam().arm64;
  std::string path = arm64 ? arm64_file(module.name) : macos_file(module.name);
};

TEST_P(MacosFile, IsATwoLevelNamespaceBundleOfItsArchitecture) {
  std::string header = run_command("llvm-objdump --macho --private-header " + in_quotes(path));
  std::regex form(std::string(R"(MH_MAGIC_64\s+)") + (arm64 ? "ARM64" : "X86_64") +
                  R"(\s+\S+\s+\S+\s+BUNDLE\s.*\bTWOLEVEL\b)");
  EXPECT_TRUE(std::regex_search(header, form)) << path << "\n" << header;
}

TEST_P(MacosFile, ExportsTheTwoEntriesOnly) {
  EXPECT_EQ((std::set<std::string>{"_mexFunction", "_mexfilerequiredapiversion"}),
            macho_symbols(path).defined_external);
}

TEST_P(MacosFile, BindsEachHostOperationToItsLibrary) {
  std::set<std::string> host;
  // From the system library only the lazy-binding helper and what loops and
  // rounding may need.
  // (clang zero-fills through bzero on arm64 and through its alias __bzero
  // on x86-64).
  const std::set<std::string> system = {"dyld_stub_binder", "___bzero", "_bzero", "_floor", "_ceil"};
  MachoSymbols symbols = macho_symbols(path);
  for (const auto &imp : symbols.imported_from) {
    const std::string &sym = imp.first, &lib = imp.second;
    if (starts_with(sym, "_mex")) {
      EXPECT_EQ("libmex", lib) << sym;
      host.insert(sym.substr(1));
    } else if (starts_with(sym, "_mx")) {
      EXPECT_EQ("libmx", lib) << sym;
      host.insert(sym.substr(1));
    } else {
      EXPECT_EQ("libSystem", lib) << sym;
      EXPECT_TRUE(system.count(sym)) << "unexpected import " << sym;
    }
  }
  // The same operations as on Linux, matrices made through the 64-bit entry.
  std::set<std::string> expected = linux_host_imports(module.name);
  if (expected.erase("mxCreateDoubleMatrix_700")) expected.insert("mxCreateDoubleMatrix_730");
  EXPECT_EQ(expected, host);
  EXPECT_EQ(creates(module), host.count("mxCreateDoubleMatrix_730") == 1);
  // An arm64 file imports what the x86-64 file of its module imports, each
  // from the same library, when that build is at hand.
  if (arm64 && std::filesystem::exists(macos_file(module.name))) {
    std::map<std::string, std::string> x86_64 = macho_symbols(macos_file(module.name)).imported_from;
    auto alias = x86_64.find("___bzero");
    if (alias != x86_64.end()) {
      x86_64["_bzero"] = alias->second;
      x86_64.erase(alias);
    }
    EXPECT_EQ(x86_64, symbols.imported_from);
  }
}

TEST_P(MacosFile, LinksTheHostLibrariesThroughTheRunPath) {
  std::vector<std::string> dylibs = load_commands(path, "LC_LOAD_DYLIB", "name");
  std::sort(dylibs.begin(), dylibs.end());
  EXPECT_EQ((std::vector<std::string>{"/usr/lib/libSystem.B.dylib", "@rpath/libmex.dylib", "@rpath/libmx.dylib"}),
            dylibs);
  // One run-path, relative to the host program and not into this machine.
  std::vector<std::string> rpaths = load_commands(path, "LC_RPATH", "path");
  ASSERT_EQ(1u, rpaths.size());
  EXPECT_TRUE(starts_with(rpaths[0], "@")) << rpaths[0];
}

// macOS 10.15 for x86-64 files; Apple silicon came with macOS 11.
TEST_P(MacosFile, NamesItsMinimumMacos) {
  EXPECT_EQ(std::vector<std::string>{"macos"}, load_commands(path, "LC_BUILD_VERSION", "platform"));
  EXPECT_EQ(std::vector<std::string>{arm64 ? "11.0" : "10.15"}, load_commands(path, "LC_BUILD_VERSION", "minos"));
  EXPECT_TRUE(load_commands(path, "LC_VERSION_MIN_MACOSX", "version").empty());
}

// Read from the file's own code: the two constants the entry stores, the
// same on both architectures.
TEST_P(MacosFile, StoresTheMacosApiValues) {
  std::string code =
      run_command("llvm-objdump -d --disassemble-symbols=_mexfilerequiredapiversion " + in_quotes(path));
  std::vector<uint64_t> stored = arm64 ? testsupport::arm64_stored_values(code) : testsupport::stored_immediates(code);
  EXPECT_EQ((std::vector<uint64_t>{0x0002018A, module.macos_array_api}), stored) << code;
}

INSTANTIATE_TEST_SUITE_P(Modules, MacosFile, ::testing::ValuesIn(macos_cases()), [](const auto &p) {
  return std::string(p.param.module.name) + (p.param.arm64 ? "_arm64" : "_x86_64");
});

// macOS loads arm64 code only when it is signed and the signature matches
// the bytes: lld signs each file ad hoc as it links it, and nothing may
// change the file afterwards.
class Arm64Signature : public ::testing::TestWithParam<CrossModule> {
 protected:
  void SetUp() override { SKIP_WITHOUT_BUILD(MEX_MACOS_ARM64_DIR, "macos-arm64", ".mexmaca64"); }
  std::string path = arm64_file(GetParam().name);
};

TEST_P(Arm64Signature, PageHashesMatchTheFileAndTheIdentifierNamesTheModule) {
  std::vector<uint8_t> bytes = testsupport::file_bytes(path);
  ASSERT_FALSE(bytes.empty()) << path;
  testsupport::CodeSignature sig = testsupport::read_code_signature(bytes);
  ASSERT_EQ("", sig.error) << path;
  EXPECT_EQ(0u, sig.mismatched_pages) << "of " << sig.code_slots << " pages of " << path;
  EXPECT_GT(sig.code_slots, 0u);
  EXPECT_EQ(std::string(GetParam().name) + ".mexmaca64", sig.identifier);
  // Ad hoc (no certificate) and made by the linker.
  EXPECT_EQ(0x20002u, sig.flags & 0x20002u) << std::hex << sig.flags;
  // The hashes cover everything up to the signature, which ends the file.
  EXPECT_EQ(sig.dataoff, sig.code_limit);
  EXPECT_EQ(bytes.size(), size_t(sig.dataoff) + sig.datasize);
}

// The check itself: one byte changed after signing, in a copy, fails it.
TEST_P(Arm64Signature, OneChangedByteBreaksTheSignature) {
  std::vector<uint8_t> bytes = testsupport::file_bytes(path);
  ASSERT_FALSE(bytes.empty()) << path;
  testsupport::CodeSignature sig = testsupport::read_code_signature(bytes);
  ASSERT_TRUE(sig.matches()) << sig.error;
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("crossfile_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path copy = dir / fs::path(path).filename();
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
  {
    std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(sig.code_limit / 2);
    char b = char(bytes[sig.code_limit / 2] ^ 0x01);
    f.write(&b, 1);
  }
  testsupport::CodeSignature changed = testsupport::read_code_signature(testsupport::file_bytes(copy.string()));
  fs::remove_all(dir);
  EXPECT_EQ("", changed.error);
  EXPECT_EQ(1u, changed.mismatched_pages);
  EXPECT_FALSE(changed.matches());
}

INSTANTIATE_TEST_SUITE_P(Modules, Arm64Signature, ::testing::ValuesIn(cross_modules()),
                         [](const auto &p) { return std::string(p.param.name); });

// ------------------------------------------------------------ the folders

std::set<std::string> files_with_extension(const std::string &dir, const std::string &ext) {
  std::set<std::string> out;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ext) out.insert(entry.path().stem().string());
  return out;
}

// Each cross build delivers every registered module but the Linux-only ones.
struct CrossFolder {
  const char *dir, *preset, *extension;
};

void PrintTo(const CrossFolder &f, std::ostream *os) { *os << f.preset; }

class CrossFolders : public ::testing::TestWithParam<CrossFolder> {};

TEST_P(CrossFolders, HoldExactlyTheCrossModules) {
  const CrossFolder &f = GetParam();
  SKIP_WITHOUT_BUILD(f.dir, f.preset, f.extension);
  std::set<std::string> expected;
  for (const CrossModule &m : cross_modules()) expected.insert(m.name);
  EXPECT_EQ(expected, files_with_extension(f.dir, f.extension));
}

INSTANTIATE_TEST_SUITE_P(Builds, CrossFolders,
                         ::testing::Values(CrossFolder{MEX_WINDOWS_DIR, "windows", ".mexw64"},
                                           CrossFolder{MEX_MACOS_DIR, "macos", ".mexmaci64"},
                                           CrossFolder{MEX_MACOS_ARM64_DIR, "macos-arm64", ".mexmaca64"}),
                         [](const auto &p) { return std::string(p.param.extension + 1); });

}  // namespace
