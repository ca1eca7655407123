// Reading built files with the binary tools (binutils, llvm-objdump,
// llvm-nm): run a command, and pick the constants a function stores.
#ifndef TESTS_SUPPORT_BINARY_TOOLS_H
#define TESTS_SUPPORT_BINARY_TOOLS_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Standard output of a shell command.
inline std::string run_command(const std::string &cmd) {
  std::unique_ptr<FILE, int (*)(FILE *)> p(popen(cmd.c_str(), "r"), pclose);
  if (!p) return "";
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
  return out;
}

inline std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// The immediates that an x86-64 disassembly (AT&T syntax, as objdump and
// llvm-objdump print it) stores straight into memory, in program order:
// "movl $0x2016b,(%rdi)" and "movl $131466, (%rdi)" both count.
inline std::vector<uint64_t> stored_immediates(const std::string &disassembly) {
  static const std::regex store(R"(\bmov[bwlq]?\s+\$(0x[0-9a-fA-F]+|[0-9]+),\s*-?(0x[0-9a-fA-F]+|[0-9]+)?\(%)");
  std::vector<uint64_t> out;
  for (const std::string &line : lines_of(disassembly)) {
    std::smatch m;
    if (std::regex_search(line, m, store)) out.push_back(std::strtoull(m[1].str().c_str(), nullptr, 0));
  }
  return out;
}

// The 32-bit values that a 64-bit Arm disassembly (objdump or llvm-objdump)
// stores from a w register, in program order, each built in that register
// by mov and movk ("mov w3, #0x16b", "movk w3, #0x2, lsl #16", then
// "str w3, [x0]"); a store of wzr stores 0.
inline std::vector<uint64_t> stored_immediates_arm64(const std::string &disassembly) {
  static const std::regex mov(R"(\bmov\s+w(\d+),\s*#(0x[0-9a-fA-F]+|[0-9]+)\b)");
  static const std::regex movk(R"(\bmovk\s+w(\d+),\s*#(0x[0-9a-fA-F]+|[0-9]+)(,\s*lsl\s*#(\d+))?)");
  static const std::regex store(R"(\bstr\s+w(\d+|zr),\s*\[)");
  std::map<std::string, uint64_t> w;
  std::vector<uint64_t> out;
  for (const std::string &line : lines_of(disassembly)) {
    std::smatch m;
    if (std::regex_search(line, m, movk)) {
      const unsigned shift = m[4].matched ? unsigned(std::stoul(m[4].str())) : 0;
      uint64_t &v = w[m[1].str()];
      v = (v & ~(uint64_t(0xffff) << shift)) | (std::strtoull(m[2].str().c_str(), nullptr, 0) << shift);
    } else if (std::regex_search(line, m, mov)) {
      w[m[1].str()] = std::strtoull(m[2].str().c_str(), nullptr, 0) & 0xffffffffu;
    } else if (std::regex_search(line, m, store)) {
      out.push_back(m[1].str() == "zr" ? 0 : w[m[1].str()]);
    }
  }
  return out;
}

}  // namespace testsupport

#endif
