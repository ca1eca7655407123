/*
 * Makes host arrays for tests, loads a module's shared library and runs its entry, collecting what
 * the call did. The Array factories wrap a new host array at once, so a later throw still destroys
 * it. A call lends its inputs to the host, then copies out the error text, the printed text and
 * the trace, which the next call on the same thread replaces, and takes ownership of the arrays
 * left in the output slots.
 */
#include "loader.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace mexhost {

Array Array::matrix(size_t m, size_t n, const std::vector<double> &values) {
  Array a(mexhost_create(mxDOUBLE_CLASS, m, n, false, false, 0));
  if (!a) throw std::bad_alloc();
  // The product cannot have wrapped, because creation refuses such sizes. A 2 x 3 matrix given 4
  // values keeps its last two elements at 0; 7 values throw.
  if (values.size() > m * n) throw std::invalid_argument("more values than elements");
  std::copy(values.begin(), values.end(), a.data());
  return a;
}

Array Array::matrix(size_t m, size_t n, std::initializer_list<double> values) {
  return matrix(m, n, std::vector<double>(values));
}

Array Array::of_class(mxClassID cls, size_t m, size_t n, bool complex_, bool sparse, size_t nzmax) {
  Array a(mexhost_create(cls, m, n, complex_, sparse, nzmax));
  if (!a) throw std::bad_alloc();
  return a;
}

Array Array::virtual_size(mxClassID cls, size_t m, size_t n) {
  Array a(mexhost_create_virtual(cls, m, n));
  if (!a) throw std::bad_alloc();
  return a;
}

Array Array::view(const Array &base, size_t offset, size_t m, size_t n) {
  Array a(mexhost_create_view(base.get(), offset, m, n));
  if (!a) throw std::invalid_argument("a view must show elements of a real double array");
  return a;
}

std::vector<double> Array::values() const {
  const double *p = mxGetPr(a_);
  // The length follows the storage, not rows times columns: a virtual double array gives the 2
  // values it owns.
  return std::vector<double>(p, p + mexhost_storage_bytes(a_) / sizeof(double));
}

std::vector<unsigned char> Array::bytes() const {
  size_t nb = mexhost_storage_bytes(a_);
  std::vector<unsigned char> out(nb);
  if (nb == 0) return out;
  std::memcpy(out.data(), mxGetData(a_), nb);
  if (mxIsComplex(a_)) {
    const auto *im = reinterpret_cast<const unsigned char *>(mxGetPi(a_));
    // Both parts have the same size, so a 2 x 1 complex double gives 16 real bytes, then 16
    // imaginary ones.
    out.insert(out.end(), im, im + nb);
  }
  return out;
}

// The last creation argument recovers the stored element count, which sizes a sparse copy and is
// ignored for a full one. The clone of a view gets storage of its own.
Array Array::clone() const {
  Array c(mexhost_create(mxGetClassID(a_), mxGetM(a_), mxGetN(a_), mxIsComplex(a_), mxIsSparse(a_),
                         mexhost_storage_bytes(a_) / mxGetElementSize(a_)));
  if (!c) throw std::bad_alloc();
  size_t nb = mexhost_storage_bytes(a_);
  if (nb == 0) return c;
  std::memcpy(mxGetData(c.a_), mxGetData(a_), nb);
  if (mxIsComplex(a_)) std::memcpy(mxGetPi(c.a_), mxGetPi(a_), nb);
  return c;
}

void Array::reset() {
  if (a_) mxDestroyArray(a_);
  a_ = nullptr;
}

Module::Module(const std::string &path) {
#if defined(_WIN32)
  HMODULE h = LoadLibraryA(path.c_str());
  if (!h) throw std::runtime_error("cannot load " + path);
  handle_ = h;
  entry_ = reinterpret_cast<mexhost_entry>(reinterpret_cast<void *>(GetProcAddress(h, "mexFunction")));
  version_ = reinterpret_cast<void (*)(uint32_t *, uint32_t *)>(
      reinterpret_cast<void *>(GetProcAddress(h, "mexfilerequiredapiversion")));
#else
  // Binding every function now makes a missing one fail here, not in the middle of a call.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load ") + path + ": " + dlerror());
  entry_ = reinterpret_cast<mexhost_entry>(dlsym(handle_, "mexFunction"));
  version_ = reinterpret_cast<void (*)(uint32_t *, uint32_t *)>(dlsym(handle_, "mexfilerequiredapiversion"));
#endif
  if (!entry_) throw std::runtime_error(path + " exports no mexFunction");
}

Module::~Module() {
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

Result Module::call(int nlhs, const std::vector<const mxArray *> &inputs) const {
  // The host clears one slot even when nlhs is 0.
  std::vector<mxArray *> slots(static_cast<size_t>(nlhs < 1 ? 1 : nlhs), nullptr);
  // mexhost_call takes a pointer to non-const elements, which the const vector cannot give.
  std::vector<const mxArray *> in(inputs);
  Result r;
  r.failed = mexhost_call(entry_, nlhs, slots.data(), static_cast<int>(in.size()), in.data()) != 0;
  r.error = mexhost_error_message();
  r.printed = mexhost_printed();
  for (mxArray *a : slots) r.outputs.emplace_back(a);
  for (size_t i = 0; i < mexhost_trace_size(); ++i) r.trace.push_back(mexhost_trace_at(i));
  return r;
}

Result Module::call(int nlhs, std::initializer_list<const Array *> inputs) const {
  std::vector<const mxArray *> in;
  for (const Array *a : inputs) in.push_back(a->get());
  return call(nlhs, in);
}

bool Module::api_version(uint32_t &release, uint32_t &array_api) const {
  if (!version_) return false;
  version_(&release, &array_api);
  return true;
}

std::string module_path(const std::string &name) {
#if defined(_WIN32)
  const char *ext = ".mexw64";
#else
  const char *ext = ".mexa64";
#endif
  const char *dir = std::getenv("MEXHOST_MODULE_DIR");
#if defined(MEXHOST_MODULE_DIR)
  // The environment wins; this default applies only when the variable is unset.
  if (!dir) dir = MEXHOST_MODULE_DIR;
#endif
  if (!dir) throw std::runtime_error("MEXHOST_MODULE_DIR is not set");
  return std::string(dir) + "/" + name + ext;
}

}  // namespace mexhost
