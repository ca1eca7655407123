// Every kernel beside its literal loop, at the sizes users meet.  Each case
// runs four ways in one process: the literal loop, the shipped kernel on its
// baseline path, the shipped kernel on its AVX2 path (when the CPU has it;
// slidetotal and troughpick have one path for every CPU, shown as baseline),
// and a memcpy of the same bytes.  After the runs a table gives, per case,
// nanoseconds per element, the speed-up over the literal loop and the
// fraction of memory bandwidth (memcpy time over kernel time).  On a shared
// machine, run with --benchmark_repetitions=N: the table takes each
// variant's fastest repetition.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "boxblur.h"
#include "cpu.h"
#include "dispatch.h"
#include "fracpick.h"
#include "lagsquares.h"
#include "literal.h"
#include "lowspot.h"
#include "meanscale.h"
#include "slidetotal.h"
#include "troughpick.h"
#include "troughpick2.h"
#include "vertexfit.h"
#include "stream.h"

// ---- probes of the machine, for the bounds ----------------------------------

// Independent operations on the fastest path's vectors, twelve chains of
// each so that no chain's latency shows: op 0 additions, 1 multiplications,
// 2 divisions.  Leaves a sum in out[0] so that nothing is left out.
SIMD_DECLARE_ENTRIES(probe_ops, (double *out, int64_t rounds, int op));

SIMD_BODIES_BEGIN

template <typename V>
ALWAYS_INLINE void probe_ops_body(double *out, int64_t rounds, int op) {
  constexpr int A = 12;
  V a[A];
  for (int i = 0; i < A; ++i) a[i] = splat<V>(1.0 + i / 64.0);
  if (op == 0) {
    const V c = splat<V>(0x1p-40);
    for (int64_t r = 0; r < rounds; ++r)
      for (int i = 0; i < A; ++i) a[i] = a[i] + c;
  } else if (op == 1) {
    const V c = splat<V>(1.0 + 0x1p-40);
    for (int64_t r = 0; r < rounds; ++r)
      for (int i = 0; i < A; ++i) a[i] = a[i] * c;
  } else {
    // Each value goes back and forth between a and 1.5 / a.
    const V c = splat<V>(1.5);
    for (int64_t r = 0; r < rounds; ++r)
      for (int i = 0; i < A; ++i) a[i] = c / a[i];
  }
  V sum = a[0];
  for (int i = 1; i < A; ++i) sum = sum + a[i];
  out[0] = sum[0];
}

SIMD_BODIES_END

SIMD_ENTRIES(probe_ops, (double *out, int64_t rounds, int op), (out, rounds, op));

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The machine as this run finds it: the best of a few tries each.
struct Probes {
  double bandwidth = 0;  // bytes read plus bytes written per ns, from and to memory
  double add_latency = 0;  // ns per addition on one dependent chain
  double add = 0, mul = 0, div = 0;  // ns per lane of independent vector operations
  int lanes = 2;
};
Probes probes;

void measure_probes() {
  // A copy of 128 MB, far beyond the caches, with streaming stores so that
  // the target is written without first being read: bytes read plus bytes
  // written over its time.
  {
    const size_t n = size_t(1) << 24;
    std::vector<double> a(n, 1.0), b(n, 0.0);
    double best = 1e30;
    for (int rep = 0; rep < 5; ++rep) {
      const auto t0 = std::chrono::steady_clock::now();
      for (size_t i = 0; i + 2 <= n; i += 2) stream_store(b.data() + i, vload<v2d>(a.data() + i));
      stream_fence();
      best = std::min(best, seconds_since(t0));
    }
    benchmark::DoNotOptimize(b.data());
    probes.bandwidth = 2.0 * n * 8 / (best * 1e9);
  }
  // One chain of dependent additions.
  {
    const int64_t n = 50000000;
    double best = 1e30, s = 0;
    for (int rep = 0; rep < 3; ++rep) {
      volatile double start = 1.0;
      s = start;
      const auto t0 = std::chrono::steady_clock::now();
      for (int64_t i = 0; i < n; ++i) s = s + 0x1p-40;
      best = std::min(best, seconds_since(t0));
      benchmark::DoNotOptimize(s);
    }
    probes.add_latency = best * 1e9 / n;
  }
  const simd_path path = simd_best();
  probes.lanes = path == SIMD_AVX2 ? 4 : 2;
  double *slot[] = {&probes.add, &probes.mul, &probes.div};
  for (int op = 0; op < 3; ++op) {
    const int64_t rounds = op == 2 ? 2000000 : 20000000;
    double best = 1e30, out = 0;
    for (int rep = 0; rep < 3; ++rep) {
      const auto t0 = std::chrono::steady_clock::now();
      probe_ops_on(path, &out, rounds, op);
      best = std::min(best, seconds_since(t0));
      benchmark::DoNotOptimize(out);
    }
    *slot[op] = best * 1e9 / (double(rounds) * 12 * probes.lanes);
  }
}

// "model name", "cpu family" and "model" of the first CPU, from Linux.
std::string cpu_name() {
  std::ifstream in("/proc/cpuinfo");
  std::string line, name, family, model;
  auto value = [&](const std::string &l) { return l.substr(l.find(':') + 2); };
  // The first CPU's block ends at the first empty line.
  while (std::getline(in, line) && !line.empty()) {
    if (line.rfind("model name", 0) == 0)
      name = value(line);
    else if (line.rfind("cpu family", 0) == 0)
      family = value(line);
    else if (line.rfind("model", 0) == 0)
      model = value(line);
  }
  return name + ", family " + family + " model " + model;
}

// One case: its data are made on first use and dropped when the next case
// starts, so only one case's arrays are alive at a time.
struct Case {
  std::string name;
  double elements;  // what "per element" counts, see the note of each case
  double bytes;     // the larger of the bytes read and the bytes written
  // What the call must do whatever the code, for its bound: the bytes it
  // must read and write (each once), the longest chain of dependent
  // additions its fixed order of operations holds, and its additions
  // (subtractions and comparisons among them), multiplications and
  // divisions.  Filled in by each case; see bound() below.
  struct Work {
    double bytes = 0, chain = 0, adds = 0, muls = 0, divs = 0;
  };
  mutable Work work;
  // For cases whose work depends on their data: counts it once the data
  // are made.
  std::function<void(const void *, Work &)> count;
  std::function<std::shared_ptr<void>()> make;
  // Runs the kernel once on the data; path < 0 means the literal loop.
  std::function<void(void *, int)> run;
  // Puts the input back before a run, for kernels that rewrite it.
  std::function<void(void *)> reset;
  // False for kernels with one code path for every CPU: they get no AVX2 row.
  bool paths = true;
  // A small call, timed per call: its input is put back inside the timing
  // (a copy of a few hundred bytes, the same for every variant and shown as
  // the memcpy column), since pausing the clock costs more than the call.
  bool small = false;
};

// The least time the case can take on this machine, in ns for the whole
// call, and which limit sets it: memory (m), the dependent chain (c), or the
// vector units' additions (a), multiplications (x) or divisions (d).  A
// small call's data stay in the level-1 cache from call to call, so memory
// does not bound it.
double bound(const Case &c, char *limit) {
  const double t[] = {c.small ? 0.0 : c.work.bytes / probes.bandwidth, c.work.chain * probes.add_latency,
                      c.work.adds * probes.add, c.work.muls * probes.mul, c.work.divs * probes.div};
  const char names[] = "mcaxd";
  int at = 0;
  for (int i = 1; i < 5; ++i)
    if (t[i] > t[at]) at = i;
  *limit = names[at];
  return t[at];
}

std::vector<Case> &cases() {
  static std::vector<Case> all;
  return all;
}

std::string current_name;
std::shared_ptr<void> current_data;

void *data_of(const Case &c) {
  if (current_name != c.name) {
    current_data.reset();
    current_data = c.make();
    current_name = c.name;
    if (c.count) c.count(current_data.get(), c.work);
  }
  return current_data.get();
}

std::vector<double> noise(size_t n, uint32_t seed, double lo = -1.0, double hi = 1.0) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(lo, hi);
  std::vector<double> v(n);
  for (double &e : v) e = u(g);
  return v;
}

// ---- lagsquares -----------------------------------------------------------

struct LagData {
  std::vector<double> x, r, lags;
  int32_t n, mr, k;
};

void add_lagsquares(const char *name, int32_t n, int32_t mr, int32_t k, int32_t len, bool tau) {
  Case c;
  c.small = mr * k <= 4096;
  c.name = std::string("lagsquares/") + name;
  // Per squared difference: N*mr*K of them.
  c.elements = double(n) * mr * k;
  c.bytes = std::max(double(len) * 8, double(mr) * k * 8);
  // X read once, R written; each squared difference a subtraction and a
  // multiplication, and for N > 1 an addition on its result's chain of N.
  c.work.bytes = double(len) * 8 + double(mr) * k * 8;
  c.work.chain = n > 1 ? n : 0;
  c.work.adds = c.elements * (n > 1 ? 2 : 1);
  c.work.muls = c.elements;
  c.make = [=] {
    auto d = std::make_shared<LagData>();
    d->x = noise(len, 1);
    d->r.assign(size_t(mr) * k, 0.0);
    d->lags.resize(2 * size_t(k));
    std::mt19937 g(2);
    std::uniform_int_distribution<int32_t> u(0, len - n * mr);
    for (int32_t i = 0; i < k; ++i) {
      d->lags[2 * i] = tau ? 0 : u(g);
      d->lags[2 * i + 1] = tau ? i : u(g);
    }
    d->n = n, d->mr = mr, d->k = k;
    return std::shared_ptr<void>(d);
  };
  c.run = [](void *p, int path) {
    auto *d = static_cast<LagData *>(p);
    // One signal passed as both X and Y, as a user looking for its period does.
    if (path < 0)
      literal_lagsquares(d->x.data(), d->x.data(), d->r.data(), d->lags.data(), d->n, d->mr, d->k);
    else
      lagsquares_on(simd_path(path), d->x.data(), d->x.data(), d->r.data(), d->lags.data(), d->n, d->mr,
                    d->k);
  };
  cases().push_back(c);
}

// ---- the in-place column kernels ------------------------------------------

// A matrix rewritten in place, put back before every run.
struct InPlace {
  std::vector<double> input, x;
};

void add_in_place(const std::string &name, int32_t m, int32_t k, double lo, double hi,
                  std::function<void(double *, int32_t, int32_t, int)> run, Case::Work work,
                  bool paths = true) {
  Case c;
  c.work = work;
  c.work.bytes = 2.0 * m * k * 8;  // read and written back once
  c.paths = paths;
  c.small = m * k <= 4096;
  c.name = name;
  c.elements = double(m) * k;
  c.bytes = double(m) * k * 8;
  c.make = [=] {
    auto d = std::make_shared<InPlace>();
    d->input = noise(size_t(m) * k, 3, lo, hi);
    d->x = d->input;
    return std::shared_ptr<void>(d);
  };
  c.reset = [](void *p) {
    auto *d = static_cast<InPlace *>(p);
    std::memcpy(d->x.data(), d->input.data(), d->x.size() * 8);
  };
  c.run = [=](void *p, int path) { run(static_cast<InPlace *>(p)->x.data(), m, k, path); };
  cases().push_back(c);
}

void add_meanscale(const char *shape, int32_t m, int32_t k) {
  // Values around 0 so that the clipping to +0 takes both branches.
  // Per element a clip, the running sum's addition (one chain of m per
  // column), a test and two divisions.
  Case::Work w;
  w.chain = m;
  w.adds = 3.0 * m * k;
  w.divs = 2.0 * m * k;
  add_in_place(std::string("meanscale/") + shape, m, k, -0.2, 1.0, [](double *x, int32_t m_, int32_t k_, int path) {
    if (path < 0)
      literal_meanscale(x, m_, k_);
    else
      meanscale_on(simd_path(path), x, m_, k_);
  }, w);
}

void add_slidetotal(const char *shape, int32_t m, int32_t k, double n) {
  char name[96];
  std::snprintf(name, sizeof name, "slidetotal/%s_N%g", shape, n);
  // Per row an addition and a subtraction on the column's one chain, and
  // for a fractional N a product and a sum beside it.
  const bool whole = n == std::floor(n);
  Case::Work w;
  w.chain = 2.0 * m;
  w.adds = (whole ? 2.0 : 3.0) * m * k;
  w.muls = whole ? 0.0 : double(m) * k;
  add_in_place(name, m, k, -1.0, 1.0, [n](double *x, int32_t m_, int32_t k_, int path) {
    if (path < 0)
      literal_slidetotal(x, m_, k_, n);
    else
      slidetotal(x, m_, k_, n);
  }, w, false);
}

// ---- boxblur ----------------------------------------------------------------

struct BlurData {
  std::vector<double> x, y, a, b;
};

void add_boxblur(int32_t m, int32_t k, int32_t w, int32_t p) {
  const int32_t e = p * (w - 1), len = m + w + e;
  Case c;
  c.name = "boxblur/" + std::to_string(k) + "x" + std::to_string(m) + "_w" + std::to_string(w) + "_p" +
           std::to_string(p);
  c.small = m * k <= 4096;
  c.elements = double(m) * k;
  // Written: the output and both work buffers.
  c.bytes = double(k) * (m + e) * 8 + 2.0 * k * len * 8;
  // X read and Y written (the work buffers need never leave the caches);
  // per output row and pass a difference, the running sum's addition and a
  // division.  A pass can follow the one before it closely, so a column's
  // chain is one pass's: m + e additions.
  c.work.bytes = double(m) * k * 8 + double(k) * (m + e) * 8;
  c.work.chain = m + e;
  c.work.adds = 2.0 * p * k * (m + e);
  c.work.divs = double(p) * k * (m + e);
  c.make = [=] {
    auto d = std::make_shared<BlurData>();
    d->x = noise(size_t(m) * k, 4);
    d->y.assign(size_t(m + e) * k, 0.0);
    d->a.assign(size_t(len) * k, 0.0);
    d->b.assign(size_t(len) * k, 0.0);
    return std::shared_ptr<void>(d);
  };
  // The host hands over zero-filled buffers on every call.
  c.reset = [](void *q) {
    auto *d = static_cast<BlurData *>(q);
    std::memset(d->a.data(), 0, d->a.size() * 8);
    std::memset(d->b.data(), 0, d->b.size() * 8);
  };
  c.run = [=](void *q, int path) {
    auto *d = static_cast<BlurData *>(q);
    if (path < 0)
      literal_boxblur(d->x.data(), m, k, w, p, false, d->y.data(), d->a.data(), d->b.data());
    else
      boxblur_on(simd_path(path), d->x.data(), m, k, w, p, false, d->y.data(), d->a.data(), d->b.data());
  };
  cases().push_back(c);
}

// ---- troughpick and troughpick2 ---------------------------------------------

struct DipData {
  std::vector<double> d, p;
};

// k columns of m rows shaped like normalised difference functions: near 1,
// with dips toward 0 at multiples of each column's own period.
void add_dips(const char *kernel, int32_t m, int32_t k, bool relative) {
  const int32_t lo = m / 100 + 1, hi = m;
  const double t = relative ? 0.05 : 0.1;
  Case c;
  c.name = std::string(kernel) + "/" + std::to_string(k) + "x" + std::to_string(m);
  c.small = m * k <= 4096;
  c.paths = relative;  // troughpick has one path: dip_scan as it stands
  c.elements = double(m) * k;
  c.bytes = double(m) * k * 8;
  c.make = [=] {
    auto d = std::make_shared<DipData>();
    d->d.resize(size_t(m) * k);
    std::mt19937_64 g(5);
    std::uniform_real_distribution<double> period(m / 50.0, m / 2.2), u(0, 0.08);
    for (int32_t col = 0; col < k; ++col) {
      const double per = period(g);
      for (int32_t j = 0; j < m; ++j) {
        const double phase = std::fmod(j, per) / per;
        d->d[size_t(col) * m + j] = 0.95 * (1 - std::cos(6.283185307179586 * phase)) / 2 + 0.05 + u(g);
      }
    }
    d->p.assign(k, 0.0);
    return std::shared_ptr<void>(d);
  };
  // The search reads a column only down to where it stops, two comparisons
  // per row, with no chain between rows that the predicted branches do not
  // break; troughpick2 first reads every row of the range for the minimum,
  // one comparison each, and carries its threshold from column to column.
  c.count = [=](const void *q, Case::Work &w) {
    const auto *d = static_cast<const DipData *>(q);
    double threshold = t, scanned = 0;
    for (int32_t col = 0; col < k; ++col) {
      const double *x = d->d.data() + size_t(col) * m;
      if (relative) {
        double least = x[lo];
        for (int32_t j = lo + 1; j < hi; ++j) least = x[j] < least ? x[j] : least;
        threshold = threshold + least;
      }
      double v = x[lo];
      int32_t e = hi, j = lo;
      for (; j < e; ++j) {
        if (threshold > x[j] && x[j] <= v) e = std::min<int64_t>(int64_t(j) + j / 2, hi);
        v = x[j] < v ? x[j] : v;
      }
      scanned += j - lo;
    }
    const double ranged = relative ? double(hi - lo) * k : 0.0;
    w.bytes = 8 * (relative ? ranged : scanned) + 8.0 * k;
    w.adds = 2 * scanned + ranged;
    w.chain = relative ? k : 0;
  };
  c.run = [=](void *q, int path) {
    auto *d = static_cast<DipData *>(q);
    if (relative) {
      // The carried threshold soon passes every value, so after the first
      // columns each search stops early and the minimum pass dominates.
      if (path < 0)
        literal_troughpick2(d->d.data(), m, k, lo, hi, t, d->p.data());
      else
        troughpick2_on(simd_path(path), d->d.data(), m, k, lo, hi, t, d->p.data());
    } else if (path < 0) {
      literal_troughpick(d->d.data(), m, k, lo, hi, t, d->p.data());
    } else {
      troughpick(d->d.data(), m, k, lo, hi, t, d->p.data());
    }
  };
  cases().push_back(c);
}

// ---- lowspot ----------------------------------------------------------------

struct SpotData {
  std::vector<double> x, interval, k;
};

void add_lowspot(int32_t n, int32_t width) {
  Case c;
  c.name = "lowspot/" + std::to_string(n) + "_width" + std::to_string(width);
  c.small = n <= 4096;
  c.elements = n;
  c.bytes = 3.0 * n * 8;
  // X and INTERVAL read, K written.  The least of a sliding window needs at
  // least one comparison per element (the one that enters); there is no
  // chain the results must follow.
  c.work.bytes = 3.0 * n * 8;
  c.work.adds = n;
  c.make = [=] {
    auto d = std::make_shared<SpotData>();
    d->x = noise(n, 6);
    d->interval.assign(n, double(width));
    d->k.assign(n, 0.0);
    return std::shared_ptr<void>(d);
  };
  c.run = [=](void *q, int path) {
    auto *d = static_cast<SpotData *>(q);
    if (path < 0)
      literal_lowspot(d->x.data(), d->interval.data(), d->k.data(), n);
    else
      lowspot_on(simd_path(path), d->x.data(), d->interval.data(), d->k.data(), n);
  };
  cases().push_back(c);
}

// ---- vertexfit --------------------------------------------------------------

struct VertexData {
  std::vector<double> x, v, s;
};

void add_vertexfit(int32_t m, int32_t k) {
  Case c;
  c.name = k == 1 ? "vertexfit/" + std::to_string(m) : "vertexfit/" + std::to_string(k) + "x" + std::to_string(m);
  c.small = m * k <= 4096;
  c.elements = double(m) * k;
  c.bytes = 2.0 * m * k * 8;
  // X read, V and S written; per row three comparisons, and at the rows
  // refined (interior minima with a curvature) the literal operations:
  // four additions, six multiplications and two divisions.
  c.work.bytes = 3.0 * m * k * 8;
  c.count = [=](const void *q, Case::Work &w) {
    const auto *d = static_cast<const VertexData *>(q);
    double refined = 0;
    for (int32_t col = 0; col < k; ++col)
      for (int32_t i = 1; i + 1 < m; ++i) {
        const double *x = d->x.data() + size_t(col) * m + i;
        refined += x[-1] >= x[0] && x[1] >= x[0] && (x[-1] + x[1]) - 2.0 * x[0] != 0.0;
      }
    w.adds = 3.0 * m * k + 4 * refined;
    w.muls = 6 * refined;
    w.divs = 2 * refined;
  };
  c.make = [=] {
    auto d = std::make_shared<VertexData>();
    d->x = noise(size_t(m) * k, 7);
    d->v.assign(size_t(m) * k, 0.0);
    d->s.assign(size_t(m) * k, 0.0);
    return std::shared_ptr<void>(d);
  };
  c.run = [=](void *q, int path) {
    auto *d = static_cast<VertexData *>(q);
    if (path < 0)
      literal_vertexfit(d->x.data(), d->v.data(), d->s.data(), m, k);
    else
      vertexfit_on(simd_path(path), d->x.data(), d->v.data(), d->s.data(), m, k);
  };
  cases().push_back(c);
}

// ---- fracpick ---------------------------------------------------------------

struct PickData {
  std::vector<double> x, input, idx;
};

void add_fracpick(int32_t m, int32_t k) {
  Case c;
  c.name = "fracpick/" + std::to_string(m) + "_at_" + std::to_string(k);
  c.small = k <= 4096;
  c.elements = k;
  c.bytes = double(k) * 8;
  // IDX read and written back, and every sample line a position lands on
  // read once (at random, so at most one line per position); per position
  // three additions and a multiplication.
  c.work.bytes = 16.0 * k + std::min(8.0 * m, 64.0 * k);
  c.work.adds = 3.0 * k;
  c.work.muls = k;
  c.make = [=] {
    auto d = std::make_shared<PickData>();
    d->x = noise(m, 8);
    // Mostly inside, a few beyond either end.
    d->input = noise(k, 9, -10.0, m + 10.0);
    d->idx = d->input;
    return std::shared_ptr<void>(d);
  };
  c.reset = [](void *q) {
    auto *d = static_cast<PickData *>(q);
    std::memcpy(d->idx.data(), d->input.data(), d->idx.size() * 8);
  };
  c.run = [=](void *q, int path) {
    auto *d = static_cast<PickData *>(q);
    if (path < 0)
      literal_fracpick(d->x.data(), m, d->idx.data(), k);
    else
      fracpick_on(simd_path(path), d->x.data(), m, d->idx.data(), k);
  };
  cases().push_back(c);
}

void register_all() {
  add_lagsquares("N1_pairs_0_tau", 1, 100000, 500, 200000, true);
  add_lagsquares("N1_arbitrary", 1, 100000, 500, 200000, false);
  add_lagsquares("N256_pairs_0_tau", 256, 700, 500, 200000, true);
  add_lagsquares("N256_arbitrary", 256, 700, 500, 200000, false);
  add_meanscale("1x10000000", 10000000, 1);
  add_meanscale("64x200000", 200000, 64);
  for (double n : {100.0, 100.5}) {
    add_slidetotal("1x10000000", 10000000, 1, n);
    add_slidetotal("64x200000", 200000, 64, n);
  }
  add_boxblur(1000000, 8, 5, 3);
  add_boxblur(1000000, 1, 5, 3);
  add_boxblur(32000, 1, 8, 3);
  add_dips("troughpick", 2000, 5000, false);
  add_dips("troughpick2", 2000, 5000, true);
  add_lowspot(1000000, 200);
  add_lowspot(1000000, 2000);
  add_vertexfit(10000000, 1);
  add_fracpick(1000000, 10000000);

  // Small calls, as a user makes them once per analysis frame: 64 rows and
  // a few columns or lag pairs.
  add_lagsquares("small_N1_64rows_4pairs", 1, 64, 4, 128, true);
  add_lagsquares("small_N16_64rows_4pairs", 16, 64, 4, 1040, true);
  add_meanscale("64x4", 64, 4);
  add_slidetotal("64x4", 64, 4, 5.0);
  add_slidetotal("64x4", 64, 4, 5.5);
  add_boxblur(64, 4, 5, 3);
  add_boxblur(64, 1, 5, 3);
  add_dips("troughpick", 64, 4, false);
  add_dips("troughpick2", 64, 4, true);
  add_lowspot(64, 5);
  add_vertexfit(64, 4);
  add_fracpick(64, 64);
}

// ---- running and reporting ------------------------------------------------

const char *const variants[] = {"literal", "baseline", "avx2", "memcpy"};

void bench_case(benchmark::State &state, const Case *c, int variant) {
  void *d = data_of(*c);
  std::vector<char> src, dst;
  if (variant == 3 && c->small) {
    // A small case's copy column times the putting back of its input alone.
    for (auto _ : state) {
      c->reset(d);
      benchmark::ClobberMemory();
    }
    return;
  }
  if (variant == 3) {
    src.assign(size_t(c->bytes), 1);
    dst.assign(size_t(c->bytes), 0);
  }
  // One untimed run first, so that no variant pays for first touches.
  if (variant != 3) {
    if (c->reset) c->reset(d);
    c->run(d, variant - 1);
  }
  for (auto _ : state) {
    if (c->reset && c->small) {
      c->reset(d);
    } else if (c->reset) {
      state.PauseTiming();
      c->reset(d);
      state.ResumeTiming();
    }
    if (variant == 3) {
      std::memcpy(dst.data(), src.data(), src.size());
      benchmark::DoNotOptimize(src.data());
      benchmark::DoNotOptimize(dst.data());
    } else {
      c->run(d, variant - 1);
    }
    benchmark::ClobberMemory();
  }
}

// Whether a run ended in an error rather than with a time.  Google Benchmark
// 1.7 marks such a run with error_occurred; 1.8 replaced it with skipped,
// which also covers runs the benchmark skipped on purpose.  The first
// overload exists only where the run has skipped, and is preferred there.
template <class R>
auto run_without_time(const R &r, int) -> decltype(static_cast<bool>(r.skipped)) {
  return static_cast<bool>(r.skipped);
}
template <class R>
bool run_without_time(const R &r, long) {
  return r.error_occurred;
}

// Collects every run's time and prints the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      if (r.run_type != Run::RT_Iteration || run_without_time(r, 0)) continue;
      std::string full = r.run_name.function_name;
      size_t slash = full.rfind('/');
      // Seconds per run; with repetitions the least disturbed one.
      const double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      auto &slot = times_[full.substr(0, slash)];
      const std::string variant = full.substr(slash + 1);
      if (!slot.count(variant) || t < slot[variant]) slot[variant] = t;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    std::printf("\n%s, %s\n", cpu_name().c_str(), date);
    std::printf("probes: memory %.1f GB/s (bytes read + written, streamed copy of 128 MB); "
                "%.3f ns per dependent addition; per lane of %d-lane vectors %.4f ns per addition, "
                "%.4f per multiplication, %.4f per division\n",
                probes.bandwidth, probes.add_latency, probes.lanes, probes.add, probes.mul, probes.div);
    // "bound" is the least time the case can take (see bound()), "lim" the
    // limit that sets it and "of bound" the bound over the chosen path's
    // time: the fastest path this CPU runs.
    std::printf("\n%-32s %9s %9s %6s %9s %6s %6s %9s %4s %8s\n", "case", "literal", "baseline", "x lit",
                "avx2", "x lit", "bw", "bound", "lim", "of bound");
    std::printf("%-32s %9s %9s %6s %9s %6s %6s %9s %4s %8s\n", "", "ns/el", "ns/el", "", "ns/el", "", "",
                "ns/el", "", "");
    for (const Case &c : cases()) {
      auto it = times_.find(c.name);
      if (it == times_.end() || c.small) continue;
      auto &t = it->second;
      auto per = [&](const char *v) { return t.count(v) ? t[v] * 1e9 / c.elements : 0.0; };
      double lit = per("literal"), base = per("baseline"), avx = per("avx2");
      // The faster shipped path against a memcpy of the same bytes.
      double best = avx > 0 ? avx : base;
      double bw = best > 0 && t.count("memcpy") ? t["memcpy"] * 1e9 / c.elements / best : 0.0;
      char limit;
      const double least = bound(c, &limit) / c.elements;
      std::printf("%-32s %9.3f %9.3f %6.2f ", c.name.c_str(), lit, base, base > 0 ? lit / base : 0.0);
      if (avx > 0)
        std::printf("%9.3f %6.2f ", avx, lit / avx);
      else
        std::printf("%9s %6s ", "-", "-");
      std::printf("%6.2f %9.3f %4c %7.0f%%\n", bw, least, limit, best > 0 ? 100 * least / best : 0.0);
    }
    // Small calls per call; "copy" is the part of each time that puts the
    // input back (in-place kernels only), left out of the fraction.
    std::printf("\n%-32s %9s %9s %6s %9s %6s %6s %9s %4s %8s\n", "small call", "literal", "baseline",
                "x lit", "avx2", "x lit", "copy", "bound", "lim", "of bound");
    std::printf("%-32s %9s %9s %6s %9s %6s %6s %9s %4s %8s\n", "", "ns", "ns", "", "ns", "", "ns", "ns", "",
                "");
    for (const Case &c : cases()) {
      auto it = times_.find(c.name);
      if (it == times_.end() || !c.small) continue;
      auto &t = it->second;
      auto per = [&](const char *v) { return t.count(v) ? t[v] * 1e9 : 0.0; };
      double lit = per("literal"), base = per("baseline"), avx = per("avx2"), copy = per("memcpy");
      double best = avx > 0 ? avx : base;
      char limit;
      const double least = bound(c, &limit);
      std::printf("%-32s %9.1f %9.1f %6.2f ", c.name.c_str(), lit, base, base > 0 ? lit / base : 0.0);
      if (avx > 0)
        std::printf("%9.1f %6.2f ", avx, lit / avx);
      else
        std::printf("%9s %6s ", "-", "-");
      if (t.count("memcpy"))
        std::printf("%6.1f ", copy);
      else
        std::printf("%6s ", "-");
      std::printf("%9.1f %4c %7.0f%%\n", least, limit, best > copy ? 100 * least / (best - copy) : 0.0);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char **argv) {
  register_all();
  const bool avx2 = cpu_has_avx2();
  for (const Case &c : cases())
    for (int v = 0; v < 4; ++v) {
      if (v == 2 && (!avx2 || !c.paths)) continue;
      if (v == 3 && c.small && !c.reset) continue;
      benchmark::RegisterBenchmark((c.name + "/" + variants[v]).c_str(), bench_case, &c, v)
          ->Unit(c.small ? benchmark::kNanosecond : benchmark::kMillisecond)
          ->UseRealTime();
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  measure_probes();
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
