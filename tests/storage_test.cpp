// Every module called with arguments that share storage, as a host passes
// parts of one array without copying it: each layout of the table (each
// module's in its facts file tests/facts/<name>.cpp, put together by
// storage/layouts.h)
// through the module file, with A's elements that no argument shows, and
// guard elements before and after A, made inaccessible (AddressSanitizer,
// valgrind), so that a read or write outside the arguments is caught where
// it happens; then A, every argument of its own and every output must be
// what the layout's rule gives, to the bit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "layouts.h"
#include "loader.h"
#include "modules.h"
#include "mex_registry.h"
#include "noaccess.h"

namespace {

using mexhost::Array;
using testsupport::same_bits;

// Elements kept before and after A in its host array; no view reaches them.
constexpr size_t guard = 8;
const double sentinel = -1234.5;

const mexhost::Module &module(const std::string &name) {
  static std::map<std::string, std::unique_ptr<mexhost::Module>> loaded;
  auto &m = loaded[name];
  if (!m) m = std::make_unique<mexhost::Module>(mexhost::module_path(name));
  return *m;
}

bool built(const std::string &name) {
  for (const std::string &m : testsupport::built_modules())
    if (m == name) return true;
  return false;
}

TEST(Layouts, EveryBuiltModuleHasLayoutsAndEveryLayoutAModule) {
  std::set<std::string> covered, labels;
  for (const layouts::Layout &l : layouts::all()) {
    covered.insert(l.module);
    EXPECT_TRUE(labels.insert(l.module + " " + l.label).second) << "two layouts " << l.module << " " << l.label;
    EXPECT_EQ(std::string::npos, l.label.find(' ')) << l.label;
  }
  for (const std::string &m : testsupport::built_modules()) EXPECT_TRUE(covered.count(m)) << m << " has no layout";
  for (const std::string &m : covered) {
    bool registered = false;
    for (const RegisteredModule &r : registered_modules) registered = registered || m == r.name;
    EXPECT_TRUE(registered) << m;
  }
}

// A module writes an argument (the registry's INPLACE) exactly when its
// layouts come with an in-place rule; the others are held to what copies of
// their arguments give.
TEST(Layouts, AnInPlaceRuleForEveryModuleThatWritesAnArgumentAndNoOther) {
  for (const RegisteredModule &r : registered_modules)
    EXPECT_EQ(r.inplace >= 0, layouts::in_place_rule(r.name) != nullptr) << r.name;
}

class Layout : public ::testing::TestWithParam<size_t> {};

TEST_P(Layout, ReadsAndWritesOnlyTheArgumentsAndFollowsItsRule) {
  const layouts::Layout &l = layouts::all()[GetParam()];
  if (!built(l.module)) GTEST_SKIP() << l.module << " is not built here";
  const mexhost::Module &mod = module(l.module);
  const layouts::Outcome want = layouts::rule(l, &mod);

  // A inside a host array of its own, between guards.
  const size_t n = l.a.size();
  Array base = Array::matrix(guard + n + guard, 1, std::vector<double>(guard + n + guard, sentinel));
  double *a = base.data() + guard;
  std::copy(l.a.begin(), l.a.end(), a);
  std::vector<Array> args;
  std::vector<bool> shown(guard + n + guard, false);
  for (const layouts::Arg &g : l.args) {
    if (g.view) {
      args.push_back(Array::view(base, guard + g.offset, g.rows, g.cols));
      for (size_t i = 0; i < g.rows * g.cols; ++i) shown[guard + g.offset + i] = true;
    } else {
      args.push_back(Array::matrix(g.rows, g.cols, g.values));
    }
  }
  std::vector<const mxArray *> in;
  for (const Array &g : args) in.push_back(g.get());

  // Every stretch of the host array that no argument shows.
  std::vector<std::pair<size_t, size_t>> hidden;
  for (size_t i = 0; i < shown.size();) {
    if (shown[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < shown.size() && !shown[j]) ++j;
    hidden.push_back({i, j - i});
    i = j;
  }
  for (auto h : hidden) testsupport::no_access(base.data() + h.first, h.second * sizeof(double));
  mexhost::Result r = mod.call(l.nargout, in);
  for (auto h : hidden) testsupport::access_again(base.data() + h.first, h.second * sizeof(double));

  const std::string what = l.module + " " + l.label;
  ASSERT_FALSE(r.failed) << what << ": " << r.error;
  EXPECT_EQ("", r.printed) << what;
  const std::vector<double> all = base.values();
  EXPECT_TRUE(same_bits(std::vector<double>(guard, sentinel), std::vector<double>(all.begin(), all.begin() + guard)))
      << what << ": before A";
  EXPECT_TRUE(same_bits(std::vector<double>(guard, sentinel), std::vector<double>(all.end() - guard, all.end())))
      << what << ": after A";
  EXPECT_TRUE(same_bits(want.a, std::vector<double>(a, a + n))) << what << ": A";
  for (size_t k = 0; k < l.args.size(); ++k)
    if (!l.args[k].view) {
      EXPECT_TRUE(same_bits(want.own[k], args[k].values())) << what << ": argument " << k + 1;
    }
  size_t stored = 0;
  for (const Array &out : r.outputs) stored += out ? 1 : 0;
  ASSERT_EQ(want.outputs.size(), stored) << what;
  for (size_t k = 0; k < want.outputs.size(); ++k) {
    EXPECT_EQ(want.outputs[k].rows, r.outputs[k].rows()) << what;
    EXPECT_EQ(want.outputs[k].cols, r.outputs[k].cols()) << what;
    EXPECT_TRUE(same_bits(want.outputs[k].v, r.outputs[k].values())) << what << ": output " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Layout, ::testing::Range(size_t(0), layouts::all().size()),
                         [](const ::testing::TestParamInfo<size_t> &p) {
                           const layouts::Layout &l = layouts::all()[p.param];
                           return l.module + "_" + l.label;
                         });

// The Octave suite reads the table from layouts.txt, with the outcomes the
// rules give: it must be what the table writes now.  With
// LAGPRIMS_WRITE_LAYOUTS set (the layouts_table target) it is written anew.
TEST(LayoutTable, FileIsCurrent) {
  for (const layouts::Layout &l : layouts::all())
    if (!built(l.module)) GTEST_SKIP() << l.module << " is not built here";
  std::vector<layouts::Outcome> outcomes;
  for (const layouts::Layout &l : layouts::all()) outcomes.push_back(layouts::rule(l, &module(l.module)));
  const std::string text = layouts::text(outcomes);
  if (std::getenv("LAGPRIMS_WRITE_LAYOUTS")) {
    std::ofstream(LAYOUTS_FILE, std::ios::binary) << text;
    return;
  }
  std::ifstream in(LAYOUTS_FILE, std::ios::binary);
  ASSERT_TRUE(in) << "cannot open " << LAYOUTS_FILE;
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_TRUE(file.str() == text) << LAYOUTS_FILE
                                  << " is not what the table gives; build the layouts_table target to write it";
}

// docs/shared-storage.md lists every layout with what it gives, in the
// words of the table, one row each and no other.
TEST(LayoutTable, TheDocumentListsEveryLayout) {
  std::ifstream in(SHARED_STORAGE_DOC, std::ios::binary);
  ASSERT_TRUE(in) << "cannot open " << SHARED_STORAGE_DOC;
  std::set<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (line.size() > 4 && line.compare(0, 2, "| ") == 0 && line.find(" | `") != std::string::npos &&
        line.find("` | ") != std::string::npos)
      rows.insert(line);
  std::set<std::string> want;
  for (const layouts::Layout &l : layouts::all()) want.insert("| " + l.module + " | `" + l.label + "` | " + l.gives + " |");
  for (const std::string &w : want) EXPECT_TRUE(rows.count(w)) << "no row " << w;
  for (const std::string &r : rows) EXPECT_TRUE(want.count(r)) << "a row of no layout: " << r;
}

}  // namespace
