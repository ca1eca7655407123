// Every module's worked examples (its facts file's table, worked/worked.h)
// through its module file, and worked/worked.txt, the same table for the
// Octave suite, current.  LAGPRIMS_WRITE_WORKED=1 writes that file anew
// (the worked_table target).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "loader.h"
#include "modules.h"
#include "worked/worked.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

std::vector<std::string> modules_with_tables() {
  std::vector<std::string> names;
  for (const std::string &m : testsupport::built_modules())
    if (!worked::of(m).empty()) names.push_back(m);
  return names;
}

class Worked : public ::testing::TestWithParam<std::string> {};

TEST_P(Worked, ThroughTheModuleFile) {
  const std::string name = GetParam();
  const mexhost::Module mod(mexhost::module_path(name));
  const int inplace = testsupport::registered(name)->inplace;
  for (const worked::Call &c : worked::of(name)) {
    SCOPED_TRACE(name + ": " + c.what);
    std::vector<Array> args;
    for (const worked::Matrix &a : c.args) args.push_back(Array::matrix(a.rows, a.cols, a.v));
    std::vector<const mxArray *> in;
    for (const Array &a : args) in.push_back(a.get());
    std::vector<std::vector<unsigned char>> before;
    for (const Array &a : args) before.push_back(a.bytes());
    const mexhost::Result r = mod.call(c.nargout, in);
    ASSERT_FALSE(r.failed) << r.error;
    EXPECT_EQ("", r.printed);
    // Every argument but the one written in place is left as it was.
    for (size_t i = 0; i < args.size(); ++i)
      if (int(i) != inplace) {
        EXPECT_EQ(before[i], args[i].bytes()) << "argument " << i + 1;
      }
    if (inplace >= 0) {
      ASSERT_EQ(1u, c.results.size());
      EXPECT_TRUE(same_bits(c.results[0].v, args.at(size_t(inplace)).values()));
      continue;
    }
    ASSERT_LE(c.results.size(), r.outputs.size());
    for (size_t k = 0; k < c.results.size(); ++k) {
      EXPECT_EQ(c.results[k].rows, r.outputs[k].rows()) << "output " << k + 1;
      EXPECT_EQ(c.results[k].cols, r.outputs[k].cols()) << "output " << k + 1;
      EXPECT_TRUE(same_bits(c.results[k].v, r.outputs[k].values())) << "output " << k + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, Worked, ::testing::ValuesIn(modules_with_tables()),
                         [](const auto &p) { return p.param; });

// Every module's results are stated somewhere: run through its module file
// here and in Octave by check_worked.
TEST(WorkedTable, EveryRegisteredModuleHasWorkedExamples) {
  for (const RegisteredModule &m : registered_modules) EXPECT_FALSE(worked::of(m.name).empty()) << m.name;
}

TEST(WorkedTable, FileIsCurrent) {
  const std::string want = worked::text();
  if (std::getenv("LAGPRIMS_WRITE_WORKED")) {
    std::ofstream(WORKED_FILE, std::ios::binary) << want;
    return;
  }
  std::ifstream in(WORKED_FILE, std::ios::binary);
  std::ostringstream got;
  got << in.rdbuf();
  if (want == got.str()) return;
  // The first line that differs, rather than the whole file.
  std::istringstream w(want), g(got.str());
  std::string wl, gl;
  int line = 0;
  while (++line, std::getline(w, wl) && std::getline(g, gl) && wl == gl) {
  }
  ADD_FAILURE() << WORKED_FILE << " is not what the facts files give, from line " << line << ":\n  file:  " << gl
                << "\n  facts: " << wl
                << "\ncmake --build --preset release --target worked_table writes it anew";
}

}  // namespace
