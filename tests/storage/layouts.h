// The table of shared-storage layouts: calls whose arguments are parts of
// one array A, as a host passes A(:), A(2:3), A(:, 2) or reshape(A(...))
// without copying A, for every module.  Each layout names A's values, each
// argument as a view of A (an element offset and a shape) or as an array of
// its own, and the rule its result follows:
//
//   - read-only over read-only: a module that writes no argument gives what
//     it gives for copies of its arguments, and A is left as it was;
//   - in place: the module's literal loop run on A itself, so each result
//     sees the writes of the results before it in the loop's order, with
//     two exceptions: every value the gateway reads before the kernel (a
//     count, a width, and lagsquares' lags) is the one it held when the call
//     began, the value the gateway checked.
//
// tests/storage_test.cpp runs every layout through the module files with
// the elements of A outside every argument made inaccessible under
// AddressSanitizer and valgrind, and checks layouts.txt, which this table
// writes (with the results the rule gives) for the Octave suite
// (tests/octave/storage.tst): there each view is reshape(A(o+1:o+r*c), r, c).
#ifndef TESTS_STORAGE_LAYOUTS_H
#define TESTS_STORAGE_LAYOUTS_H

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "literal.h"
#include "loader.h"

namespace layouts {

struct Arg {
  bool view;                  // a part of A, or an array of its own
  size_t offset, rows, cols;  // offset: A's element where a view starts
  std::vector<double> values;  // of an array of its own, column-major
};
inline Arg view(size_t offset, size_t rows, size_t cols) { return {true, offset, rows, cols, {}}; }
inline Arg own(size_t rows, size_t cols, std::vector<double> v) {
  if (v.size() != rows * cols) throw std::invalid_argument("values do not fill the array");
  return {false, 0, rows, cols, std::move(v)};
}

struct Layout {
  std::string module;
  int nargout;
  std::string label;  // one word
  std::string gives;  // what the call gives, in words
  std::vector<double> a;
  std::vector<Arg> args;
};

// What a call leaves: A, every argument of its own, and the created outputs.
struct Shape {
  size_t rows, cols;
  std::vector<double> v;
};
struct Outcome {
  std::vector<double> a;
  std::vector<std::vector<double>> own;  // per argument; empty for views
  std::vector<Shape> outputs;
};

inline std::vector<double> iota(size_t n, double from = 1) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = from + double(i);
  return v;
}

inline const std::vector<Layout> &all() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  static const std::vector<Layout> table = [&] {
    std::vector<Layout> t;
    // lagsquares(X, Y, R, LAGS[, N]).  The first four are the calls that
    // read outside X before the pairs took the checked lags.
    std::vector<double> a998(1000, 0.0);
    a998[0] = 998;
    t.push_back({"lagsquares", 0, "R_over_LAGS_columns",
                 "R = A(3:6) as 2x2 over LAGS = A(1:4) as 2x2: pair 2 takes its checked lags (0, 0), not pair 1's "
                 "results (4, 4); A becomes [0 0 4 4 4 4]",
                 std::vector<double>(6, 0.0),
                 {own(2, 1, {0, 0}), own(2, 1, {2, 2}), view(2, 2, 2), view(0, 2, 2)}});
    t.push_back({"lagsquares", 0, "R_over_LAGS_huge_square",
                 "as above with Y = [46340; 0]: A becomes [0 0 2147395600 0 2147395600 0]; the square is a result, "
                 "never a lag",
                 std::vector<double>(6, 0.0),
                 {own(2, 1, {0, 0}), own(2, 1, {46340, 0}), view(2, 2, 2), view(0, 2, 2)}});
    t.push_back({"lagsquares", 0, "R_over_LAGS_NaN_square", "as above with X = [NaN; 0]: A becomes [0 0 NaN 0 NaN 0]; the NaN is a result, never a lag",
                 std::vector<double>(6, 0.0),
                 {own(2, 1, {nan, 0}), own(2, 1, {0, 0}), view(2, 2, 2), view(0, 2, 2)}});
    t.push_back({"lagsquares", 0, "X_Y_R_LAGS_one_array",
                 "X = Y = A (1000 samples), R = A(3:6), LAGS = A(1:4): pair 1 (998, 0) writes 996004 and 0 over "
                 "pair 2's lags, which stay (0, 0); A(1:6) becomes [998 0 996004 0 0 0]",
                 a998, {view(0, 1000, 1), view(0, 1000, 1), view(2, 2, 2), view(0, 2, 2)}});
    t.push_back({"lagsquares", 0, "R_over_later_LAGS_3_rows",
                 "R (3 rows) from A's element 1 over LAGS (2x4) from element 0: every pair after the first has its "
                 "lags overwritten before it starts and takes the checked ones; A becomes "
                 "[0 4 0 25 6.25 25 9 9 1 16 1 36 9]",
                 {0, 1, 2, 0, 1, 1, 0, 2, 9, 9, 9, 9, 9},
                 {own(8, 1, {1, 2, 3, 4, 5, 6, 7, 8}), own(8, 1, {0.5, -1, 2, 8, 0, 3, 1, -2}), view(1, 3, 4),
                  view(0, 2, 4)}});
    t.push_back({"lagsquares", 0, "R_is_LAGS", "R and LAGS the same 2x3 part of A: each pair reads its lags before its results replace them; A "
                 "becomes [9 0 9 9 1 0 9 9]",
                 {9, 0, 1, 1, 2, 0, 1, 9},
                 {own(5, 1, {1, 2, 3, 4, 5}), own(5, 1, {0, 1, -1, 2, -2}), view(1, 2, 3), view(1, 2, 3)}});
    t.push_back({"lagsquares", 0, "R_over_LAGS_with_N",
                 "N = 2 from A's element in LAGS's second column, which R overwrites: N and the lags are the values "
                 "the gateway checked; A becomes [0 0 74 10 20 4 7 7]",
                 {0, 0, 2, 1, 7, 7, 7, 7},
                 {own(8, 1, {1, 2, 3, 4, 5, 6, 7, 8}), own(8, 1, {8, 7, 6, 5, 4, 3, 2, 1}), view(2, 2, 2), view(0, 2, 2),
                  view(2, 1, 1)}});
    t.push_back({"lagsquares", 0, "R_over_X",
                 "R = A(5:8) as 2x2 over the samples X = Y = A(1:8), pairs (0, 5) and (4, 0): the literal order, "
                 "the second pair reading the first one's results as samples; A becomes [1 2 3 4 25 25 576 529]",
                 {1, 2, 3, 4, 5, 6, 7, 8},
                 {view(0, 8, 1), view(0, 8, 1), view(4, 2, 2), own(2, 2, {0, 5, 4, 0})}});
    t.push_back({"lagsquares", 0, "R_over_Y_N3",
                 "N = 3, R = A(2:3) as 1x2 over Y = A(1:12), pairs (0, 0) and (3, 1): the second pair's block "
                 "starts at the first one's result; A(2:3) becomes [5.6875 98.72265625]",
                 iota(12, 0.25),
                 {own(6, 1, {1, -1, 2, -2, 3, -3}), view(0, 12, 1), view(1, 1, 2), own(2, 2, {0, 0, 3, 1}), own(1, 1, {3})}});
    t.push_back({"lagsquares", 0, "same_array_everywhere", "X = Y = R = LAGS = N = A = [0; 0]: every result is 0",
                 {0, 0}, {view(0, 2, 1), view(0, 2, 1), view(0, 2, 1), view(0, 2, 1), view(0, 2, 1)}});
    t.push_back({"lagsquares", 0, "X_Y_odd_views_R_own",
                 "X = A(2:40) and Y = A(4:40), R of its own (9 rows, 3 pairs): what copies of X and Y give, "
                 "R = [4 16 256] in every row",
                 iota(40, -9.5),
                 {view(1, 39, 1), view(3, 37, 1), own(9, 3, std::vector<double>(27, -7)), own(2, 3, {0, 0, 1, 3, 20, 2})}});
    t.push_back({"lagsquares", 0, "LAGS_in_X_R_own",
                 "LAGS = A(1:4) inside the samples X = Y = A: A unchanged, R = [1 4; 4 1; 16 1]", {0, 2, 1, 0, 5, 6, 7, 8},
                 {view(0, 8, 1), view(0, 8, 1), own(3, 2, std::vector<double>(6, -7)), view(0, 2, 2)}});

    // meanscale(X).
    t.push_back({"meanscale", 0, "odd_offset_column", "X = A(2:6) of A = [-5 5 2 -1 4 3 100]: A becomes [-5 1 1 0 2 4/3 100]",
                 {-5, 5, 2, -1, 4, 3, 100}, {view(1, 5, 1)}});
    t.push_back({"meanscale", 0, "reshape_columns", "X = A(2:9) as 4x2 of A = 1:11: each column as on its own, A becomes [1 1 1 8/7 1.25 1 1 16/15 1.125 "
                 "10 11]", iota(11),
                 {view(1, 4, 2)}});
    t.push_back({"meanscale", 0, "one_column_of_a_matrix", "X = A(:, 2) of a 3x3 A: [3 0.3 0.7] becomes [1 1 1.4], the rest stays",
                 {9, 9, 9, 3, 0.3, 0.7, 9, 9, 9}, {view(3, 3, 1)}});

    // slidetotal(X, N).
    t.push_back({"slidetotal", 0, "N_inside_X", "N = X(2) = 2: N is read before X is rewritten; X = [3 5 7 9 5]",
                 {1, 2, 3, 4, 5}, {view(0, 5, 1), view(1, 1, 1)}});
    t.push_back({"slidetotal", 0, "N_in_rewritten_row", "N = 2.5 in X's first row, which the call rewrites first: A becomes [4 4 6.5 9 11.5 5]",
                 {2.5, 1, 2, 3, 4, 5}, {view(0, 6, 1), view(0, 1, 1)}});
    t.push_back({"slidetotal", 0, "same_array_twice", "slidetotal(A, A) with A = 1x1 [1]: N = 1, A stays 1",
                 {1}, {view(0, 1, 1), view(0, 1, 1)}});
    t.push_back({"slidetotal", 0, "odd_offset_reshape_N_after",
                 "X = A(2:7) as 3x2, N = A(8) = 2 beyond it: each column on its own, A becomes [9 3 5 3 30 50 30 2 9]", {9, 1, 2, 3, 10, 20, 30, 2, 9},
                 {view(1, 3, 2), view(7, 1, 1)}});

    // fracpick(X, IDX).
    t.push_back({"fracpick", 0, "IDX_is_X",
                 "fracpick(A, A): the positions go in ascending order, each reading the samples the ones before it "
                 "rewrote: A becomes [1 0.75 1 3 1.25]",
                 {0.5, 1.5, 0, 3, -1}, {view(0, 5, 1), view(0, 5, 1)}});
    t.push_back({"fracpick", 0, "IDX_over_X_tail",
                 "X = A(1:4), IDX = A(3:6) = [0.5 2.5 1e10 NaN]: position 2.5 reads the 15 that position 0.5 "
                 "wrote; A becomes [10 20 15 8.75 100000000010 NaN]",
                 {10, 20, 0.5, 2.5, 1e10, nan}, {view(0, 4, 1), view(2, 4, 1)}});
    t.push_back({"fracpick", 0, "X_after_IDX_odd",
                 "IDX = A(2:4) and X = A(5:8), apart in one array: what copies give, IDX = [12.5 80 -Inf]", {9, 0.25, 3, -inf, 10, 20, 40, 80},
                 {view(4, 4, 1), view(1, 3, 1)}});

    // The modules that create their results: A is never written, and every
    // result is the one copies of the arguments give.
    t.push_back({"boxblur", 1, "SMOOTH_NPASSES_TRIM_in_X",
                 "X = A as 6x1, SMOOTH = A(2) = 2, NPASSES = A(1) = 2, the fourth argument X itself: what copies "
                 "give, Y = [1.5 2.25 3 4 5 4.25], A unchanged", {2, 2, 3, 4, 5, 6},
                 {view(0, 6, 1), view(1, 1, 1), view(0, 1, 1), view(0, 6, 1)}});
    t.push_back({"boxblur", 1, "odd_offset_reshape", "X = A(2:7) as 3x2, SMOOTH = A(8) = 3: what copies give (5x2), A unchanged", {9, 1, 2, 3, 4, 5, 6, 3},
                 {view(1, 3, 2), view(7, 1, 1)}});
    t.push_back({"troughpick", 1, "B_and_T_in_D", "D = A as 4x2, B = A(1:2) = [0 4], T = A(3) = 1: P = [0 2], A unchanged", {0, 4, 1, 0.5, 5, 3, 0.2, 2},
                 {view(0, 4, 2), view(0, 2, 1), view(2, 1, 1)}});
    t.push_back({"troughpick2", 1, "B_and_T_in_D", "D = A as 4x2, B = A(1:2) = [0 4], T = A(3) = 1: P = [0 2], A unchanged", {0, 4, 1, 0.5, 5, 3, 0.2, 2},
                 {view(0, 4, 2), view(0, 2, 1), view(2, 1, 1)}});
    t.push_back({"troughpick", 1, "D_B_T_one_array", "D = B = A = [0; 1], T = A(1): P = 0", {0, 1},
                 {view(0, 2, 1), view(0, 2, 1), view(0, 1, 1)}});
    t.push_back({"lowspot", 1, "INTERVAL_is_X", "lowspot(A, A), A = [3 1 4 1 5 9 2]: the values are the widths too, K = [2 2 2 4 4 2 7]",
                 {3, 1, 4, 1, 5, 9, 2}, {view(0, 1, 7), view(0, 1, 7)}});
    t.push_back({"lowspot", 1, "overlapping_rows", "X = A(1:6), INTERVAL = A(2:7), both rows: K = [1 2 3 3 5 6]", {2, 3, 1, 2, 5, 1, 3},
                 {view(0, 1, 6), view(1, 1, 6)}});
    t.push_back({"vertexfit", 2, "odd_offset_reshape", "X = A(2:9) as 4x2: what a copy gives, the one interior minimum of column 2 refined (S = 1/6)", {9, 4, 1, 4, 5, 3, 2, 2.5, 7, 9},
                 {view(1, 4, 2)}});
    return t;
  }();
  return table;
}

// Runs f on every argument's storage laid out as the layout says: views into
// a copy of A, arrays of their own as copies.  Returns the pointers.
struct Storage {
  std::vector<double> a;
  std::vector<std::vector<double>> own;
  std::vector<double *> at;
  explicit Storage(const Layout &l) : a(l.a) {
    own.resize(l.args.size());
    for (size_t i = 0; i < l.args.size(); ++i) {
      if (l.args[i].view) continue;
      own[i] = l.args[i].values;
    }
    for (size_t i = 0; i < l.args.size(); ++i)
      at.push_back(l.args[i].view ? a.data() + l.args[i].offset : own[i].data());
  }
};

inline int32_t to_int32(double v) {
  if (v > -2147483649.0 && v < 2147483648.0) return int32_t(v);
  return INT32_MIN;
}

// The rule: an in-place module's literal loop on the shared storage, with the
// values the gateway reads first (lags, counts) taken at the call's start;
// a module that creates its results called on copies of its arguments.
inline Outcome rule(const Layout &l, const mexhost::Module *module) {
  Storage s(l);
  const std::vector<Arg> &g = l.args;
  Outcome o;
  if (l.module == "lagsquares") {
    const std::vector<double> lags(s.at[3], s.at[3] + 2 * g[3].cols);  // the checked lags
    const int32_t n = g.size() == 5 ? to_int32(s.at[4][0]) : 1;
    literal_lagsquares(s.at[0], s.at[1], s.at[2], lags.data(), n, int32_t(g[2].rows), int32_t(g[2].cols));
  } else if (l.module == "meanscale") {
    literal_meanscale(s.at[0], int32_t(g[0].rows), int32_t(g[0].cols));
  } else if (l.module == "slidetotal") {
    const double n = s.at[1][0];
    literal_slidetotal(s.at[0], int32_t(g[0].rows), int32_t(g[0].cols), n);
  } else if (l.module == "fracpick") {
    literal_fracpick(s.at[0], int32_t(g[0].rows), s.at[1], int32_t(g[1].rows));
  } else {
    if (!module) throw std::invalid_argument(l.module + " needs its module file");
    std::vector<mexhost::Array> copies;
    std::vector<const mxArray *> in;
    for (size_t i = 0; i < g.size(); ++i) {
      copies.push_back(mexhost::Array::matrix(g[i].rows, g[i].cols,
                                              std::vector<double>(s.at[i], s.at[i] + g[i].rows * g[i].cols)));
      in.push_back(copies.back().get());
    }
    mexhost::Result r = module->call(l.nargout, in);
    if (r.failed) throw std::runtime_error(l.module + " " + l.label + " refused: " + r.error);
    for (const mexhost::Array &out : r.outputs) o.outputs.push_back({out.rows(), out.cols(), out.values()});
  }
  o.a = s.a;
  o.own = s.own;
  return o;
}

inline std::string hex(const std::vector<double> &v) {
  std::string out;
  char buf[24];
  for (double d : v) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    std::snprintf(buf, sizeof buf, " %016" PRIx64, b);
    out += buf;
  }
  return out;
}

// layouts.txt: every layout with the outcome the rule gives.
inline std::string text(const std::vector<Outcome> &outcomes) {
  std::ostringstream os;
  os << "# lagprims shared-storage layouts: calls whose arguments are parts of one\n"
        "# array A, each with the outcome its rule gives; every double as the 16\n"
        "# hexadecimal digits of its IEEE-754 bits (hex2num reads them; NaN matches\n"
        "# any NaN).  Written by tests/storage/layouts.h (storage_test checks it is\n"
        "# current; the layouts_table target writes it anew); do not edit.\n"
        "#   layout MODULE NARGOUT LABEL   one call\n"
        "#   gives TEXT                    what it gives, in words\n"
        "#   a COUNT BITS...               A, a column\n"
        "#   view OFFSET ROWS COLS         an argument: reshape(A(OFFSET+1:OFFSET+ROWS*COLS), ROWS, COLS)\n"
        "#   own ROWS COLS BITS...         an argument of its own\n"
        "#   after COUNT BITS...           A after the call\n"
        "#   arg K ROWS COLS BITS...       argument K, one of its own, after the call\n"
        "#   out ROWS COLS BITS...         each created output\n";
  const std::vector<Layout> &t = all();
  for (size_t i = 0; i < t.size(); ++i) {
    const Layout &l = t[i];
    os << "layout " << l.module << " " << l.nargout << " " << l.label << "\n";
    os << "gives " << l.gives << "\n";
    os << "a " << l.a.size() << hex(l.a) << "\n";
    for (const Arg &g : l.args) {
      if (g.view)
        os << "view " << g.offset << " " << g.rows << " " << g.cols << "\n";
      else
        os << "own " << g.rows << " " << g.cols << hex(g.values) << "\n";
    }
    const Outcome &o = outcomes[i];
    os << "after " << o.a.size() << hex(o.a) << "\n";
    for (size_t k = 0; k < l.args.size(); ++k)
      if (!l.args[k].view) os << "arg " << k + 1 << " " << l.args[k].rows << " " << l.args[k].cols << hex(o.own[k]) << "\n";
    for (const Shape &s : o.outputs) os << "out " << s.rows << " " << s.cols << hex(s.v) << "\n";
  }
  return os.str();
}

}  // namespace layouts

#endif
