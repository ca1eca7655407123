// Test-side loader: opens a module file by path, runs its mexFunction on host
// arrays through the stand-in host, and hands back what the call did.
#ifndef MEXHOST_LOADER_H
#define MEXHOST_LOADER_H

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostapi.h"

namespace mexhost {

// An owned host array.
class Array {
 public:
  Array() = default;
  explicit Array(mxArray *a) : a_(a) {}
  Array(Array &&o) noexcept : a_(std::exchange(o.a_, nullptr)) {}
  Array &operator=(Array &&o) noexcept {
    if (this != &o) {
      reset();
      a_ = std::exchange(o.a_, nullptr);
    }
    return *this;
  }
  Array(const Array &) = delete;
  Array &operator=(const Array &) = delete;
  ~Array() { reset(); }

  // Real double m x n matrix from column-major values (missing ones are 0).
  static Array matrix(size_t m, size_t n, std::initializer_list<double> values = {});
  static Array matrix(size_t m, size_t n, const std::vector<double> &values);
  static Array column(const std::vector<double> &values) { return matrix(values.size(), 1, values); }
  static Array row(const std::vector<double> &values) { return matrix(1, values.size(), values); }
  static Array scalar(double v) { return matrix(1, 1, {v}); }
  // Any class, complexity and sparsity, zero-filled.
  static Array of_class(mxClassID cls, size_t m, size_t n, bool complex_ = false, bool sparse = false,
                        size_t nzmax = 1);
  // Reports m x n without the storage for it.
  static Array virtual_size(mxClassID cls, size_t m, size_t n);
  // m x n elements of base's storage from element `offset` on, shared with
  // base (mexhost_create_view); base must outlive it.
  static Array view(const Array &base, size_t offset, size_t m, size_t n);

  mxArray *get() const { return a_; }
  explicit operator bool() const { return a_ != nullptr; }
  size_t rows() const { return mxGetM(a_); }
  size_t cols() const { return mxGetN(a_); }
  double *data() const { return mxGetPr(a_); }
  std::vector<double> values() const;
  // Every stored byte of every part: an argument left untouched keeps these.
  std::vector<unsigned char> bytes() const;
  Array clone() const;

 private:
  void reset();
  mxArray *a_ = nullptr;
};

struct Result {
  bool failed = false;
  std::string error;
  std::string printed;
  std::vector<Array> outputs;  // max(nlhs, 1) slots; an empty one is null
  std::vector<mexhost_event> trace;
};

class Module {
 public:
  explicit Module(const std::string &path);
  ~Module();
  Module(const Module &) = delete;
  Module &operator=(const Module &) = delete;

  // Calls mexFunction with nlhs requested outputs.  Inputs stay the caller's.
  Result call(int nlhs, const std::vector<const mxArray *> &inputs) const;
  Result call(int nlhs, std::initializer_list<const Array *> inputs) const;

  // The two values mexfilerequiredapiversion stores; false when the module
  // does not export it.
  bool api_version(uint32_t &release, uint32_t &array_api) const;

 private:
  void *handle_ = nullptr;
  mexhost_entry entry_ = nullptr;
  void (*version_)(uint32_t *, uint32_t *) = nullptr;
};

// Path of a built module file: MEXHOST_MODULE_DIR/name + the platform's
// extension, unless the environment names another folder.
std::string module_path(const std::string &name);

}  // namespace mexhost

#endif
