// Every code path of the boxblur kernel against the literal loop, bit for
// bit (NaN positions compared): the chunked passes, the passes over the
// full work buffers, and the edges of chunks, columns and output.
#include <gtest/gtest.h>

#include <vector>

#include "boxblur.h"
#include "check.h"
#include "literal.h"
#include "paths.h"

using testsupport::PathTest;
using testsupport::same_bits;
using testsupport::special_mix;

namespace {

class BoxblurPaths : public PathTest {
 protected:
  void compare(const std::vector<double> &x, int32_t m, int32_t k, int32_t w, int32_t p, bool trim) {
    const int32_t e = p * (w - 1), len = m + w + e, rows = trim ? m : m + e;
    std::vector<double> want(size_t(rows) * k, -7), got(size_t(rows) * k, -7);
    std::vector<double> a(size_t(len) * k, 0.0), b(size_t(len) * k, 0.0);
    literal_boxblur(x.data(), m, k, w, p, trim, want.data(), a.data(), b.data());
    std::vector<double> a2(size_t(len) * k, 0.0), b2(size_t(len) * k, 0.0);
    boxblur_on(path(), x.data(), m, k, w, p, trim, got.data(), a2.data(), b2.data());
    EXPECT_TRUE(same_bits(want, got)) << m << " x " << k << ", w = " << w << ", passes = " << p
                                      << (trim ? ", trimmed" : "");
  }
};

TEST_P(BoxblurPaths, ShortColumnsOfEveryShape) {
  uint32_t seed = 1;
  for (int32_t m : {2, 3, 4, 5, 7, 9, 33})
    for (int32_t k : {1, 3, 4, 5, 9})
      for (int32_t w : {1, 2, 3, 4, 5, 8, 40})
        for (int32_t p : {1, 2, 3})
          for (bool trim : {false, true}) compare(special_mix(size_t(m) * k, seed++, 0.1), m, k, w, p, trim);
}

TEST_P(BoxblurPaths, LongColumnsCrossManyChunks) {
  // Columns of several chunks with lengths that end a chunk early, late or
  // exactly on its edge, and widths at and beyond a chunk.
  uint32_t seed = 100;
  for (int32_t m : {1024, 1031, 2047, 3000, 4096})
    for (int32_t w : {1, 5, 6, 1000, 1024, 1025})
      for (int32_t p : {1, 2, 3, 5})
        for (bool trim : {false, true}) {
          // 13 columns go as eight, four and one side by side.
          const int32_t k = trim ? 13 : 5;
          compare(special_mix(size_t(m) * k, seed++, 0.002), m, k, w, p, trim);
        }
}

TEST_P(BoxblurPaths, ManyPassesAndSpecialsEarly) {
  // More passes than the chunked loop keeps, and specials at the start of
  // the column, where the head of zeros meets them.
  std::vector<double> x = special_mix(2500 * 4, 9, 0.0);
  x[0] = INFINITY;
  x[2500 + 3] = NAN;
  x[5000 + 1] = -0.0;
  x[7500] = 1e308;
  for (int32_t p : {3, 16, 17})
    for (bool trim : {false, true}) compare(x, 2500, 4, 7, p, trim);
}

TEST_P(BoxblurPaths, OneColumnRunsItsPassesSideBySide) {
  // One column runs up to four passes at once, each some positions behind
  // the one before it: lengths around a vector, that lag and a chunk, widths
  // from one to past a chunk, pass counts that make every group size (five
  // is three and two, more than the chunked loop keeps goes over the full
  // buffers).  Ordinary values show any change of order in the sums; a
  // special value near the end of some columns (a NaN or an infinity
  // spreads to every later value) shows that passes do not pick up values
  // from the wrong position.
  const double specials[] = {NAN, INFINITY, -INFINITY, 1e300, -0.0};
  uint32_t seed = 500;
  for (int32_t m : {2, 3, 4, 7, 8, 9, 63, 64, 65, 129, 1023, 1024, 1025, 2048, 2111, 5000})
    for (int32_t w : {1, 2, 3, 5, 8, 33, 64, 65, 1024, 1025})
      for (int32_t p : {1, 2, 3, 4, 5, 6, 7, 9, 17})
        for (bool trim : {false, true}) {
          std::vector<double> x = special_mix(size_t(m), seed++, 0.0);
          if (seed % 3 == 0) x[size_t(m) - 1 - seed % (m < 40 ? m : 40)] = specials[seed % 5];
          compare(x, m, 1, w, p, trim);
        }
}

INSTANTIATE_PATHS(BoxblurPaths);

}  // namespace
