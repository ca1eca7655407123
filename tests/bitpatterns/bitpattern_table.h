// Reads the bit-pattern table (lagprims_bitpatterns.txt; its header gives
// the format): each call's module, requested output count, arguments and
// expected results, every double from its 16 hexadecimal digits.
#ifndef TESTS_BITPATTERNS_BITPATTERN_TABLE_H
#define TESTS_BITPATTERNS_BITPATTERN_TABLE_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bitpatterns {

// One matrix. After read_values, v holds exactly rows * cols doubles in the order the table lists
// them.
struct Values {
  size_t rows = 0, cols = 0;
  std::vector<double> v;
};

// The test matches entries with argument 0 to the call's outputs in the order they were read, so
// their order in the table matters.
struct Expected {
  int argument = 0;  // 1-based argument rewritten in place; 0 for a created output
  Values values;
};

struct Call {
  std::string module, label;
  int nargout = 0;
  int line = 0;  // where the call starts in the file
  std::vector<Values> in;
  std::vector<Expected> results;
};

// Consumes the rest of a line whose leading words read_table has already taken: two sizes, then
// patterns up to the end of the line.
inline Values read_values(std::istringstream &words, const std::string &file, int line) {
  Values a;
  if (!(words >> a.rows >> a.cols)) throw std::runtime_error(file + ":" + std::to_string(line) + ": no size");
  std::string hex;
  while (words >> hex) {
    // Sixteen hexadecimal digits fill 64 bits exactly, so the conversion below cannot overflow.
    if (hex.size() != 16) throw std::runtime_error(file + ":" + std::to_string(line) + ": bad pattern " + hex);
    const uint64_t b = std::strtoull(hex.c_str(), nullptr, 16);
    double d;
    // Copying the bits, not converting the number, keeps the sign of zero and NaN payloads:
    // 3FF0000000000000 becomes 1.0.
    std::memcpy(&d, &b, sizeof d);
    a.v.push_back(d);
  }
  // A 2 x 3 matrix needs six patterns; one with a zero dimension needs none.
  if (a.v.size() != a.rows * a.cols)
    throw std::runtime_error(file + ":" + std::to_string(line) + ": value count differs from the size");
  return a;
}

inline std::vector<Call> read_table(const std::string &file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file);
  std::vector<Call> calls;
  std::string text;
  // Skipped lines are counted too, so the numbers in messages match the file.
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string kind;
    words >> kind;
    if (kind == "call") {
      Call c;
      c.line = line;
      words >> c.module >> c.nargout >> c.label;
      calls.push_back(c);
      continue;
    }
    if (calls.empty()) throw std::runtime_error(file + ":" + std::to_string(line) + ": no call before it");
    // Data lines belong to the latest call line; the reference is used only within this pass,
    // before another push_back could move the calls.
    Call &c = calls.back();
    if (kind == "in") {
      c.in.push_back(read_values(words, file, line));
    } else if (kind == "out" || kind == "arg") {
      Expected e;
      // The argument number precedes the size and must be taken first, or read_values would read
      // it as the row count.
      if (kind == "arg") words >> e.argument;
      e.values = read_values(words, file, line);
      c.results.push_back(e);
    } else {
      throw std::runtime_error(file + ":" + std::to_string(line) + ": unknown line " + kind);
    }
  }
  return calls;
}

}  // namespace bitpatterns

#endif
