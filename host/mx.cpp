// The array library of the stand-in host.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "hostapi.h"
#include "matrix.h"
#include "thread_state.h"

// m and n are what the array reports, count is what it stores per part; they agree for full arrays
// but may differ for sparse and virtual ones. The array owns re and im unless view_of is set, in
// which case re points into another array's block.
struct mxArray_tag {
  mxClassID cls;
  bool complex_;
  bool sparse;
  bool virtual_;
  const mxArray *view_of;  // the array whose storage this one shows, or null
  size_t m, n;
  size_t count;  // stored elements per part
  void *re;
  void *im;
};

namespace {

std::atomic<size_t> live_arrays{0};
std::atomic<size_t> live_blocks{0};

// What a call in progress has to settle at its end: blocks are freed, created matrices are kept or
// destroyed, and the trace is handed to last_trace.
struct CallContext {
  std::vector<void *> blocks;
  std::vector<mxArray *> created;
  std::vector<mexhost_event> trace;
};
// Null outside a call. It decides whether queries are traced, allocations are tracked and failures
// are thrown or returned as null.
thread_local CallContext *current = nullptr;
thread_local std::vector<mexhost_event> &last_trace = mexhost_detail::thread_state<std::vector<mexhost_event>>();

// Room kept behind a virtual array: enough for the first element of any
// class, so a scalar read is defined but any wider read is out of bounds.
constexpr size_t virtual_bytes = 16;

// Only the pointer to the name is kept, so op must outlive the trace; the callers pass string
// literals.
void record(const char *op, const mxArray *a) {
  if (current) current->trace.push_back({op, a});
}

// 0 marks a class without element storage here, such as cell or struct, which make refuses.
size_t element_size(mxClassID cls) {
  switch (cls) {
    case mxDOUBLE_CLASS: case mxINT64_CLASS: case mxUINT64_CLASS: return 8;
    case mxSINGLE_CLASS: case mxINT32_CLASS: case mxUINT32_CLASS: return 4;
    case mxINT16_CLASS: case mxUINT16_CLASS: case mxCHAR_CLASS: return 2;
    case mxINT8_CLASS: case mxUINT8_CLASS: case mxLOGICAL_CLASS: return 1;
    default: return 0;
  }
}

// Relies on the integer classes being contiguous in mxClassID; logical and char lie before that
// range and are not numeric.
bool numeric_class(mxClassID cls) {
  return cls == mxDOUBLE_CLASS || cls == mxSINGLE_CLASS ||
         (cls >= mxINT8_CLASS && cls <= mxUINT64_CLASS);
}

// calloc that refuses products past size_t; a call in progress ends the way
// the host ends it when memory runs out.
void *zeroed(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) throw std::bad_alloc();
  // Zero counts are raised to 1 so that a 0 x 5 array still gets a non-null pointer and null can
  // only mean failure.
  void *p = std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  return p;
}

mxArray *make(mxClassID cls, size_t m, size_t n, bool complex_, bool sparse, size_t nzmax, bool virtual_) {
  size_t es = element_size(cls);
  if (es == 0) throw std::bad_alloc();
  size_t count;
  if (virtual_) {
    // Gives 2 elements for double and 16 for int8, whatever m and n say.
    count = virtual_bytes / es;
  } else if (sparse) {
    count = nzmax == 0 ? 1 : nzmax;
  } else {
    if (n != 0 && m > SIZE_MAX / n) throw std::bad_alloc();
    count = m * n;
  }
  auto *a = static_cast<mxArray *>(zeroed(1, sizeof(mxArray)));
  a->cls = cls;
  a->complex_ = complex_;
  a->sparse = sparse;
  a->virtual_ = virtual_;
  a->m = m;
  a->n = n;
  a->count = count;
  try {
    a->re = zeroed(count, es);
    a->im = complex_ ? zeroed(count, es) : nullptr;
  } catch (...) {
    // The zeroed header makes re null if its own allocation failed, so this free fits both cases.
    // im is allocated last and never needs freeing here.
    std::free(a->re);
    std::free(a);
    throw;
  }
  ++live_arrays;
  return a;
}

void destroy(mxArray *a) {
  if (!a) return;
  // A view frees only its header, but it was counted as a live array like any other.
  if (!a->view_of) {
    std::free(a->re);
    std::free(a->im);
  }
  std::free(a);
  --live_arrays;
}

template <class F>
auto guarded(F f) -> decltype(f()) {
  // Outside a call there is nobody to end: report failure as a null result.
  try {
    return f();
  } catch (const std::bad_alloc &) {
    // Inside a call the exception unwinds through the module to mexhost_call, which reports it as
    // an out-of-memory error.
    if (current) throw;
    return nullptr;
  }
}

}  // namespace

extern "C" {

mxArray *mexhost_create(mxClassID cls, size_t m, size_t n, bool complex_, bool sparse, size_t nzmax) {
  return guarded([&] { return make(cls, m, n, complex_, sparse, nzmax, false); });
}

mxArray *mexhost_create_virtual(mxClassID cls, size_t m, size_t n) {
  return guarded([&] { return make(cls, m, n, false, false, 0, true); });
}

mxArray *mexhost_create_view(const mxArray *base, size_t offset, size_t m, size_t n) {
  // Only a real full double array's elements can be shown, and only those it has.
  if (!base || base->cls != mxDOUBLE_CLASS || base->complex_ || base->sparse || base->virtual_) return nullptr;
  if (n != 0 && m > SIZE_MAX / n) return nullptr;
  // The offset is tested first so that the subtraction cannot wrap. With 6 elements in base,
  // offset 4 allows a view of 2 but not 3, and offset 6 only an empty one.
  if (offset > base->count || m * n > base->count - offset) return nullptr;
  auto *a = static_cast<mxArray *>(std::calloc(1, sizeof(mxArray)));
  if (!a) return nullptr;
  a->cls = mxDOUBLE_CLASS;
  // Points at the owner of the storage, so an intermediate view may be destroyed first. base->re
  // already includes that view's offset: offset 2 in a view starting at 3 shows element 5.
  a->view_of = base->view_of ? base->view_of : base;
  a->m = m;
  a->n = n;
  a->count = m * n;
  a->re = static_cast<double *>(base->re) + offset;
  ++live_arrays;
  return a;
}

const mxArray *mexhost_view_base(const mxArray *a) { return a->view_of; }

size_t mexhost_storage_bytes(const mxArray *a) { return a->count * element_size(a->cls); }
size_t mexhost_live_arrays(void) { return live_arrays; }
size_t mexhost_live_blocks(void) { return live_blocks; }
size_t mexhost_trace_size(void) { return last_trace.size(); }
mexhost_event mexhost_trace_at(size_t i) { return last_trace.at(i); }

void mexhost_begin_call(void) {
  delete current;
  current = new CallContext();
}

void mexhost_end_call(bool failed, mxArray **plhs, int nslots) {
  CallContext *ctx = current;
  current = nullptr;
  if (!ctx) return;
  for (void *p : ctx->blocks) {
    std::free(p);
    --live_blocks;
  }
  // Matrices the call created belong to the host: those left in an output
  // slot of a call that returned are handed on, every other one is freed.
  for (mxArray *a : ctx->created) {
    bool kept = false;
    // After a failure the loop never runs, so every created matrix is destroyed. An input placed
    // in a slot is not in created and is left alone.
    for (int i = 0; i < nslots && !failed; ++i) kept = kept || plhs[i] == a;
    if (!kept) destroy(a);
  }
  if (failed)
    for (int i = 0; i < nslots; ++i) plhs[i] = nullptr;
  last_trace.swap(ctx->trace);
  delete ctx;
}

bool mxIsNumeric(const mxArray *a) { record("mxIsNumeric", a); return numeric_class(a->cls); }
bool mxIsComplex(const mxArray *a) { record("mxIsComplex", a); return a->complex_; }
bool mxIsSparse(const mxArray *a) { record("mxIsSparse", a); return a->sparse; }
bool mxIsDouble(const mxArray *a) { record("mxIsDouble", a); return a->cls == mxDOUBLE_CLASS; }
mxClassID mxGetClassID(const mxArray *a) { return a->cls; }
size_t mxGetM(const mxArray *a) { record("mxGetM", a); return a->m; }
size_t mxGetN(const mxArray *a) { record("mxGetN", a); return a->n; }
size_t mxGetNumberOfElements(const mxArray *a) { return a->m * a->n; }
size_t mxGetElementSize(const mxArray *a) { return element_size(a->cls); }
// The class is not checked: a 3 x 1 single array holds 12 bytes, so reading a second double from
// it runs past the end.
double *mxGetPr(const mxArray *a) { record("mxGetPr", a); return static_cast<double *>(a->re); }
double *mxGetPi(const mxArray *a) { return static_cast<double *>(a->im); }
void *mxGetData(const mxArray *a) { return a->re; }

static mxArray *create_in_call(size_t m, size_t n, mxComplexity flag) {
  record("mxCreateDoubleMatrix", nullptr);
  mxArray *a = make(mxDOUBLE_CLASS, m, n, flag == mxCOMPLEX, false, 0, false);
  if (current) {
    try {
      current->created.push_back(a);
    } catch (...) {
      // Not yet listed and not yet returned, the matrix would otherwise have no owner.
      destroy(a);
      throw;
    }
  }
  return a;
}

mxArray *mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag) {
  return guarded([&] {
    // Must come before the casts: -1 x 0 would turn into a huge m with n of 0 and pass as an empty
    // array.
    if (m < 0 || n < 0) throw std::bad_alloc();
    return create_in_call(static_cast<size_t>(m), static_cast<size_t>(n), flag);
  });
}

mxArray *mxCreateDoubleMatrix_730(size_t m, size_t n, mxComplexity flag) {
  return guarded([&] { return create_in_call(m, n, flag); });
}

void *mxCalloc(size_t n, size_t size) {
  return guarded([&]() -> void * {
    record("mxCalloc", nullptr);
    void *p = zeroed(n, size);
    if (current) {
      try {
        current->blocks.push_back(p);
      } catch (...) {
        std::free(p);
        throw;
      }
    }
    // Counted only once the block is listed, so the failure path above has no count to undo.
    ++live_blocks;
    return p;
  });
}

void mxFree(void *p) {
  if (!p) return;
  if (current) {
    auto &b = current->blocks;
    for (size_t i = 0; i < b.size(); ++i)
      if (b[i] == p) {
        // Without this, mexhost_end_call would free the block again. A block made outside a call
        // is in no list and is simply freed.
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  std::free(p);
  --live_blocks;
}

void mxDestroyArray(mxArray *a) {
  if (a && current) {
    auto &c = current->created;
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i] == a) {
        // Taken off the list before it is destroyed, or the end of the call would destroy it a
        // second time.
        c.erase(c.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  destroy(a);
}

}  // extern "C"
