/* Build support compiled into every Linux and macOS module: tells the host
 * which release and which array API the module was built for.  The values
 * come from the build (MEXHOST_RELEASE, MEXHOST_ARRAY_API). */
#include <stdint.h>

#if !defined(MEXHOST_RELEASE) || !defined(MEXHOST_ARRAY_API)
#error "MEXHOST_RELEASE and MEXHOST_ARRAY_API must be set by the build"
#endif

__attribute__((visibility("default"))) void mexfilerequiredapiversion(uint32_t *built_by_rel,
                                                                     uint32_t *target_api_ver) {
  *built_by_rel = MEXHOST_RELEASE;
  *target_api_ver = MEXHOST_ARRAY_API;
}
