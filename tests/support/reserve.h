// Room for an array far larger than the tests ever touch: reserved, zero
// pages on first use, and on Linux never committed beyond the pages written.
#ifndef TESTS_SUPPORT_RESERVE_H
#define TESTS_SUPPORT_RESERVE_H

#include <cstddef>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace testsupport {

// Null when the system will not give that much room.
inline void *reserve_zeroed(size_t bytes) {
#if defined(_WIN32)
  // Committed up front: Windows counts it against the commit limit, but
  // hands out pages only when touched.
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
  void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
#endif
}

inline void release_reserved(void *p, size_t bytes) {
#if defined(_WIN32)
  (void)bytes;
  VirtualFree(p, 0, MEM_RELEASE);
#else
  munmap(p, bytes);
#endif
}

}  // namespace testsupport

#endif
