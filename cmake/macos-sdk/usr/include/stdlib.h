/* Stand-in for the part of the macOS SDK's stdlib.h that the compiler's
 * <immintrin.h> needs (its _mm_malloc and _mm_free); no module calls them. */
#ifndef LAGPRIMS_SDK_STDLIB_H
#define LAGPRIMS_SDK_STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *malloc(size_t size);
void free(void *p);

#ifdef __cplusplus
}
#endif

#endif
