// Per-thread state of the stand-in host libraries: one T per thread and Tag,
// built on first use and destroyed when its thread ends.
//
// On Windows the state is not a thread_local object with a destructor: in a
// mingw-w64 DLL the destructors of such objects, run as threads end, corrupt
// the heap while other threads are still calling in (seen under Wine with a
// few threads that end at different times).  There it lives on the heap,
// behind a thread_local pointer, and a fiber-local slot's callback, which
// Windows calls with that thread's value as the thread ends, destroys it.
#ifndef MEXHOST_THREAD_STATE_H
#define MEXHOST_THREAD_STATE_H

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <new>
#endif

namespace mexhost_detail {

template <class T, int Tag = 0>
T &thread_state() {
#if defined(_WIN32)
  static const DWORD slot = FlsAlloc([](void *p) { delete static_cast<T *>(p); });
  thread_local T *mine = nullptr;
  if (!mine) {
    if (slot == FLS_OUT_OF_INDEXES) throw std::bad_alloc();
    mine = new T();
    FlsSetValue(slot, mine);
  }
  return *mine;
#else
  thread_local T state;
  return state;
#endif
}

}  // namespace mexhost_detail

#endif
