// The literal scalar loop of every kernel: each operation in its stated
// order, one result at a time.  The tests compare every code path of the
// shipped kernels with these, and the benchmarks time the kernels against
// them.  They share the kernels' signatures.
#ifndef BENCH_REFERENCE_LITERAL_H
#define BENCH_REFERENCE_LITERAL_H

#include <stdint.h>

void literal_lagsquares(const double *x, const double *y, double *r, const double *lags, int32_t n,
                        int32_t mr, int32_t ncols);

void literal_meanscale(double *x, int32_t m, int32_t ncols);
void literal_slidetotal(double *x, int32_t m, int32_t k, double n);
void literal_boxblur(const double *x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim, double *y,
                     double *a, double *b);
void literal_fracpick(const double *x, int32_t m, double *idx, int32_t k);
int32_t literal_dip_scan(const double *column, int32_t lo, int32_t hi, double threshold);
void literal_troughpick(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t,
                        double *p);
void literal_troughpick2(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t,
                         double *p);
void literal_lowspot(const double *x, const double *interval, double *k, int32_t n);
void literal_vertexfit(const double *x, double *v, double *s, int32_t m, int32_t n);

#endif
