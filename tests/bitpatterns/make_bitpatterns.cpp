// Writes the table of expected results as bit patterns: every module called
// as a user calls it, over data rich in NaN, infinities, signed zeros,
// subnormals, ties and every vector-length remainder, with the results the
// literal loops give.  The table is made on x86-64 and committed; every test
// host compares its module files with it, so a compiler that fuses a
// multiply-add or reorders a sum is caught even where the literal loops
// compiled by that same compiler would agree with the kernels.
//
//   make_bitpatterns FILE          writes the table to FILE
//   make_bitpatterns --check FILE  fails unless FILE is what it would write
//
// The cases are drawn from a fixed integer generator, so the same program
// gives the same file with any compiler.
#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gateway.h"
#include "literal.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct Mat {
  int32_t rows, cols;
  std::vector<double> v;
};

Mat mat(int32_t rows, int32_t cols, std::vector<double> v) { return {rows, cols, std::move(v)}; }
Mat scalar(double x) { return {1, 1, {x}}; }

// splitmix64: fully defined integer arithmetic, unlike the standard
// library's distributions.
struct Rng {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int32_t below(int32_t n) { return (int32_t)(next() % (uint64_t)n); }
  // In [0, 1) with a full 53-bit mantissa, so sums and products round.
  double unit() { return (double)(next() >> 11) * 0x1p-53; }
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
  bool chance(double p) { return unit() < p; }
};

// The values where code paths could part: NaN, both infinities, both zeros,
// subnormals, the smallest normal, values whose squares overflow, and a few
// small exact values that repeat, so that ties occur.
double special(Rng &r) {
  static const double pool[] = {nan,           inf,      -inf,     0.0,  -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN,
                                3 * DBL_TRUE_MIN, 0x1p-1060, DBL_MIN, 1e300, -1e300, 0.5,  1.5,
                                2.5,           -0.5,     1.0,      2.0};
  return pool[r.below((int32_t)(sizeof pool / sizeof pool[0]))];
}

// Mostly inexact values in [-scale, scale], a share of specials.
std::vector<double> mixed(Rng &r, int32_t n, double share, double scale = 4.0) {
  std::vector<double> v(n);
  for (double &x : v) x = r.chance(share) ? special(r) : r.between(-scale, scale);
  return v;
}

// Values on a coarse grid (ties are common) with a little inexact noise in
// some, and a share of specials.
std::vector<double> grainy(Rng &r, int32_t n, double share, double lo, double hi) {
  std::vector<double> v(n);
  for (double &x : v) {
    if (r.chance(share)) {
      x = special(r);
    } else {
      x = lo + (hi - lo) * (double)r.below(9) / 8.0;
      if (r.chance(0.5)) x = x + r.between(0.0, 0.1);
    }
  }
  return v;
}

// Lengths of every vector remainder and column counts across 4 and 8.
const int32_t lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 33};
const int32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17};
template <size_t N>
int32_t pick(const int32_t (&a)[N], int32_t i) {
  return a[i % (int32_t)N];
}

struct Call {
  std::string module, label;
  int nargout;
  std::vector<Mat> in;
  // Created outputs, or for an in-place module the argument it rewrites.
  std::vector<Mat> out;
  int rewritten = 0;  // 1-based argument number, 0 when outputs are created
};

std::string label(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string label(const char *fmt, ...) {
  char buf[128];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

// Each function below makes one module's calls and finds their results with
// the literal loop, reading the arguments as the module's gateway does.

void lagsquares_calls(std::vector<Call> &calls) {
  Rng r{12};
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
    Call c{"lagsquares", label("N=%s,mr=%d,K=%d,%s%s", nb == 0 ? "none" : label("%g", nb).c_str(), mr, k,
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

void meanscale_calls(std::vector<Call> &calls) {
  Rng r{22};
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = pick(lengths, i), k = pick(widths, i * 7 + i / 12);
    std::vector<double> x = mixed(r, m * k, 0.12);
    // Columns that start with values clipped to zero keep the sum at zero.
    if (i % 5 == 3)
      for (int32_t j = 0; j < k; ++j)
        for (int32_t t = 0; t < std::min(m, 3); ++t) x[j * m + t] = r.chance(0.5) ? -r.unit() : -0.0;
    Call c{"meanscale", label("%dx%d", m, k), 0, {mat(m, k, x)}, {}, 1};
    Mat out = c.in[0];
    literal_meanscale(out.v.data(), m, k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

void slidetotal_calls(std::vector<Call> &calls) {
  Rng r{32};
  const double fracs[] = {0.0, 0.5, 0.0, 0.25, 0.3, 0.0, 0.999};
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(1, pick(lengths, i + 2) - i % 2);
    const int32_t k = pick(widths, i * 5 + 2);
    double frac = fracs[i % 7];
    int32_t f = 1 + r.below(m);
    if (i % 9 == 4) f = m;  // one window over the whole column
    if (frac != 0.0 && f == m) f = m - 1;
    if (f < 1) {
      frac = 0.0;
      f = 1;
    }
    const double n = (double)f + frac;
    Call c{"slidetotal", label("%dx%d,N=%g", m, k, n), 0, {mat(m, k, mixed(r, m * k, 0.08)), scalar(n)}, {}, 1};
    Mat out = c.in[0];
    literal_slidetotal(out.v.data(), m, k, n);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

void boxblur_calls(std::vector<Call> &calls) {
  Rng r{42};
  const double smooths[] = {1, 2, 3, 4, 5, 6, 2.7, 8};
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(2, pick(lengths, i + 1));
    const int32_t k = pick(widths, i * 7 + 3);
    const double smooth = smooths[i % 8];
    const int32_t nargs = 2 + i % 3 + (i % 5 == 4 ? 1 : 0);  // 2, 3 or 4 arguments
    const int32_t npasses = nargs >= 3 ? 1 + r.below(4) : 1;
    const bool trim = nargs == 4;
    const int32_t w = to_int32(smooth), e = npasses * (w - 1), len = m + w + e;
    // Specials spread through every later sample, so most calls have none.
    Call c{"boxblur", label("%dx%d,SMOOTH=%g,NPASSES=%d%s", m, k, smooth, npasses, trim ? ",trim" : ""), 1,
           {mat(m, k, mixed(r, m * k, i % 3 == 0 ? 0.1 : 0.0))}, {}, 0};
    c.in.push_back(scalar(smooth));
    if (nargs >= 3) c.in.push_back(scalar((double)npasses));
    if (trim) c.in.push_back(scalar(1.0));
    const int32_t rows = trim ? m : m + e;
    Mat y = mat(rows, k, std::vector<double>(rows * k));
    std::vector<double> a((size_t)k * len), b((size_t)k * len);
    literal_boxblur(c.in[0].v.data(), m, k, w, npasses, trim, y.v.data(), a.data(), b.data());
    c.out.push_back(y);
    calls.push_back(c);
  }
}

// troughpick and troughpick2 share their call form.
void dip_calls(std::vector<Call> &calls, const char *module, uint64_t seed, double tlo, double thi,
               void (*loop)(const double *, int32_t, int32_t, int32_t, int32_t, double, double *)) {
  Rng r{seed};
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = pick(lengths, i + 3), n = pick(widths, i * 5 + 4);
    double lo = (double)r.below(std::min(m, 3));
    double hi = (double)(m - r.below(2));
    if (i % 8 == 5) hi = lo;                 // an empty range
    if (i % 8 == 6) lo = lo + 0.5;           // bounds truncated toward zero
    double t = r.between(tlo, thi);
    if (i % 11 == 7) t = i % 2 ? nan : inf;  // no dip can pass, or every one
    if (i % 13 == 9) t = -inf;
    Call c{module, label("%dx%d,B=%g:%g,T=%g", m, n, lo, hi, t), 1,
           {mat(m, n, grainy(r, m * n, 0.1, 0.0, 2.0)), mat(1, 2, {lo, hi}), scalar(t)}, {}, 0};
    Mat p = mat(1, n, std::vector<double>(n));
    loop(c.in[0].v.data(), m, n, to_int32(lo), to_int32(hi), t, p.v.data());
    c.out.push_back(p);
    calls.push_back(c);
  }
}

void lowspot_calls(std::vector<Call> &calls) {
  Rng r{62};
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t n = std::max(2, pick(lengths, i + 1) + i % 3);
    std::vector<double> x = grainy(r, n, 0.12, -1.0, 1.0);
    std::vector<double> w(n);
    for (double &v : w) {
      const int32_t pickw = r.below(12);
      if (pickw == 0) v = nan;
      else if (pickw == 1) v = -(double)r.below(4);
      else if (pickw == 2) v = 1e10;  // beyond 32 bits: an empty window
      else if (pickw == 3) v = (double)(2 * n + 1);
      else if (pickw == 4) v = (double)r.below(5) + 0.5;
      else v = (double)r.below(n + 2);
    }
    Call c{"lowspot", label("n=%d", n), 1, {mat(1, n, x), mat(1, n, w)}, {}, 0};
    Mat k = mat(1, n, std::vector<double>(n));
    literal_lowspot(x.data(), w.data(), k.v.data(), n);
    c.out.push_back(k);
    calls.push_back(c);
  }
}

// One vertexfit call on the m x n matrix x, with the literal loop's V and,
// for two outputs, S.
void vertexfit_call(std::vector<Call> &calls, const std::string &name, int32_t m, int32_t n, int nargout,
                    const std::vector<double> &x) {
  Call c{"vertexfit", name, nargout, {mat(m, n, x)}, {}, 0};
  Mat v = mat(m, n, std::vector<double>(size_t(m) * size_t(n))), s = v;
  literal_vertexfit(x.data(), v.v.data(), nargout == 2 ? s.v.data() : nullptr, m, n);
  c.out.push_back(v);
  if (nargout == 2) c.out.push_back(s);
  calls.push_back(c);
}

void vertexfit_calls(std::vector<Call> &calls) {
  Rng r{72};
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(3, pick(lengths, i + 2));
    const int32_t n = pick(widths, i * 7 + 5);
    const int nargout = i % 4 == 3 ? 1 : 2;
    std::vector<double> x = i % 2 ? grainy(r, m * n, 0.1, 0.0, 3.0) : mixed(r, m * n, 0.1);
    vertexfit_call(calls, label("%dx%d,nargout=%d", m, n, nargout), m, n, nargout, x);
  }
  // Neighbours so large that 2*f overflows: (e + g) - 2*f is then
  // -Inf - -Inf, NaN, where a fused multiply-subtract would give -Inf and
  // keep the sample.
  const double big = -1e308;
  vertexfit_call(calls, "8x2,2*f-overflows", 8, 2, 2,
                 {big, big, big, big, -1.7e308, -1.6e308, -1.7e308, 3.0, 1.0, big, big, 2.0, big, big, big, big});
}

void fracpick_calls(std::vector<Call> &calls) {
  Rng r{82};
  for (int32_t i = 0; i < 32; ++i) {
    const int32_t m = std::max(2, pick(lengths, i + 1));
    const int32_t k = pick(lengths, i * 5 + 2) + i % 4;
    std::vector<double> idx(k);
    for (double &p : idx) {
      const int32_t kind = r.below(14);
      if (kind == 0) p = nan;
      else if (kind == 1) p = r.chance(0.5) ? inf : -inf;
      else if (kind == 2) p = r.chance(0.5) ? -0.0 : 0.0;
      else if (kind == 3) p = (double)r.below(m + 2);  // on a sample, and past the last
      else if (kind == 4) p = r.chance(0.5) ? 3e9 : -3e9;  // floors beyond 32 bits
      else if (kind == 5) p = (double)(m - 1) + r.unit();
      else p = r.between(-2.0, (double)m + 2.0);
    }
    Call c{"fracpick", label("m=%d,k=%d", m, k), 0, {mat(m, 1, mixed(r, m, 0.1)), mat(k, 1, idx)}, {}, 2};
    Mat out = c.in[1];
    literal_fracpick(c.in[0].v.data(), m, out.v.data(), k);
    c.out.push_back(out);
    calls.push_back(c);
  }
}

void put_values(std::ostringstream &os, const Mat &a) {
  os << ' ' << a.rows << ' ' << a.cols;
  for (double v : a.v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    char hex[24];
    std::snprintf(hex, sizeof hex, " %016" PRIx64, b);
    os << hex;
  }
  os << '\n';
}

std::string table() {
  std::vector<Call> calls;
  lagsquares_calls(calls);
  meanscale_calls(calls);
  slidetotal_calls(calls);
  boxblur_calls(calls);
  dip_calls(calls, "troughpick", 52, 0.2, 1.2, literal_troughpick);
  dip_calls(calls, "troughpick2", 53, 0.05, 0.6, literal_troughpick2);
  lowspot_calls(calls);
  vertexfit_calls(calls);
  fracpick_calls(calls);

  std::ostringstream os;
  os << "# lagprims bit-pattern table: each module called as a user calls it, with\n"
        "# the results of its literal loop, every double as the 16 hexadecimal\n"
        "# digits of its IEEE-754 bits (hex2num reads them; NaN matches any NaN).\n"
        "# Written by tests/bitpatterns/make_bitpatterns.cpp; do not edit.\n"
        "#   call MODULE NARGOUT LABEL    one call\n"
        "#   in ROWS COLS BITS...         its arguments, in order\n"
        "#   out ROWS COLS BITS...        its created outputs, in order\n"
        "#   arg K ROWS COLS BITS...      argument K after the call (in-place modules)\n";
  for (const Call &c : calls) {
    os << "call " << c.module << ' ' << c.nargout << ' ' << c.label << '\n';
    for (const Mat &a : c.in) {
      os << "in";
      put_values(os, a);
    }
    for (const Mat &a : c.out) {
      if (c.rewritten)
        os << "arg " << c.rewritten;
      else
        os << "out";
      put_values(os, a);
    }
  }
  return os.str();
}

}  // namespace

int main(int argc, char **argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (!check && argc != 2) {
    std::fprintf(stderr, "usage: make_bitpatterns [--check] FILE\n");
    return 2;
  }
  const char *file = argv[argc - 1];
  const std::string text = table();
  if (!check) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return out.good() ? 0 : 1;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream stored;
  stored << in.rdbuf();
  if (stored.str() == text) return 0;
  // Name the first line that differs.
  std::istringstream a(stored.str()), b(text);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = (bool)std::getline(a, la), gb = (bool)std::getline(b, lb);
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      if (!ga) la = "(end of file)";
      if (!gb) lb = "(end of file)";
      size_t col = 0;
      while (col < la.size() && col < lb.size() && la[col] == lb[col]) ++col;
      const size_t from = col > 40 ? col - 40 : 0;
      std::fprintf(stderr,
                   "%s differs from the literal loops' results at line %d, column %zu:\n"
                   "  stored: ...%.80s\n  made:   ...%.80s\n"
                   "Write it anew (docs/building.md: the bit-pattern table) only if the change of results is meant.\n",
                   file, line, col + 1, la.c_str() + std::min(from, la.size()), lb.c_str() + std::min(from, lb.size()));
      break;
    }
  }
  return 1;
}
