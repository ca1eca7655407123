// lagsquares(X, Y, R, LAGS[, N]) writes into R and creates nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "../../lagdomain/lagsquares_messages.h"
#include "../bitpatterns/cases.h"
#include "../contract/contract.h"
#include "../contract/edge32.h"
#include "../fuzz/examples.h"
#include "../fuzz/fuzz_driver.h"
#include "../fuzz/messages.h"
#include "../storage/layouts.h"
#include "facts.h"
#include "gateway.h"
#include "literal.h"

namespace {

constexpr char name[] = "lagsquares";

// The gateway contract, the fixed messages, the 32-bit edge cases and the example calls.
namespace contract_facts {

using namespace contract;
namespace msg = lagsquares_messages;

const double nan = std::numeric_limits<double>::quiet_NaN();

const std::vector<double> X6 = {1, 2, 3, 4, 5, 6};
const std::vector<double> ONES6 = {1, 1, 1, 1, 1, 1};
const std::vector<double> PAIRS = {0, 2, 1, 0};  // (X lag, Y lag) per column of R

Args four() {
  return of(Array::column(X6), Array::column(ONES6), Array::matrix(2, 2, {-1, -2, -3, -4}),
            Array::matrix(2, 2, PAIRS));
}
Args five() { return plus(four(), num(1)); }

Contract rows() {
  Contract c;
  c.base = five;
  c.nlhs = 0;
  c.outputs = 0;
  c.class_tests = {{0, msg::x_class}, {1, msg::y_class}, {2, msg::r_class}, {3, msg::lags_class}, {4, msg::n_class}};
  c.refusals = {
      {"three inputs", 0, [] { return without_last(four()); }, msg::count},
      {"six inputs, all bad", 0,
       [] {
         Args v;
         for (int i = 0; i < 6; ++i) v.push_back(bad("single"));
         v[2] = Array::matrix(2, 2, {-1, -2, -3, -4});
         return v;
       },
       msg::count},
      {"X int32, Y complex", 0, [] { return with(with(four(), 0, bad("int32")), 1, bad("complex")); }, msg::x_class},
      {"Y sparse", 0, [] { return with(four(), 1, bad("sparse")); }, msg::y_class},
      {"LAGS single", 0, [] { return with(four(), 3, bad("single")); }, msg::lags_class},
      {"LAGS sparse with few stored values", 0, [] { return with(four(), 3, bad("sparse", 2, 1000)); },
       msg::lags_class},
      {"LAGS int8 before N logical", 0, [] { return with(with(four(), 3, bad("int8")), 4, bad("logical")); },
       msg::lags_class},
      {"N char", 0, [] { return with(four(), 4, bad("char")); }, msg::n_class},
      {"N empty", 0, [] { return with(four(), 4, Array::matrix(0, 1)); }, msg::n_empty},
      {"N 1x0", 0, [] { return with(four(), 4, Array::matrix(1, 0)); }, msg::n_empty},
      // Sizes beyond the data model, in each argument.
      {"X of 2^31 rows", 0, [] { return with(four(), 0, huge(p31, 1)); }, msg::too_many_elements},
      {"Y of 2^32 rows", 0, [] { return with(four(), 1, huge(p32, 1)); }, msg::too_many_elements},
      {"R 65536 x 32768", 0, [] { return with(four(), 2, huge(65536, 32768)); }, msg::too_many_elements},
      {"LAGS 2 x 2^30", 0, [] { return with(four(), 3, huge(2, p30)); }, msg::too_many_elements},
      {"R 2^33 x 2", 0, [] { return with(four(), 2, huge(size_t(1) << 33, 2)); }, msg::too_many_elements},
      {"X 1 x 2^32", 0, [] { return with(four(), 0, huge(1, p32)); }, msg::too_many_elements},
      {"X a row", 0, [] { return with(four(), 0, Array::row(X6)); }, msg::not_columns},
      {"Y two columns", 0, [] { return with(four(), 1, Array::matrix(3, 2, ONES6)); }, msg::not_columns},
      {"R 3 columns", 0, [] { return with(four(), 2, Array::matrix(2, 3)); }, msg::column_counts},
      {"LAGS 3 rows", 0, [] { return with(four(), 3, Array::matrix(3, 2)); }, msg::lags_rows},
      {"LAGS 3 rows, 3 columns", 0, [] { return with(four(), 3, Array::matrix(3, 3)); }, msg::column_counts},
      {"R and LAGS without columns", 0,
       [] { return with(with(four(), 2, Array::matrix(2, 0)), 3, Array::matrix(2, 0)); }, msg::empty},
      {"R without rows", 0, [] { return with(four(), 2, Array::matrix(0, 2)); }, msg::empty},
      {"X without rows", 0, [] { return with(four(), 0, Array::matrix(0, 1)); }, msg::empty},
      {"negative lag before short Y", 0, [] { return with(four(), 3, Array::matrix(2, 2, {0, 5, -1, 0})); },
       msg::negative_lag},
      // N*mr past the 32-bit range: refused before any length test could wrap.
      {"N*mr past the 32-bit range", 0,
       [] { return of(Array::column(X6), Array::column(ONES6), huge(1 << 20, 1), Array::matrix(2, 1, {0, 0}), num(4096)); },
       msg::block_too_large},
      {"Y short before X short", 0, [] { return with(four(), 3, Array::matrix(2, 2, {5, 5, 0, 0})); }, msg::y_short,
       "mr*N: 2, ymax: 5, my: 6\n"},
      // N = 3: blocks of 6 samples, and Y's lag 2 reaches past its 6.
      {"Y short with N", 0, [] { return with(four(), 4, num(3)); }, msg::y_short, "mr*N: 6, ymax: 2, my: 6\n"},
      // A large lag plus N*mr beyond the range is simply too long for the data.
      {"large lag plus N*mr past the 32-bit range", 0,
       [] {
         return of(Array::column(X6), Array::column(ONES6), Array::matrix(1000, 1),
                   Array::matrix(2, 1, {0, 2147483000.0}));
       },
       msg::y_short, "mr*N: 1000, ymax: 2147483000, my: 6\n"},
      {"X short", 0,
       [] {
         return of(Array::column({1, 2, 3, 4, 5}), Array::column(std::vector<double>(8, 0.0)),
                   Array::matrix(2, 1, {7, 7}), Array::matrix(2, 1, {4, 0}));
       },
       msg::x_short, "mr*N: 2, xmax: 4, mx: 5\n"},
  };
  return c;
}

// The fixed messages and what comes before them.
fixed::ModuleMessages messages() {
  return {name, fixed::texts(msg::all), {msg::y_short, msg::x_short}, msg::too_many_elements};
}

// Refusals at the 32-bit edge.
void edges(edge32::Cases &c) {
  const std::vector<double> x6 = {1, 2, 3, 4, 5, 6};
  edge32::each_shape(c, "huge X", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(huge(m, n), Array::column(x6), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  edge32::each_shape(c, "huge Y", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(Array::column(x6), huge(m, n), Array::matrix(2, 1), Array::matrix(2, 1));
  });
  edge32::each_shape(c, "huge R", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(Array::column(x6), Array::column(x6), huge(m, n), Array::matrix(2, 1));
  });
  edge32::each_shape(c, "huge LAGS", 0, edge32::any_shape, [=](size_t m, size_t n) {
    return of(Array::column(x6), Array::column(x6), Array::matrix(2, 1), huge(m, n));
  });
  for (double n : {4096.0, 2048.0, 2147483647.0})
    c.push_back({"N*mr past 2^31 - 1", [=] {
                   return of(Array::column(x6), Array::column(x6), huge(1 << 20, 1), Array::matrix(2, 1), num(n));
                 }, 0, msg::block_too_large});
  c.push_back({"N*mr = 2^31 - 1 is in range, and too long for Y", [=] {
                 return of(Array::column(x6), Array::column(x6), huge(p31 - 1, 1), Array::matrix(2, 1));
               }, 0, msg::y_short, "mr*N: 2147483647, ymax: 0, my: 6\n"});
  c.push_back({"largest lag + N*mr past 2^31 - 1", [=] {
                 return of(huge(p31 - 1, 1), huge(p31 - 1, 1), huge(1 << 21, 1),
                            Array::matrix(2, 1, {2147483000.0, 2147483000.0}));
               }, 0, msg::y_short, "mr*N: 2097152, ymax: 2147483000, my: 2147483647\n"});
}

// Example calls in the fuzz targets' byte form: the worked examples and a
// few refusals.
using fuzzcall::column;
using fuzzcall::Encoder;
using Vec = std::vector<double>;

void examples(fuzzcall::Seeds &s) {
  const Vec x = {1, 2, 3, 4, 5, 6}, ones(6, 1.0), lags = {0, 2, 1, 0};
  auto base = [&](int nrhs) {
    Encoder e = column(nrhs, 0, x);
    e.matrix(6, 1, ones).matrix(2, 2, {-1, -2, -3, -4}).matrix(2, 2, lags);
    return e;
  };
  s.add(base(4));
  for (double n : {2.0, 2.7, 3.0, 0.0, -1.0, nan}) s.add(base(5).scalar(n));
  s.add(base(5).matrix(1, 3, {2, 1, 99}));
  s.add(base(5).matrix(0, 1, {}));
  s.add(base(3));
  for (double lag : {4.0, 3.0})
    s.add(
          column(4, 0, {1, 2, 3, 4, 5}).matrix(8, 1, Vec(8, 0.0)).matrix(2, 1, {7, 7}).matrix(2, 1, {lag, 0}));
  s.add(column(4, 0, x).same_as(0).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, {0, 2, 3, 1}));
  s.add(column(4, 0, x).matrix(6, 1, ones).same_as(0).matrix(2, 1, {0, 0}));
  // R a part of the array that LAGS (and X and Y) are parts of: the first
  // pair's results land on the second pair's lags.
  s.add(column(4, 0, Vec(6, 0.0)).matrix(2, 1, {2, 2}).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2));
  s.add(column(4, 0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0}).same_as(0).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2));
  s.add(column(5, 0, {0, 0, 2, 1, 7, 7, 7, 7}).same_as(0).view_of(0, 2, 2, 2).view_of(0, 0, 2, 2).view_of(0, 2, 1, 1));
  s.add(column(4, 0, x).matrix(6, 1, ones).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, {-0.5, 2, nan, 0}));
  s.add(Encoder(4, 0).matrix(1, 6, x).matrix(6, 1, ones).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, lags));
  s.add(column(4, 0, x).matrix(6, 1, ones).matrix(2, 0, {}).matrix(2, 0, {}));
  s.add(column(4, 0, x).matrix(6, 1, ones).matrix(2, 3, Vec(6, 0.0)).matrix(3, 3, Vec(9, 0.0)));
  s.add(
        Encoder(4, 0).of_class(12, 2, 2).of_class(0, 6, 1, true).matrix(2, 2, {0, 0, 0, 0}).matrix(2, 2, lags));
  s.add(column(4, 0, x).matrix(6, 1, ones).huge(0).matrix(2, 2, lags));
  s.add(column(5, 1, x).matrix(6, 1, ones).matrix(2, 1, {0, 0}).matrix(2, 1, {0, 0}).scalar(4096));
}

// The worked examples: X = 1..6, Y = six ones, pairs (0, 2) and (1, 0), R
// for each N; N is truncated toward zero, only its first element counts,
// and N <= 0 sums empty blocks: +0 whatever R held.
std::vector<worked::Call> worked_calls() {
  const worked::Matrix x = worked::column(X6), y = worked::column(ONES6), lags = worked::matrix(2, 2, PAIRS);
  const worked::Matrix r = worked::matrix(2, 2, {-0.0, 7, nan, 1});
  const struct {
    const char *what;
    Vec n, r;
  } cases[] = {
      {"no N", {}, {0, 1, 1, 4}},        {"N = 1", {1}, {0, 1, 1, 4}},       {"N = 2", {2}, {1, 13, 5, 25}},
      {"N = 2.7", {2.7}, {1, 13, 5, 25}}, {"N = [2 1 99]", {2, 1, 99}, {1, 13, 5, 25}}, {"N = 0", {0}, {0, 0, 0, 0}},
      {"N = -3", {-3}, {0, 0, 0, 0}},     {"N = -0.5", {-0.5}, {0, 0, 0, 0}},
  };
  std::vector<worked::Call> calls;
  for (const auto &c : cases) {
    worked::Call call{c.what, 0, {x, y, r, lags}, {worked::matrix(2, 2, c.r)}};
    if (!c.n.empty()) call.args.push_back(worked::matrix(1, c.n.size(), c.n));
    calls.push_back(call);
  }
  return calls;
}

}  // namespace contract_facts

// The calls of the bit-pattern table.
// lagsquares(X, Y, R, LAGS[, N]) rewrites R: pairs of lags, with and
// without N, X and Y one signal or two.
namespace bit_facts {

using namespace bitcases;
using bitcases::inf;  // not those of <cmath>, which the using-directive leaves beside these
using bitcases::nan;

void make(Rng &r, std::vector<Call> &calls) {
  const double blocks[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 2.9};  // 0: no fifth argument
  for (int32_t i = 0; i < 34; ++i) {
    const double nb = blocks[i % 11];
    const int32_t n = nb == 0 ? 1 : to_int32(nb);
    const int32_t mr = pick(lengths, i + i / 11);
    const int32_t k = pick(widths, i * 5 + 1);
    const bool zero_tau = i % 3 != 2;  // the (0, tau) form users call most
    std::vector<double> lags(2 * k);
    int32_t xmax = 0, ymax = 0;
    for (int32_t c = 0; c < k; ++c) {
      double xl = zero_tau ? 0.0 : (double)r.below(6);
      double yl = zero_tau ? (double)c : (double)r.below(6);
      if (r.chance(0.1)) yl = yl + 0.75;  // truncated toward zero
      lags[2 * c] = xl;
      lags[2 * c + 1] = yl;
      xmax = std::max(xmax, to_int32(xl));
      ymax = std::max(ymax, to_int32(yl));
    }
    // Every fourth call differences a signal with itself.
    const bool same = i % 4 == 1;
    int32_t mx = xmax + n * mr + r.below(3), my = ymax + n * mr + r.below(3);
    if (same) mx = my = std::max(mx, my);
    Call c{name, label("N=%s,mr=%d,K=%d,%s%s", nb == 0 ? "none" : label("%g", nb).c_str(), mr, k,
                               zero_tau ? "0tau" : "pairs", same ? ",X=Y" : ""),
           0, {}, {}, 3};
    c.in.push_back(mat(mx, 1, mixed(r, mx, 0.08)));
    c.in.push_back(same ? c.in[0] : mat(my, 1, mixed(r, my, 0.08)));
    c.in.push_back(mat(mr, k, std::vector<double>(mr * k, -7.0)));
    c.in.push_back(mat(2, k, lags));
    if (nb != 0) c.in.push_back(scalar(nb));
    Mat out = c.in[2];
    literal_lagsquares(c.in[0].v.data(), c.in[1].v.data(), out.v.data(), lags.data(), n, mr, k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

}  // namespace bit_facts

// The shared-storage layouts.
// lagsquares(X, Y, R, LAGS[, N]) writes into R.  The first four layouts are
// the calls that read outside X before the pairs took the checked lags.
namespace storage_facts {

using namespace layouts;

const double nan = std::numeric_limits<double>::quiet_NaN();

std::vector<Layout> table() {
  std::vector<Layout> t;
  std::vector<double> a998(1000, 0.0);
  a998[0] = 998;
  t.push_back({name, 0, "R_over_LAGS_columns",
               "R = A(3:6) as 2x2 over LAGS = A(1:4) as 2x2: pair 2 takes its checked lags (0, 0), not pair 1's "
               "results (4, 4); A becomes [0 0 4 4 4 4]",
               std::vector<double>(6, 0.0),
               {own(2, 1, {0, 0}), own(2, 1, {2, 2}), view(2, 2, 2), view(0, 2, 2)}});
  t.push_back({name, 0, "R_over_LAGS_huge_square",
               "as above with Y = [46340; 0]: A becomes [0 0 2147395600 0 2147395600 0]; the square is a result, "
               "never a lag",
               std::vector<double>(6, 0.0),
               {own(2, 1, {0, 0}), own(2, 1, {46340, 0}), view(2, 2, 2), view(0, 2, 2)}});
  t.push_back({name, 0, "R_over_LAGS_NaN_square",
               "as above with X = [NaN; 0]: A becomes [0 0 NaN 0 NaN 0]; the NaN is a result, never a lag",
               std::vector<double>(6, 0.0),
               {own(2, 1, {nan, 0}), own(2, 1, {0, 0}), view(2, 2, 2), view(0, 2, 2)}});
  t.push_back({name, 0, "X_Y_R_LAGS_one_array",
               "X = Y = A (1000 samples), R = A(3:6), LAGS = A(1:4): pair 1 (998, 0) writes 996004 and 0 over "
               "pair 2's lags, which stay (0, 0); A(1:6) becomes [998 0 996004 0 0 0]",
               a998, {view(0, 1000, 1), view(0, 1000, 1), view(2, 2, 2), view(0, 2, 2)}});
  t.push_back({name, 0, "R_over_later_LAGS_3_rows",
               "R (3 rows) from A's element 1 over LAGS (2x4) from element 0: every pair after the first has its "
               "lags overwritten before it starts and takes the checked ones; A becomes "
               "[0 4 0 25 6.25 25 9 9 1 16 1 36 9]",
               {0, 1, 2, 0, 1, 1, 0, 2, 9, 9, 9, 9, 9},
               {own(8, 1, {1, 2, 3, 4, 5, 6, 7, 8}), own(8, 1, {0.5, -1, 2, 8, 0, 3, 1, -2}), view(1, 3, 4),
                view(0, 2, 4)}});
  t.push_back({name, 0, "R_is_LAGS",
               "R and LAGS the same 2x3 part of A: each pair reads its lags before its results replace them; A "
               "becomes [9 0 9 9 1 0 9 9]",
               {9, 0, 1, 1, 2, 0, 1, 9},
               {own(5, 1, {1, 2, 3, 4, 5}), own(5, 1, {0, 1, -1, 2, -2}), view(1, 2, 3), view(1, 2, 3)}});
  t.push_back({name, 0, "R_over_LAGS_with_N",
               "N = 2 from A's element in LAGS's second column, which R overwrites: N and the lags are the values "
               "the gateway checked; A becomes [0 0 74 10 20 4 7 7]",
               {0, 0, 2, 1, 7, 7, 7, 7},
               {own(8, 1, {1, 2, 3, 4, 5, 6, 7, 8}), own(8, 1, {8, 7, 6, 5, 4, 3, 2, 1}), view(2, 2, 2), view(0, 2, 2),
                view(2, 1, 1)}});
  t.push_back({name, 0, "R_over_X",
               "R = A(5:8) as 2x2 over the samples X = Y = A(1:8), pairs (0, 5) and (4, 0): the literal order, "
               "the second pair reading the first one's results as samples; A becomes [1 2 3 4 25 25 576 529]",
               {1, 2, 3, 4, 5, 6, 7, 8},
               {view(0, 8, 1), view(0, 8, 1), view(4, 2, 2), own(2, 2, {0, 5, 4, 0})}});
  t.push_back({name, 0, "R_over_Y_N3",
               "N = 3, R = A(2:3) as 1x2 over Y = A(1:12), pairs (0, 0) and (3, 1): the second pair's block "
               "starts at the first one's result; A(2:3) becomes [5.6875 98.72265625]",
               iota(12, 0.25),
               {own(6, 1, {1, -1, 2, -2, 3, -3}), view(0, 12, 1), view(1, 1, 2), own(2, 2, {0, 0, 3, 1}),
                own(1, 1, {3})}});
  t.push_back({name, 0, "same_array_everywhere", "X = Y = R = LAGS = N = A = [0; 0]: every result is 0",
               {0, 0}, {view(0, 2, 1), view(0, 2, 1), view(0, 2, 1), view(0, 2, 1), view(0, 2, 1)}});
  t.push_back({name, 0, "X_Y_odd_views_R_own",
               "X = A(2:40) and Y = A(4:40), R of its own (9 rows, 3 pairs): what copies of X and Y give, "
               "R = [4 16 256] in every row",
               iota(40, -9.5),
               {view(1, 39, 1), view(3, 37, 1), own(9, 3, std::vector<double>(27, -7)),
                own(2, 3, {0, 0, 1, 3, 20, 2})}});
  t.push_back({name, 0, "LAGS_in_X_R_own",
               "LAGS = A(1:4) inside the samples X = Y = A: A unchanged, R = [1 4; 4 1; 16 1]",
               {0, 2, 1, 0, 5, 6, 7, 8},
               {view(0, 8, 1), view(0, 8, 1), own(3, 2, std::vector<double>(6, -7)), view(0, 2, 2)}});
  return t;
}

// The gateway checks the lags and N before the kernel runs, and the kernel
// takes the lags from its own copy of them.
void in_place(const Layout &l, const std::vector<double *> &at) {
  const std::vector<Arg> &g = l.args;
  const std::vector<double> lags(at[3], at[3] + 2 * g[3].cols);
  const int32_t n = g.size() == 5 ? to_int32(at[4][0]) : 1;
  literal_lagsquares(at[0], at[1], at[2], lags.data(), n, int32_t(g[2].rows), int32_t(g[2].cols));
}

}  // namespace storage_facts

// The fuzz target: what a call that returned must leave.
// lagsquares(X, Y, R, LAGS[, N]): R is rewritten in place, nothing is created.
namespace fuzz_facts {

// The literal loop fed the lags and N the gateway checked, as they were
// before any result was written: R may be a part of the same array as LAGS,
// X and Y, and each result sees the results before it in the samples.
void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  const int32_t n = in.size() == 5 ? fuzzcall::to_int32(r.args[4][0]) : 1;
  const std::vector<double> lags(r.args[3], r.args[3] + 2 * mxGetN(in[3]));
  literal_lagsquares(r.args[0], r.args[1], r.args[2], lags.data(), n, int32_t(mxGetM(in[2])), int32_t(mxGetN(in[2])));
}

// The checked lags are copied into one block of scratch where R shares
// storage with LAGS.
int scratch(const std::vector<const mxArray *> &in) { return fuzzcall::storage_meets(in[2], in[3]) ? 1 : 0; }

fuzzcall::Target target() {
  fuzzcall::Target t;
  t.outputs = fuzzcall::no_outputs;
  t.reference = reference;
  t.scratch_for = scratch;
  return t;
}

}  // namespace fuzz_facts

[[maybe_unused]] const bool registered = facts::Module(name)
    .contract(contract_facts::rows)
    .messages(contract_facts::messages)
    .edge32(contract_facts::edges)
    .examples(contract_facts::examples)
    .bit_calls(12, bit_facts::make)
    .layouts(storage_facts::table, storage_facts::in_place)
    .fuzz(fuzz_facts::target())
    .worked(contract_facts::worked_calls)
    .done();

}  // namespace
