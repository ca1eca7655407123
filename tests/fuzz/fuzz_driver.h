// What every fuzz target does with one input: decode it into a call, run the
// module's mexFunction through the stand-in host, and stop the run (abort,
// which libFuzzer reports with the input) on anything beyond the sanitizers'
// reach that a call must never do:
//   - end with a message that is not one of the module's fixed messages;
//   - print a line anywhere but before the messages that have one;
//   - change an argument it does not own, or its in-place argument when it
//     ends in an error;
//   - return outputs of other shapes than the module gives, or store into
//     output slots it should leave empty;
//   - create a matrix or take scratch before an error that comes ahead of
//     creation, create other matrices than it returns, or take scratch
//     where the module takes none;
//   - keep scratch or matrices alive past the call;
//   - leave other values than the target's reference gives when it is run
//     on copies of the arguments with the sizes and values the call states:
//     the kernel's literal loop (bench/reference), or for the dip searches
//     a model stated from what they find.  The module runs the fast path the
//     CPU allows, so every run compares that path with the reference, bit
//     for bit, on whatever shapes the fuzzer makes.
#ifndef TESTS_FUZZ_FUZZ_DRIVER_H
#define TESTS_FUZZ_FUZZ_DRIVER_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../support/registry.h"
#include "call_format.h"
#include "gateway.h"
#include "hostapi.h"
#include "messages.h"
#include "mex.h"
#include "mex_registry.h"

namespace fuzzcall {

struct Output {
  bool stored;
  size_t m, n;
};
inline Output none() { return {false, 0, 0}; }
inline Output matrix(size_t m, size_t n) { return {true, m, n}; }

// What an in-place module leaves: no output.
inline std::vector<Output> no_outputs(int, const std::vector<const mxArray *> &) { return {}; }

// Copies of a call's arguments as they were before it, for the reference; one
// copy for arguments that are one array.  Null for arguments not of class
// double.
struct Reference {
  std::vector<double *> args;
  std::vector<std::vector<double>> outputs;  // per output slot
  // Cleared by a reference for calls whose values no single order fixes.
  bool compared = true;
};

// What a module's facts file says of its fuzz target; the build writes each
// target's LLVMFuzzerTestOneInput, which runs the registered module's.
struct Target {
  const char *module = "";  // set when registered
  // The argument written in place, -1 when the module creates its outputs:
  // the registry's, set when the target runs.
  int inplace = -1;
  // The outputs a call that returned must leave in each of its slots.
  std::vector<Output> (*outputs)(int nlhs, const std::vector<const mxArray *> &in) = no_outputs;
  // Calls that the module accepts but that cost too much time or memory to
  // run here; they are skipped.  May be null.
  bool (*too_costly)(const std::vector<const mxArray *> &in) = nullptr;
  // Checks on the values of returned outputs, true when they are sound.  May be null.
  bool (*sound_values)(const std::vector<const mxArray *> &in, mxArray *const *out, int nslots) = nullptr;
  // mxCalloc blocks a call that returns takes.
  int scratch_blocks = 0;
  // Runs the reference for a call that returned: on r.args for an in-place
  // module, into r.outputs otherwise.  May be null.
  void (*reference)(int nlhs, const std::vector<const mxArray *> &in, Reference &r) = nullptr;
  // mxCalloc blocks a call that returns takes, where that depends on the
  // arguments; scratch_blocks otherwise.  May be null.
  int (*scratch_for)(const std::vector<const mxArray *> &in) = nullptr;
};

// True when the storage of a and b overlaps: parts of one array.
inline bool storage_meets(const mxArray *a, const mxArray *b) {
  const auto *a0 = static_cast<const unsigned char *>(mxGetData(a));
  const auto *b0 = static_cast<const unsigned char *>(mxGetData(b));
  const size_t an = mexhost_storage_bytes(a), bn = mexhost_storage_bytes(b);
  return an != 0 && bn != 0 && a0 < b0 + bn && b0 < a0 + an;
}

// The array that holds a's storage: a itself, or the array a view shows.
inline const mxArray *storage_root(const mxArray *a) {
  const mxArray *base = mexhost_view_base(a);
  return base ? base : a;
}

// How often the call just made asked op.
inline int count_events(const char *op) {
  int n = 0;
  for (size_t i = 0; i < mexhost_trace_size(); ++i)
    if (std::string(mexhost_trace_at(i).op) == op) ++n;
  return n;
}

// The first stored element of an argument as a double, whatever its class:
// what a module that converts narrow classes would see.
inline double first_value(const mxArray *a) {
  if (mexhost_storage_bytes(a) == 0) return 0.0;
  const void *p = mxGetData(a);
  switch (mxGetClassID(a)) {
    case mxDOUBLE_CLASS: return *static_cast<const double *>(p);
    case mxSINGLE_CLASS: return double(*static_cast<const float *>(p));
    case mxINT8_CLASS: return double(*static_cast<const int8_t *>(p));
    case mxUINT8_CLASS: case mxLOGICAL_CLASS: return double(*static_cast<const uint8_t *>(p));
    case mxINT16_CLASS: return double(*static_cast<const int16_t *>(p));
    case mxUINT16_CLASS: case mxCHAR_CLASS: return double(*static_cast<const uint16_t *>(p));
    case mxINT32_CLASS: return double(*static_cast<const int32_t *>(p));
    case mxUINT32_CLASS: return double(*static_cast<const uint32_t *>(p));
    case mxINT64_CLASS: return double(*static_cast<const int64_t *>(p));
    case mxUINT64_CLASS: return double(*static_cast<const uint64_t *>(p));
    default: return 0.0;
  }
}

// The modules' own conversion of a double to a signed 32-bit count.
using ::to_int32;


[[noreturn]] inline void finding(const Target &t, const std::string &what) {
  std::fprintf(stderr, "\n*** %s: %s\n", t.module, what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Bytes of every part; a virtual array has its small block only.
inline std::vector<unsigned char> snapshot(const mxArray *a) {
  size_t nb = mexhost_storage_bytes(a);
  std::vector<unsigned char> out(static_cast<const unsigned char *>(mxGetData(a)),
                                 static_cast<const unsigned char *>(mxGetData(a)) + nb);
  if (mxIsComplex(a)) {
    const auto *im = reinterpret_cast<const unsigned char *>(mxGetPi(a));
    out.insert(out.end(), im, im + nb);
  }
  return out;
}

inline void same_as_reference(const Target &t, const Call &c, const std::vector<std::vector<unsigned char>> &before,
                           const mxArray *inplace, const std::vector<mxArray *> &slots) {
  // One copy of each array whose storage the arguments show, so that
  // arguments that share storage share it in the copies too.
  std::map<const mxArray *, std::vector<double>> copies;
  Reference r;
  for (size_t i = 0; i < c.inputs.size(); ++i) {
    const mxArray *a = c.inputs[i];
    if (mxGetClassID(a) != mxDOUBLE_CLASS) {
      r.args.push_back(nullptr);
      continue;
    }
    const mxArray *root = storage_root(a);
    auto found = copies.find(root);
    if (found == copies.end()) {
      size_t at = 0;
      while (c.inputs[at] != root) ++at;  // a view's array is an earlier argument
      found = copies.emplace(root, std::vector<double>(mexhost_storage_bytes(root) / sizeof(double))).first;
      std::vector<double> &copy = found->second;
      if (!copy.empty()) std::memcpy(copy.data(), before[at].data(), copy.size() * sizeof(double));
    }
    r.args.push_back(found->second.data() + (mxGetPr(a) - mxGetPr(root)));
  }
  t.reference(c.nlhs, c.inputs, r);
  if (!r.compared) return;
  // The first element that differs, or "".  As in the path tests, a NaN
  // matches any NaN: the paths need not carry the same payload.
  auto differs = [](const double *got, const double *want, size_t n) -> std::string {
    for (size_t i = 0; i < n; ++i)
      if (std::memcmp(&got[i], &want[i], sizeof(double)) != 0 && !(std::isnan(got[i]) && std::isnan(want[i]))) {
        uint64_t g, w;
        std::memcpy(&g, &got[i], sizeof g);
        std::memcpy(&w, &want[i], sizeof w);
        char buf[160];
        std::snprintf(buf, sizeof buf, " at element %zu: %.17g (0x%016llx), the loop gives %.17g (0x%016llx)", i,
                      got[i], (unsigned long long)g, want[i], (unsigned long long)w);
        return buf;
      }
    return "";
  };
  if (inplace) {
    // Every array the arguments show, since the in-place one may be a part
    // of another argument's.
    for (auto &copy : copies) {
      std::string d = differs(mxGetPr(copy.first), copy.second.data(), copy.second.size());
      if (!d.empty()) finding(t, "the in-place argument's storage differs from the reference's result" + d);
    }
  }
  for (size_t j = 0; j < r.outputs.size() && j < slots.size(); ++j) {
    if (!slots[j] || mxGetM(slots[j]) * mxGetN(slots[j]) != r.outputs[j].size())
      finding(t, "output " + std::to_string(j + 1) + " is not of the reference's size");
    std::string d = differs(mxGetPr(slots[j]), r.outputs[j].data(), r.outputs[j].size());
    if (!d.empty()) finding(t, "output " + std::to_string(j + 1) + " differs from the reference's result" + d);
  }
}

inline int run_one(const Target &t, const uint8_t *data, size_t size) {
  static const fixed::ModuleMessages &messages = fixed::of(t.module);
  Call c = decode(data, size);
  static const bool tally = std::getenv("FUZZ_OUTCOMES") != nullptr;
  if (t.too_costly && t.too_costly(c.inputs)) return 0;

  const mxArray *inplace = t.inplace >= 0 && size_t(t.inplace) < c.inputs.size() ? c.inputs[size_t(t.inplace)]
                                                                                  : nullptr;
  std::vector<std::vector<unsigned char>> before;
  for (const mxArray *a : c.inputs) before.push_back(snapshot(a));
  size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();

  // Exactly as many slots and inputs as the call states, so that a module
  // reaching past either is caught by AddressSanitizer.
  int nslots = c.nlhs < 1 ? 1 : c.nlhs;
  std::vector<mxArray *> slots(size_t(nslots), nullptr);
  std::vector<const mxArray *> in(c.inputs);
  bool failed = mexhost_call(mexFunction, c.nlhs, slots.data(), int(in.size()), in.data()) != 0;
  std::string error = mexhost_error_message();
  std::string printed = mexhost_printed();

  if (tally) std::fprintf(stderr, "outcome: %s\n", failed ? error.c_str() : "returned");
  if (failed && !fixed::is_fixed(messages, error)) finding(t, "ended with an unknown message: \"" + error + "\"");
  bool may_print = failed && fixed::prints_before(messages, error);
  if (!may_print && !printed.empty()) finding(t, "printed \"" + printed + "\"" + (failed ? " before " + error : ""));
  if (may_print && (printed.empty() || printed.back() != '\n' || printed.find('\n') != printed.size() - 1))
    finding(t, "\"" + error + "\" without one printed line before it: \"" + printed + "\"");

  for (size_t i = 0; i < c.inputs.size(); ++i) {
    // What shares storage with the in-place argument changes with it; the
    // comparison with the reference covers it.
    if (!failed && inplace && (c.inputs[i] == inplace || storage_meets(c.inputs[i], inplace))) continue;
    if (snapshot(c.inputs[i]) != before[i])
      finding(t, "argument " + std::to_string(i + 1) + " changed by a call that " +
                     (failed ? "ended with \"" + error + "\"" : "returned"));
  }

  const int created = count_events("mxCreateDoubleMatrix"), scratch = count_events("mxCalloc");
  if (failed && scratch != 0) finding(t, "took scratch before \"" + error + "\"");
  if (failed && created != 0 && !fixed::comes_after_creation(messages, error))
    finding(t, "created a matrix before \"" + error + "\"");

  size_t kept = 0;
  if (!failed) {
    std::vector<Output> expected = t.outputs(c.nlhs, c.inputs);
    for (int i = 0; i < nslots; ++i) {
      Output e = size_t(i) < expected.size() ? expected[size_t(i)] : none();
      mxArray *a = slots[size_t(i)];
      if (!e.stored && a) finding(t, "stored an output in slot " + std::to_string(i + 1));
      if (!e.stored) continue;
      if (!a) finding(t, "left output slot " + std::to_string(i + 1) + " empty");
      ++kept;
      if (mxGetM(a) != e.m || mxGetN(a) != e.n || mxIsComplex(a) || mxGetClassID(a) != mxDOUBLE_CLASS)
        finding(t, "output " + std::to_string(i + 1) + " is " + std::to_string(mxGetM(a)) + " x " +
                       std::to_string(mxGetN(a)) + ", expected " + std::to_string(e.m) + " x " +
                       std::to_string(e.n));
    }
    if (size_t(created) != kept)
      finding(t, "created " + std::to_string(created) + " matrices, returned " + std::to_string(kept));
    const int blocks_taken = t.scratch_for ? t.scratch_for(c.inputs) : t.scratch_blocks;
    if (scratch != blocks_taken) finding(t, "took " + std::to_string(scratch) + " scratch blocks");
    if (t.sound_values && !t.sound_values(c.inputs, slots.data(), nslots)) finding(t, "unsound output values");
    if (t.reference) same_as_reference(t, c, before, inplace, slots);
  }
  if (mexhost_live_blocks() != blocks) finding(t, "scratch outlived the call");
  if (mexhost_live_arrays() != arrays + kept) finding(t, "matrices outlived the call");
  for (mxArray *a : slots) mxDestroyArray(a);
  return 0;
}

using Targets = testsupport::Registry<Target>;

// One input through the fuzz target the facts file of `module` registered,
// with the module's in-place argument from the registry.
inline int run_module(const char *module, const uint8_t *data, size_t size) {
  static const Target target = [module] {
    for (const Targets::Entry &e : Targets::all())
      if (e.module == module)
        for (const RegisteredModule &m : registered_modules)
          if (e.module == m.name) {
            Target t = e.facts;
            t.module = m.name;
            t.inplace = m.inplace;
            return t;
          }
    std::fprintf(stderr, "no fuzz target registered for %s\n", module);
    std::abort();
  }();
  return run_one(target, data, size);
}

}  // namespace fuzzcall

#endif
