// Every kernel beside its literal loop, at the sizes users meet.  Each case
// runs four ways in one process: the literal loop, the shipped kernel on its
// baseline path, the shipped kernel on its AVX2 path (when the CPU has it),
// and a memcpy of the same bytes.  After the runs a table gives, per case,
// nanoseconds per element, the speed-up over the literal loop and the
// fraction of memory bandwidth (memcpy time over kernel time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cpu.h"
#include "lagsquares.h"
#include "literal.h"

namespace {

// One case: its data are made on first use and dropped when the next case
// starts, so only one case's arrays are alive at a time.
struct Case {
  std::string name;
  double elements;  // what "per element" counts, see the note of each case
  double bytes;     // the larger of the bytes read and the bytes written
  std::function<std::shared_ptr<void>()> make;
  // Runs the kernel once on the data; path < 0 means the literal loop.
  std::function<void(void *, int)> run;
  // Puts the input back before a run, for kernels that rewrite it.
  std::function<void(void *)> reset;
};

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

void add_lagsquares(const char *name, int32_t n, int32_t mr, bool tau) {
  const int32_t len = 200000, k = 500;
  Case c;
  c.name = std::string("lagsquares/") + name;
  // Per squared difference: N*mr*K of them.
  c.elements = double(n) * mr * k;
  c.bytes = std::max(double(len) * 8, double(mr) * k * 8);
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

void register_all() {
  add_lagsquares("N1_pairs_0_tau", 1, 100000, true);
  add_lagsquares("N1_arbitrary", 1, 100000, false);
  add_lagsquares("N256_pairs_0_tau", 256, 700, true);
  add_lagsquares("N256_arbitrary", 256, 700, false);
}

// ---- running and reporting ------------------------------------------------

const char *const variants[] = {"literal", "baseline", "avx2", "memcpy"};

void bench_case(benchmark::State &state, const Case *c, int variant) {
  void *d = data_of(*c);
  std::vector<char> src, dst;
  if (variant == 3) {
    src.assign(size_t(c->bytes), 1);
    dst.assign(size_t(c->bytes), 0);
  }
  for (auto _ : state) {
    if (c->reset) {
      state.PauseTiming();
      c->reset(d);
      state.ResumeTiming();
    }
    if (variant == 3) {
      std::memcpy(dst.data(), src.data(), src.size());
      benchmark::DoNotOptimize(dst.data());
    } else {
      c->run(d, variant - 1);
    }
    benchmark::ClobberMemory();
  }
}

// Collects every run's time and prints the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      std::string full = r.run_name.function_name;
      size_t slash = full.rfind('/');
      // Seconds per run.
      times_[full.substr(0, slash)][full.substr(slash + 1)] =
          r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-36s %10s %10s %8s %10s %8s %8s\n", "case", "literal", "baseline", "x lit", "avx2",
                "x lit", "bw");
    std::printf("%-36s %10s %10s %8s %10s %8s %8s\n", "", "ns/el", "ns/el", "", "ns/el", "", "");
    for (const Case &c : cases()) {
      auto it = times_.find(c.name);
      if (it == times_.end()) continue;
      auto &t = it->second;
      auto per = [&](const char *v) { return t.count(v) ? t[v] * 1e9 / c.elements : 0.0; };
      double lit = per("literal"), base = per("baseline"), avx = per("avx2");
      // The faster shipped path against a memcpy of the same bytes.
      double best = avx > 0 ? avx : base;
      double bw = best > 0 && t.count("memcpy") ? t["memcpy"] * 1e9 / c.elements / best : 0.0;
      std::printf("%-36s %10.3f %10.3f %8.2f ", c.name.c_str(), lit, base, base > 0 ? lit / base : 0.0);
      if (avx > 0)
        std::printf("%10.3f %8.2f ", avx, lit / avx);
      else
        std::printf("%10s %8s ", "-", "-");
      std::printf("%8.2f\n", bw);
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
      if (v == 2 && !avx2) continue;
      benchmark::RegisterBenchmark((c.name + "/" + variants[v]).c_str(), bench_case, &c, v)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
