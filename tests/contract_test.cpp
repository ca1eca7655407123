// Every module's gateway contract, from its rows in tests/facts/<name>.cpp, run
// through its module file: what a valid call stores for each output count,
// each refusal in gateway order with its message and what it must leave
// untouched, the real-double test on each argument it guards, and the
// values mexfilerequiredapiversion stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "contract/contract.h"
#include "loader.h"
#include "messages.h"
#include "modules.h"

namespace {

using contract::Args;
using contract::Contract;
using mexhost::Array;

const Contract *find(const std::string &module) {
  for (const Contract &c : contract::all())
    if (c.module == module) return &c;
  return nullptr;
}

std::vector<const mxArray *> pointers(const Args &args) {
  std::vector<const mxArray *> in;
  for (const Array &a : args) in.push_back(a.get());
  return in;
}

std::vector<std::vector<unsigned char>> bytes(const Args &args) {
  std::vector<std::vector<unsigned char>> b;
  for (const Array &a : args) b.push_back(a.bytes());
  return b;
}

// Each registered module's facts file registers its rows and its message
// table, under its own name, once; the modules this platform does not build
// included.
TEST(GatewayContracts, EveryRegisteredModuleHasRowsAndMessagesAndOnlyThose) {
  const std::vector<std::string> names = testsupport::registered_names();
  const std::multiset<std::string> registered(names.begin(), names.end());
  std::multiset<std::string> rows, tabled;
  for (const Contract &c : contract::all()) rows.insert(c.module);
  for (const fixed::ModuleMessages &m : fixed::all()) tabled.insert(m.module);
  EXPECT_EQ(registered, rows);
  EXPECT_EQ(registered, tabled);
}

class GatewayContract : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    c = find(GetParam());
    ASSERT_NE(nullptr, c) << "no contract rows for " << GetParam();
    mod = std::make_unique<mexhost::Module>(mexhost::module_path(c->module));
    messages = &fixed::of(c->module.c_str());
  }
  const Contract *c = nullptr;
  std::unique_ptr<mexhost::Module> mod;
  const fixed::ModuleMessages *messages = nullptr;

  // A call that must be refused with `message`: it changes no argument,
  // takes no scratch, leaves nothing behind, and creates nothing and prints
  // nothing unless its message comes after creation or a printed line.
  void expect_refused(const std::string &what, int nlhs, const Args &args, const std::string &message,
                      const std::string &printed = "") {
    const std::vector<std::vector<unsigned char>> before = bytes(args);
    const size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();
    {
      mexhost::Result res = mod->call(nlhs, pointers(args));
      EXPECT_TRUE(res.failed) << what;
      EXPECT_EQ(message, res.error) << what;
      EXPECT_EQ(printed, res.printed) << what;
      const int created = testsupport::count_queries(res, "mxCreateDoubleMatrix", nullptr);
      EXPECT_EQ(fixed::comes_after_creation(*messages, message) ? 1 : 0, created) << what;
      EXPECT_EQ(0, testsupport::count_queries(res, "mxCalloc", nullptr)) << what;
      for (const Array &out : res.outputs) EXPECT_FALSE(out) << what << ": an output was stored";
    }
    EXPECT_EQ(arrays, mexhost_live_arrays()) << what;
    EXPECT_EQ(blocks, mexhost_live_blocks()) << what;
    EXPECT_EQ(before, bytes(args)) << what;
  }
};

TEST_P(GatewayContract, TheValidCallIsAnsweredAlikeForEveryOutputCountItTakes) {
  // What the call asked in the rows leaves, to compare the other counts with.
  std::vector<double> expected;
  {
    Args args = c->base();
    mexhost::Result res = mod->call(c->nlhs, pointers(args));
    ASSERT_FALSE(res.failed) << res.error;
    expected = c->inplace >= 0 ? args[size_t(c->inplace)].values() : res.outputs[0].values();
  }
  for (int nlhs = 0; nlhs <= 3; ++nlhs) {
    Args args = c->base();
    const std::string what = "nlhs " + std::to_string(nlhs);
    if (std::count(c->refused_nlhs.begin(), c->refused_nlhs.end(), nlhs)) {
      expect_refused(what, nlhs, args, c->output_count_message);
      continue;
    }
    const std::vector<std::vector<unsigned char>> before = bytes(args);
    const size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();
    {
      mexhost::Result res = mod->call(nlhs, pointers(args));
      ASSERT_FALSE(res.failed) << what << ": " << res.error;
      EXPECT_EQ("", res.printed) << what;
      // The first result always goes to the first slot, which the host
      // gives even when none is asked; a further one only when asked.
      const size_t stored = std::min(size_t(std::max(nlhs, 1)), size_t(c->outputs));
      ASSERT_EQ(size_t(std::max(nlhs, 1)), res.outputs.size()) << what;
      for (size_t i = 0; i < res.outputs.size(); ++i)
        EXPECT_EQ(i < stored, bool(res.outputs[i])) << what << ", slot " << i + 1;
      EXPECT_EQ(int(stored), testsupport::count_queries(res, "mxCreateDoubleMatrix", nullptr)) << what;
      if (c->inplace < 0) {
        EXPECT_TRUE(testsupport::same_bits(expected, res.outputs[0].values())) << what;
      } else {
        EXPECT_TRUE(testsupport::same_bits(expected, args[size_t(c->inplace)].values())) << what;
      }
      for (size_t i = 0; i < args.size(); ++i)
        EXPECT_TRUE(int(i) == c->inplace || before[i] == args[i].bytes()) << what << ", argument " << i + 1;
    }
    // Nothing but the returned results outlives the call.
    EXPECT_EQ(arrays, mexhost_live_arrays()) << what;
    EXPECT_EQ(blocks, mexhost_live_blocks()) << what;
  }
}

TEST_P(GatewayContract, RefusalsInGatewayOrder) {
  for (const contract::Refusal &r : c->refusals) {
    Args args = r.args();
    expect_refused(r.what, r.nlhs, args, r.message, r.printed);
  }
}

TEST_P(GatewayContract, EveryNonDoubleKindIsRefusedForEachTestedArgument) {
  for (const contract::ClassTest &t : c->class_tests)
    for (const testsupport::BadKind &kind : testsupport::bad_kinds())
      for (auto shape : t.shapes) {
        Args args = contract::with(c->base(), t.at, testsupport::make_bad(kind, shape.first, shape.second));
        expect_refused(std::string(kind.name) + " " + std::to_string(shape.first) + " x " +
                           std::to_string(shape.second) + " as argument " + std::to_string(t.at + 1),
                       c->nlhs, args, t.message);
      }
}

// Each fixed message of the module is reached by some row, and no row
// expects another text.
TEST_P(GatewayContract, RowsReachEveryFixedMessage) {
  std::set<std::string> reached;
  for (const contract::Refusal &r : c->refusals) reached.insert(r.message);
  for (const contract::ClassTest &t : c->class_tests) reached.insert(t.message);
  if (!c->refused_nlhs.empty()) reached.insert(c->output_count_message);
  EXPECT_EQ(std::set<std::string>(messages->messages.begin(), messages->messages.end()), reached);
  for (const contract::Refusal &r : c->refusals)
    EXPECT_EQ(fixed::prints_before(*messages, r.message), !r.printed.empty()) << r.what;
}

// Linux and macOS modules store the two values for the host; on Windows
// there is no such entry.  On macOS the array API is 0 in the modules that
// create no matrix.
TEST_P(GatewayContract, StoresThePlatformApiValues) {
  uint32_t release = 0, api = 0;
  const bool exported = mod->api_version(release, api);
#if defined(_WIN32)
  EXPECT_FALSE(exported);
#else
  ASSERT_TRUE(exported);
#if defined(__APPLE__)
  EXPECT_EQ(0x0002018Au, release);
  EXPECT_EQ(c->outputs > 0 ? 0x07300000u : 0u, api);
#else
  EXPECT_EQ(0x0002016Bu, release);
  EXPECT_EQ(0x07000000u, api);
#endif
#endif
}

INSTANTIATE_TEST_SUITE_P(Modules, GatewayContract, ::testing::ValuesIn(testsupport::built_modules()),
                         [](const ::testing::TestParamInfo<std::string> &p) { return p.param; });

}  // namespace
