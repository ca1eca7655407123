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

// The 32-bit values that an arm64 disassembly (llvm-objdump, or binutils'
// objdump, which prints the immediates in hexadecimal) stores to memory, in
// program order.  A constant reaches memory in a register built
// by mov (movz) and movk, which set and replace 16-bit pieces:
// "mov w8, #394; movk w8, #2, lsl #16; str w8, [x0]" stores 0x2018a, and
// "str wzr, [x1]" stores 0.  A store from a register whose value the
// listing does not show is not counted.
inline std::vector<uint64_t> arm64_stored_values(const std::string &disassembly) {
  static const std::regex mov(R"(\bmovz?\s+w(\d+),\s*#(0x[0-9a-fA-F]+|\d+)(?:,\s*lsl\s*#(\d+))?)");
  static const std::regex movk(R"(\bmovk\s+w(\d+),\s*#(0x[0-9a-fA-F]+|\d+)(?:,\s*lsl\s*#(\d+))?)");
  static const std::regex str(R"(\bstr\s+w(\d+|zr),\s*\[)");
  std::map<std::string, uint64_t> regs;
  std::vector<uint64_t> out;
  for (const std::string &line : lines_of(disassembly)) {
    std::smatch m;
    auto shift = [&m] { return m[3].matched ? std::strtoull(m[3].str().c_str(), nullptr, 10) : 0u; };
    if (std::regex_search(line, m, movk)) {
      uint64_t piece = std::strtoull(m[2].str().c_str(), nullptr, 0), at = shift();
      uint64_t &r = regs[m[1]];
      r = ((r & ~(0xffffull << at)) | (piece << at)) & 0xffffffffull;
    } else if (std::regex_search(line, m, mov)) {
      regs[m[1]] = (std::strtoull(m[2].str().c_str(), nullptr, 0) << shift()) & 0xffffffffull;
    } else if (std::regex_search(line, m, str)) {
      if (m[1] == "zr")
        out.push_back(0);
      else if (regs.count(m[1]))
        out.push_back(regs[m[1]]);
    }
  }
  return out;
}

}  // namespace testsupport

#endif
