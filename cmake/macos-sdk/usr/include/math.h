/* Stand-in for the part of the macOS SDK's math.h the modules use; the
 * functions themselves come from libSystem at load time. */
#ifndef LAGPRIMS_SDK_MATH_H
#define LAGPRIMS_SDK_MATH_H

#ifdef __cplusplus
extern "C" {
#endif

double floor(double x);
double ceil(double x);

#ifdef __cplusplus
}
#endif

#endif
