// What troughpick and troughpick2 share: the column search dip_scan, here
// against the search stated from what it finds (fuzz/dip_model.h), and the
// gateway's steps, traced once for both modules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "dip_scan.h"
#include "troughpick_messages.h"
#include "fuzz/dip_model.h"
#include "loader.h"
#include "troughpick2.h"

using mexhost::Array;
using testsupport::same_bits;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The model answers the worked columns as the walk does (rows 4 to 11 of a
// column whose rows 0 to 3 hold 5), so that it is checked against results
// worked by hand, not only against dip_scan.
TEST(DipModel, WorkedColumns) {
  struct Case {
    std::vector<double> tail;
    int32_t lo, hi;
    double t;
    int32_t row;
  };
  const Case cases[] = {
      {{3, 0.8, 2, 0.6, 0.9, 0.7, 0.1, 4}, 4, 12, 1.0, 5},  // the first dip ends the search
      {{3, 0.8, 0.5, 0.6, 0.4, 0.7, 0.1, 4}, 4, 12, 1.0, 10},
      {{3, 0.5, 0.5, 2, 0.3, 4, 4, 4}, 4, 12, 1.0, 8},     // an equal value still cuts
      {{3, 0.8, 2, 0.6, 0.9, 0.7, 0.1, 4}, 4, 12, nan, 10},
      {{3, 0.5, 0.5, 2, 0.3, 4, 4, 4}, 4, 12, nan, 8},
      {{3, 0.8, 2, 0.6, 0.9, 0.7, 0.1, 4}, 0, 12, 6.0, 0},  // a cut at row 0 or 1 ends it there
      {{3, 0.8, 2, 0.6, 0.9, 0.7, 0.1, 4}, 1, 12, 6.0, 1},
      {{3, 0.8, 2, 0.6, 0.9, 0.7, 0.1, 4}, 7, 7, 1.0, 7},   // empty ranges give lo
      {{3, 0.8, 2, 0.6, 0.9, 0.7, 0.1, 4}, 9, 3, 1.0, 9},
  };
  for (const Case &c : cases) {
    std::vector<double> col(4, 5.0);
    col.insert(col.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(c.row, dip_model::dip_scan(col.data(), c.lo, c.hi, c.t)) << c.lo << " " << c.hi << " T " << c.t;
    EXPECT_EQ(c.row, dip_scan(col.data(), c.lo, c.hi, c.t)) << c.lo << " " << c.hi << " T " << c.t;
  }
}

// Every search of a small column over every range, for thresholds below,
// between, at and above its values, NaN and the infinities among them.
void expect_like_model(const std::vector<double> &col, const std::vector<double> &thresholds,
                       const std::vector<std::pair<int32_t, int32_t>> &ranges) {
  for (double t : thresholds)
    for (auto [lo, hi] : ranges) {
      const int32_t want = dip_model::dip_scan(col.data(), lo, hi, t), got = dip_scan(col.data(), lo, hi, t);
      if (want != got) {
        std::string values;
        for (double v : col) values += std::to_string(v) + " ";
        ADD_FAILURE() << "column " << values << "rows " << lo << " .. " << hi << ", T " << t << ": " << got
                      << ", the model gives " << want;
        return;
      }
    }
}

std::vector<std::pair<int32_t, int32_t>> every_range(int32_t m) {
  std::vector<std::pair<int32_t, int32_t>> r = {{m, 0}, {0, -1}};  // lo > hi
  for (int32_t lo = 0; lo <= m; ++lo)
    for (int32_t hi = lo; hi <= m; ++hi) r.emplace_back(lo, hi);
  return r;
}

TEST(DipScan, EverySmallColumnAgreesWithTheModel) {
  // Every column of up to six rows over 0, 1, 2 and NaN: every pattern of
  // ties, NaN at the range's first row and further down, rising and falling
  // runs; and every column of up to five rows over +0, -0 and 1.
  const std::vector<double> thresholds = {-inf, -1, 0, 0.5, 1, 1.5, 2, 2.5, inf, nan};
  struct Alphabet {
    std::vector<double> values;
    int32_t longest;
  };
  const Alphabet alphabets[] = {{{0, 1, 2, nan}, 6}, {{0.0, -0.0, 1}, 5}};
  for (const Alphabet &a : alphabets)
    for (int32_t m = 1; m <= a.longest; ++m) {
      const auto ranges = every_range(m);
      const size_t base = a.values.size();
      size_t patterns = 1;
      for (int32_t i = 0; i < m; ++i) patterns *= base;
      for (size_t code = 0; code < patterns; ++code) {
        std::vector<double> col(static_cast<size_t>(m));
        for (size_t i = 0, c = code; i < col.size(); ++i, c /= base) col[i] = a.values[c % base];
        expect_like_model(col, thresholds, ranges);
      }
    }
}

TEST(DipScan, LongerColumnsAgreeWithTheModel) {
  // Columns long enough for a cut to pull the end in well before hi and for
  // later cuts to push it out again, the ends from floor(1.5 j) at odd and
  // even rows.
  std::mt19937 g(7);
  const double values[] = {0, 1, 2, 3, 4, nan, -0.0, 0.5};
  std::uniform_int_distribution<int> pick(0, 7), length(6, 40), special(0, 9);
  for (int i = 0; i < 3000; ++i) {
    const int32_t m = length(g);
    std::vector<double> col(static_cast<size_t>(m));
    // Mostly small values, so that ties and cuts are common; now and then
    // a falling run, where every row cuts.
    for (double &v : col) v = special(g) ? values[pick(g) % 5] : values[pick(g)];
    if (i % 5 == 0)
      for (int32_t j = m / 3; j < m; ++j) col[size_t(j)] = 4.0 - 0.125 * (j - m / 3);
    const std::vector<std::pair<int32_t, int32_t>> ranges = {{0, m}, {1, m}, {2, m}, {3, m - 1}, {m / 2, m},
                                                             {0, m / 2}, {m - 1, m}};
    expect_like_model(col, {-inf, 0.5, 1, 1.5, 2.5, 3.5, inf, nan}, ranges);
  }
}

TEST(Troughpick2Kernel, AgreesWithTheModel) {
  // Thresholds carried over columns with minima of both signs, NaN at a
  // column's row lo and below it, and infinite minima.
  std::mt19937 g(11);
  const double values[] = {0, 1, 2, 3, -1, -0.5, nan, inf, -inf, -0.0};
  std::uniform_int_distribution<int> pick(0, 9), common(0, 5), special(0, 14);
  for (int i = 0; i < 2000; ++i) {
    const int32_t m = 1 + i % 9, n = 1 + i % 5;
    std::vector<double> d(size_t(m) * n);
    for (double &v : d) v = special(g) ? values[common(g)] : values[pick(g)];
    for (auto [lo, hi] : every_range(m))
      for (double t : {-2.0, 0.0, 0.5, 1.5, nan}) {
        std::vector<double> want(size_t(n), -1), got(size_t(n), -1);
        dip_model::troughpick2(d.data(), m, n, lo, hi, t, want.data());
        troughpick2(d.data(), m, n, lo, hi, t, got.data());
        ASSERT_TRUE(same_bits(want, got)) << m << " x " << n << ", rows " << lo << " .. " << hi << ", T " << t
                                          << ", case " << i;
      }
  }
}

// The gateway's host calls from the creation of P on, which both modules
// take step for step: P is created, the data of D, B, T and P taken, D, B
// and P checked in, and only then are the bounds tested; a call that
// passes checks the same three out after the kernel.
using Step = std::pair<std::string, const mxArray *>;
std::vector<Step> steps_from_creation(const mexhost::Result &r) {
  std::vector<Step> out;
  bool on = false;
  for (const mexhost_event &e : r.trace) {
    on = on || std::string(e.op) == "mxCreateDoubleMatrix";
    if (on) out.emplace_back(e.op, e.array);
  }
  return out;
}

struct GatewayCase {
  const char *module;
  size_t m, n;
  std::vector<double> out_of_bounds, within;
};
void PrintTo(const GatewayCase &c, std::ostream *os) { *os << c.module; }

class DipGateway : public ::testing::TestWithParam<GatewayCase> {};

TEST_P(DipGateway, PIsCreatedAndCheckedInBeforeTheBoundsTest) {
  const GatewayCase &c = GetParam();
  mexhost::Module mod{mexhost::module_path(c.module)};
  Array D = Array::matrix(c.m, c.n, std::vector<double>(c.m * c.n, 1.0));
  Array T = Array::scalar(0.5);
  Array B = Array::row(c.out_of_bounds);
  mexhost::Result res = mod.call(1, {&D, &B, &T});
  ASSERT_EQ(troughpick_messages::bounds, res.error);
  std::vector<Step> steps = steps_from_creation(res);
  ASSERT_EQ(14u, steps.size());
  const mxArray *p = steps[4].second;  // P's data, taken last
  EXPECT_NE(nullptr, p);
  const std::vector<Step> expected = {
      {"mxCreateDoubleMatrix", nullptr},
      {"mxGetPr", D.get()}, {"mxGetPr", B.get()}, {"mxGetPr", T.get()}, {"mxGetPr", p},
      {"mxGetPr", D.get()}, {"mxGetN", D.get()}, {"mxGetM", D.get()},
      {"mxGetPr", B.get()}, {"mxGetN", B.get()}, {"mxGetM", B.get()},
      {"mxGetPr", p},       {"mxGetN", p},       {"mxGetM", p}};
  EXPECT_EQ(expected, steps);

  Array ok = Array::row(c.within);
  mexhost::Result good = mod.call(1, {&D, &ok, &T});
  ASSERT_FALSE(good.failed) << good.error;
  std::vector<Step> tail = steps_from_creation(good);
  const mxArray *pg = good.outputs[0].get();
  ASSERT_EQ(17u, tail.size());
  EXPECT_EQ((std::vector<Step>{{"mxGetPr", D.get()}, {"mxGetPr", ok.get()}, {"mxGetPr", pg}}),
            std::vector<Step>(tail.begin() + 14, tail.end()));
}

// The shapes and bounds of each module's worked example.
INSTANTIATE_TEST_SUITE_P(Modules, DipGateway,
                         ::testing::Values(GatewayCase{"troughpick", 12, 3, {4, 13}, {4, 12}},
                                           GatewayCase{"troughpick2", 8, 3, {2, 9}, {2, 8}}),
                         [](const auto &p) { return std::string(p.param.module); });

}  // namespace
