// Marks memory that a call must neither read nor write: under
// AddressSanitizer and under valgrind memcheck any access to it is then
// reported where it happens.  Elsewhere it does nothing, and the caller's
// own comparison of the bytes afterwards catches writes only.
#ifndef TESTS_SUPPORT_NOACCESS_H
#define TESTS_SUPPORT_NOACCESS_H

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTSUPPORT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TESTSUPPORT_ASAN)
#define TESTSUPPORT_ASAN 1
#endif

#if defined(TESTSUPPORT_ASAN)
#include <sanitizer/asan_interface.h>
#endif
#if !defined(_WIN32) && defined(__has_include)
#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#define TESTSUPPORT_VALGRIND 1
#endif
#endif

namespace testsupport {

inline void no_access(const void *p, size_t bytes) {
  if (bytes == 0) return;
#if defined(TESTSUPPORT_ASAN)
  __asan_poison_memory_region(p, bytes);
#endif
#if defined(TESTSUPPORT_VALGRIND)
  (void)VALGRIND_MAKE_MEM_NOACCESS(p, bytes);
#endif
  (void)p;
}

// Undoes no_access; the bytes keep their values.
inline void access_again(const void *p, size_t bytes) {
  if (bytes == 0) return;
#if defined(TESTSUPPORT_ASAN)
  __asan_unpoison_memory_region(p, bytes);
#endif
#if defined(TESTSUPPORT_VALGRIND)
  (void)VALGRIND_MAKE_MEM_DEFINED(p, bytes);
#endif
  (void)p;
}

}  // namespace testsupport

#endif
