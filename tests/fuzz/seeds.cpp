// Writes the seed corpus of every fuzz target: one file per example call,
// in <dir>/<module>/, from the example calls each module's facts file
// (tests/contract/<module>.cpp) registers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "examples.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  int count = 0;
  for (const fuzzcall::Example &e : fuzzcall::examples()) {
    std::filesystem::create_directories(dir / e.module);
    std::ofstream out(dir / e.module / ("seed-" + std::to_string(++count)), std::ios::binary);
    out.write(reinterpret_cast<const char *>(e.bytes.data()), std::streamsize(e.bytes.size()));
  }
  std::printf("%d seeds written to %s\n", count, argv[1]);
  return 0;
}
