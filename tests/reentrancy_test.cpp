// Calls of every module from several threads at once, through the stand-in
// host, give what the same calls give one at a time: the modules keep no
// state but the CPU's answer, which the first call finds, and the host keeps
// each call's bookkeeping per thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "call_format.h"
#include "examples.h"
#include "loader.h"
#include "modules.h"

namespace {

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

// Holds every thread until all have arrived, then lets them go together; it
// spins (yielding) rather than sleeps, so that they leave at nearly the
// same moment.
class StartLine {
 public:
  explicit StartLine(size_t threads) : threads_(threads) {}
  void wait() {
    const size_t round = round_.load();
    if (arrived_.fetch_add(1) + 1 == threads_) {
      arrived_.store(0);
      round_.fetch_add(1);
    } else {
      while (round_.load() == round) std::this_thread::yield();
    }
  }

 private:
  const size_t threads_;
  std::atomic<size_t> arrived_{0}, round_{0};
};

// Copies of the module files in a folder of their own: loaded from there,
// each is a module of its own, so that the files loaded from the build
// folder are still uncalled when the threads start.
class ModuleCopies {
 public:
  ModuleCopies() {
    dir_ = std::filesystem::temp_directory_path() /
           ("lagprims-reentrancy-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  ~ModuleCopies() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string copy(const std::string &path) const {
    const std::filesystem::path to = dir_ / std::filesystem::path(path).filename();
    std::filesystem::copy_file(path, to, std::filesystem::copy_options::overwrite_existing);
    return to.string();
  }

 private:
  std::filesystem::path dir_;
};

using Modules = std::map<std::string, std::unique_ptr<mexhost::Module>>;

Modules load(const std::vector<std::string> &names, const ModuleCopies *copies = nullptr) {
  Modules out;
  for (const std::string &name : names) {
    const std::string path = mexhost::module_path(name);
    out[name] = std::make_unique<mexhost::Module>(copies ? copies->copy(path) : path);
  }
  return out;
}

TEST(Reentrancy, ConcurrentCallsMatchCallsOneAtATime) {
  const std::vector<std::string> names = testsupport::built_modules();

  // What each call gives one at a time, from the copies.
  ModuleCopies copies;
  std::vector<fuzzcall::Example> examples;
  std::vector<Outcome> alone;
  std::map<std::string, int> returned, refused;
  {
    const Modules reference = load(names, &copies);
    for (const fuzzcall::Example &ex : fuzzcall::examples()) {
      auto m = reference.find(ex.module);
      if (m == reference.end()) continue;
      examples.push_back(ex);
      alone.push_back(run(*m->second, ex));
      ++(alone.back().failed ? refused : returned)[ex.module];
    }
  }
  // Each module must be seen both working and refusing, or the comparison
  // says little about it.
  for (const std::string &name : names) {
    EXPECT_GE(returned[name], 3) << name;
    EXPECT_GE(refused[name], 1) << name;
  }

  // The modules from the build folder, loaded but not yet called.
  Modules modules = load(names);
  std::vector<Job> jobs;
  for (size_t i = 0; i < examples.size(); ++i)
    jobs.push_back({modules.at(examples[i].module).get(), examples[i], alone[i]});
  std::vector<std::vector<size_t>> firsts(names.size());  // each module's jobs
  for (size_t i = 0; i < jobs.size(); ++i)
    for (size_t n = 0; n < names.size(); ++n)
      if (jobs[i].example.module == names[n]) firsts[n].push_back(i);

  const size_t threads = 8, rounds = 50;
  std::atomic<size_t> mismatches{0};
  std::mutex first_lock;
  std::string first;
  auto check = [&](const Job &job, const char *when) {
    if (run(*job.mod, job.example) == job.alone) return;
    if (mismatches++ == 0) {
      std::lock_guard<std::mutex> lock(first_lock);
      first = job.example.module + ": a call of " + std::to_string(job.example.bytes.size()) + " bytes " + when;
    }
  };
  StartLine start(threads);
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      // Every module's first call comes from all threads at once, each
      // with one of that module's calls.
      for (const std::vector<size_t> &own : firsts) {
        if (own.empty()) continue;  // reported above
        start.wait();
        check(jobs[own[t % own.size()]], "made first");
      }
      // Then every thread walks the calls from its own starting point and
      // stride, so different modules and different endings overlap.
      for (size_t round = 0; round < rounds; ++round)
        for (size_t i = 0; i < jobs.size(); ++i)
          check(jobs[(t * 37 + i * (2 * t + 1) + round) % jobs.size()], "made later");
    });
  for (std::thread &th : pool) th.join();
  EXPECT_EQ(0u, mismatches.load()) << "first: " << first;

  // Unloaded and loaded again, each module finds the CPU's answer afresh.
  modules.clear();
  modules = load(names);
  for (size_t i = 0; i < examples.size(); ++i)
    EXPECT_TRUE(run(*modules.at(examples[i].module), examples[i]) == alone[i])
        << examples[i].module << " after a reload";
}

}  // namespace
