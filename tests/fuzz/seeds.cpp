// Writes the seed corpus of every fuzz target: one file per example call,
// in <dir>/<module>/, from the example calls each module's facts file
// (tests/facts/<module>.cpp) registers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "examples.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  int count = 0;
  std::map<std::string, int> of_module;
  for (const fuzzcall::Example &e : fuzzcall::examples()) {
    ++count;
    std::filesystem::create_directories(dir / e.module);
    std::ofstream out(dir / e.module / ("seed-" + std::to_string(++of_module[e.module])), std::ios::binary);
    out.write(reinterpret_cast<const char *>(e.bytes.data()), std::streamsize(e.bytes.size()));
  }
  std::printf("%d seeds written to %s\n", count, argv[1]);
  return 0;
}
