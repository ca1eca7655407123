// Calls of every module from several threads at once, through the stand-in
// host, give what the same calls give one at a time: the modules keep no
// state and the host keeps each call's bookkeeping per thread.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "call_format.h"
#include "examples.h"
#include "loader.h"

namespace {

std::vector<std::string> built_modules() {
  std::vector<std::string> out;
  std::stringstream list(MEX_MODULE_NAMES);
  for (std::string name; std::getline(list, name, ',');) out.push_back(name);
  return out;
}

std::vector<unsigned char> bytes_of(const mxArray *a) {
  size_t nb = mexhost_storage_bytes(a);
  const auto *re = static_cast<const unsigned char *>(mxGetData(a));
  std::vector<unsigned char> out(re, re + nb);
  if (mxIsComplex(a)) {
    const auto *im = reinterpret_cast<const unsigned char *>(mxGetPi(a));
    out.insert(out.end(), im, im + nb);
  }
  return out;
}

// All a caller can see of a call: how it ended, what it printed, every
// argument's bytes afterwards and every output's shape and bytes.
struct Outcome {
  bool failed = false;
  std::string error, printed;
  std::vector<std::vector<unsigned char>> args;
  std::vector<std::vector<size_t>> shapes;
  std::vector<std::vector<unsigned char>> outputs;
  bool operator==(const Outcome &o) const {
    return failed == o.failed && error == o.error && printed == o.printed && args == o.args &&
           shapes == o.shapes && outputs == o.outputs;
  }
};

Outcome run(const mexhost::Module &mod, const fuzzcall::Example &ex) {
  fuzzcall::Call c = fuzzcall::decode(ex.bytes.data(), ex.bytes.size());
  mexhost::Result r = mod.call(c.nlhs, c.inputs);
  Outcome o;
  o.failed = r.failed;
  o.error = r.error;
  o.printed = r.printed;
  for (const mxArray *a : c.inputs) o.args.push_back(bytes_of(a));
  for (const mexhost::Array &out : r.outputs) {
    o.shapes.push_back(out ? std::vector<size_t>{out.rows(), out.cols()} : std::vector<size_t>{});
    o.outputs.push_back(out ? bytes_of(out.get()) : std::vector<unsigned char>{});
  }
  return o;
}

struct Job {
  const mexhost::Module *mod;
  fuzzcall::Example example;
  Outcome alone;
};

TEST(Reentrancy, ConcurrentCallsMatchCallsOneAtATime) {
  std::map<std::string, std::unique_ptr<mexhost::Module>> modules;
  for (const std::string &name : built_modules())
    modules[name] = std::make_unique<mexhost::Module>(mexhost::module_path(name));

  std::vector<Job> jobs;
  std::map<std::string, int> returned, refused;
  for (const fuzzcall::Example &ex : fuzzcall::examples()) {
    auto m = modules.find(ex.module);
    if (m == modules.end()) continue;
    Outcome alone = run(*m->second, ex);
    ++(alone.failed ? refused : returned)[ex.module];
    jobs.push_back({m->second.get(), ex, alone});
  }
  // Each module must be seen both working and refusing, or the comparison
  // says little about it.
  for (const auto &m : modules) {
    EXPECT_GE(returned[m.first], 3) << m.first;
    EXPECT_GE(refused[m.first], 1) << m.first;
  }

  const size_t threads = 8, rounds = 50;
  std::atomic<size_t> mismatches{0};
  std::mutex first_lock;
  std::string first;
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      // Every thread walks the calls from its own starting point and stride,
      // so different modules and different endings overlap.
      for (size_t round = 0; round < rounds; ++round)
        for (size_t i = 0; i < jobs.size(); ++i) {
          const Job &job = jobs[(t * 37 + i * (2 * t + 1) + round) % jobs.size()];
          if (run(*job.mod, job.example) == job.alone) continue;
          if (mismatches++ == 0) {
            std::lock_guard<std::mutex> lock(first_lock);
            first = job.example.module + ": a call of " + std::to_string(job.example.bytes.size()) + " bytes";
          }
        }
    });
  for (std::thread &th : pool) th.join();
  EXPECT_EQ(0u, mismatches.load()) << "first: " << first;
}

}  // namespace
