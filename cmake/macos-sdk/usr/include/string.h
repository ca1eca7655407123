/* Stand-in for the part of the macOS SDK's string.h a module may use: copies
 * of a fixed small size through memcpy, which the compiler expands inline. */
#ifndef LAGPRIMS_SDK_STRING_H
#define LAGPRIMS_SDK_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memcpy(void *dst, const void *src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *dst, int c, size_t n);

#ifdef __cplusplus
}
#endif

#endif
