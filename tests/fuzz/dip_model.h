// The dip search of troughpick and troughpick2 stated from what it finds,
// not from the walk that finds it, so that tests comparing the kernels with
// it fail when the walk changes.  Nothing here is fast: each column is
// copied and scanned more than once.
//
// A row j of the range "cuts" when it lies below the threshold and is not
// above any value before it in the range (NaN values are passed over).
// Which rows cut follows from the values alone; the walk only decides how
// many of them it meets.  Starting at the first cut row c, the walk looks at
// rows up to stop(c) = max(c + 1, min(hi, floor(1.5 c))); a cut row before
// that moves the stop to its own, and so on.  The result is the first row
// holding the least value of the rows looked at.
#ifndef TESTS_FUZZ_DIP_MODEL_H
#define TESTS_FUZZ_DIP_MODEL_H

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <vector>

namespace dip_model {

// floor(1.5 j) as the definition forms it: j as a double, times 1.5,
// truncated (j >= 0 here, so truncation is the floor).
inline int64_t one_and_a_half(int32_t j) { return (int64_t)(1.5 * (double)j); }

// The least of the values, NaN values passed over; NaN when all are NaN.
inline double least_of(const std::vector<double> &values) {
  std::vector<double> numbers;
  std::copy_if(values.begin(), values.end(), std::back_inserter(numbers), [](double v) { return !std::isnan(v); });
  if (numbers.empty()) return NAN;
  return *std::min_element(numbers.begin(), numbers.end(), [](double a, double b) { return a < b; });
}

inline int32_t dip_scan(const double *column, int32_t lo, int32_t hi, double threshold) {
  if (lo >= hi) return lo;
  const std::vector<double> rows(column + lo, column + hi);  // rows[i] is row lo + i
  // A NaN first row is the running minimum for good: no row is below it,
  // so none cuts and none replaces it.
  if (std::isnan(rows[0])) return lo;

  // least[i]: the least of rows[0 .. i], NaN values passed over.
  std::vector<double> least(rows.size());
  std::partial_sum(rows.begin(), rows.end(), least.begin(), [](double a, double b) { return b < a ? b : a; });
  std::vector<int32_t> cuts;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double before = least[i == 0 ? 0 : i - 1];
    if (rows[i] < threshold && !(rows[i] > before)) cuts.push_back(lo + int32_t(i));
  }
  auto stop_after = [&](int32_t c) {
    const int64_t end = std::min<int64_t>(hi, one_and_a_half(c));
    return int32_t(std::max<int64_t>(c + 1, end));
  };
  int32_t stop = hi;
  if (!cuts.empty()) {
    size_t at = 0;
    stop = stop_after(cuts[at]);
    while (at + 1 < cuts.size() && cuts[at + 1] < stop) stop = stop_after(cuts[++at]);
  }

  const std::vector<double> seen(rows.begin(), rows.begin() + (stop - lo));
  return lo + int32_t(std::find(seen.begin(), seen.end(), least_of(seen)) - seen.begin());
}

// The kernels over an m x n column-major d, with P as doubles.
inline void troughpick(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p) {
  for (int32_t c = 0; c < n; ++c) p[c] = dip_scan(d + int64_t(c) * m, lo, hi, t);
}

// The threshold carries every searched column's minimum on to the next; a
// NaN at a column's row lo makes that minimum NaN.
inline void troughpick2(const double *d, int32_t m, int32_t n, int32_t lo, int32_t hi, double t, double *p) {
  double threshold = t;
  for (int32_t c = 0; c < n; ++c) {
    const double *column = d + int64_t(c) * m;
    if (lo < hi) {
      const double minimum = std::isnan(column[lo]) ? NAN : least_of(std::vector<double>(column + lo, column + hi));
      threshold = threshold + minimum;
    }
    p[c] = dip_scan(column, lo, hi, threshold);
  }
}

}  // namespace dip_model

#endif
