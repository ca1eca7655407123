// Every code path of the lagsquares kernel against the literal loop, bit
// for bit (NaN positions compared), on data full of special values, for
// every remainder of the vector width in rows, block length and pair count.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "check.h"
#include "lagsquares.h"
#include "literal.h"
#include "noaccess.h"
#include "paths.h"

using testsupport::PathTest;
using testsupport::same_bits;
using testsupport::special_mix;

namespace {

class LagsquaresPaths : public PathTest {
 protected:
  // Runs both on the same data and compares.  Lags must leave n*mr samples.
  void compare(const std::vector<double> &x, const std::vector<double> &y, const std::vector<double> &lags,
               int32_t n, int32_t mr, const std::string &what) {
    const int32_t k = int32_t(lags.size() / 2);
    std::vector<double> want(size_t(mr) * k, -7.0), got(size_t(mr) * k, -7.0);
    literal_lagsquares(x.data(), y.data(), want.data(), lags.data(), n, mr, k);
    lagsquares_on(path(), x.data(), y.data(), got.data(), lags.data(), n, mr, k);
    EXPECT_TRUE(same_bits(want, got)) << what << ", n = " << n << ", mr = " << mr << ", pairs = " << k;
  }
};

// Lag pairs of every kind the kernel tells apart: runs of consecutive Y lags
// on one X lag of every length (shorter than, equal to and past one and
// several vectors), runs broken by a changed X lag, and unrelated pairs.
std::vector<double> mixed_lags(int32_t reach, uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_int_distribution<int32_t> u(0, reach);
  std::vector<double> lags;
  for (int32_t run : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33}) {
    const int32_t xl = u(g) / 2, yl = u(g) / 2;
    for (int32_t i = 0; i < run; ++i) {
      lags.push_back(xl);
      lags.push_back(yl + i);
    }
    lags.push_back(u(g));  // an unrelated pair between runs
    lags.push_back(u(g));
  }
  // Lags given with fractions truncate like whole ones, so runs still form.
  for (int32_t i = 0; i < 9; ++i) {
    lags.push_back(3.75);
    lags.push_back(i + 0.5);
  }
  return lags;
}

TEST_P(LagsquaresPaths, MatchesTheLiteralLoopForEveryShape) {
  const int32_t len = 1200;
  const std::vector<double> x = special_mix(len, 11), y = special_mix(len, 12);
  uint32_t seed = 1;
  for (int32_t n : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17})
    for (int32_t mr : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17}) {
      // Lags reach up to len - n*mr - 40, and runs add at most 40 to Y lags.
      const std::vector<double> lags = mixed_lags(len - n * mr - 40, seed++);
      compare(x, y, lags, n, mr, "two signals");
      compare(x, x, lags, n, mr, "one signal twice");
    }
}

TEST_P(LagsquaresPaths, LongBlocksAndManyRows) {
  // The sizes of real use, where the vector loops do all the work.
  const int32_t len = 40000;
  const std::vector<double> x = special_mix(len, 21, 0.001), y = special_mix(len, 22, 0.001);
  std::vector<double> tau;
  for (int32_t t = 0; t < 70; ++t) tau.insert(tau.end(), {0.0, double(t)});
  compare(x, x, tau, 256, 150, "pairs (0, tau)");
  compare(x, y, mixed_lags(len - 256 * 150 - 40, 5), 256, 150, "mixed pairs");
  compare(x, y, tau, 1, 39000, "n = 1");
}

TEST_P(LagsquaresPaths, NonPositiveBlockWritesZerosAndReadsNothing) {
  // Null signals: any read would crash.  R holds -0, NaN and others before,
  // and +0 after.
  const std::vector<double> lags = {0, 2, 1, 0, 5, 5};
  const double before[] = {-0.0, 7, std::numeric_limits<double>::quiet_NaN(), 1};
  for (int32_t n : {0, -1, INT32_MIN})
    for (int32_t mr : {1, 2, 3, 4, 5, 9})
      for (int32_t k : {2, 3}) {
        std::vector<double> r(size_t(mr) * k);
        for (size_t i = 0; i < r.size(); ++i) r[i] = before[i % 4];
        lagsquares_on(path(), nullptr, nullptr, r.data(), lags.data(), n, mr, k);
        EXPECT_TRUE(same_bits(std::vector<double>(r.size(), 0.0), r)) << "n = " << n << ", " << mr << " x " << k;
      }
}

TEST_P(LagsquaresPaths, ReadsOnlyTheSamplesItNeeds) {
  // Signals exactly as long as the pairs need, each copied to the end of its
  // own allocation: under AddressSanitizer any read past them is caught.
  for (int32_t n : {1, 3, 4, 8}) {
    const int32_t mr = 13, len = n * mr + 20;
    std::vector<double> lags;
    for (int32_t i = 0; i <= 20; ++i) lags.insert(lags.end(), {20.0, double(i)});
    const std::vector<double> x = special_mix(len, 31), y = special_mix(len, 32);
    std::vector<double> want(size_t(mr) * 21), got(size_t(mr) * 21);
    literal_lagsquares(x.data(), y.data(), want.data(), lags.data(), n, mr, 21);
    std::unique_ptr<double[]> xs(new double[len]), ys(new double[len]);
    std::copy(x.begin(), x.end(), xs.get());
    std::copy(y.begin(), y.end(), ys.get());
    lagsquares_on(path(), xs.get(), ys.get(), got.data(), lags.data(), n, mr, 21);
    EXPECT_TRUE(same_bits(want, got)) << "n = " << n;
  }
}

TEST_P(LagsquaresPaths, ResultsInTheStorageTheyAreMadeFrom) {
  // R inside the array that X and Y (or LAGS) lie in: a result rewrites
  // samples or lags that later results read, so every path must give what
  // the literal order gives, each result seeing the writes before it.
  for (int32_t n : {1, 3, 16})
    for (int32_t mr : {8, 33, 100})
      for (int32_t offset : {0, 3, 50}) {
        const std::vector<double> lags = mixed_lags(40, uint32_t(n * 1000 + mr + offset));
        const int32_t k = int32_t(lags.size() / 2);
        const size_t len = size_t(n) * size_t(mr) * size_t(k) + 200;
        std::vector<double> want = special_mix(len, uint32_t(mr + offset)), got = want;
        literal_lagsquares(want.data(), want.data(), want.data() + offset, lags.data(), n, mr, k);
        lagsquares_on(path(), got.data(), got.data(), got.data() + offset, lags.data(), n, mr, k);
        EXPECT_TRUE(same_bits(want, got)) << "R in X from element " << offset << ", n = " << n << ", mr = " << mr;
      }
  // R as LAGS itself (two rows, one column per pair): each pair's lags are
  // read before its own results overwrite them.
  std::vector<double> x = special_mix(400, 5);
  std::vector<double> want(16), got;
  for (size_t i = 0; i < want.size(); ++i) want[i] = double(i % 7);
  got = want;
  literal_lagsquares(x.data(), x.data(), want.data(), want.data(), 3, 2, 8);
  lagsquares_on(path(), x.data(), x.data(), got.data(), got.data(), 3, 2, 8);
  EXPECT_TRUE(same_bits(want, got)) << "R over LAGS";
}

// With n = 1 and R of 2^21 elements or more, R is written by streaming
// stores, which need the vector's alignment (32 bytes on the AVX2 path):
// the results before the first aligned one, and those after the last whole
// line, are stored plainly.  So R is placed at every 8-byte offset within
// 32 bytes, in shapes just below and at the threshold, with columns whose
// lengths leave heads and tails of every size and shift the alignment from
// column to column, and with guards on both sides that no store may touch.
TEST_P(LagsquaresPaths, StreamedStoresAtEveryAlignmentOfR) {
  struct Shape {
    int32_t mr, ncols;
  };
  const Shape shapes[] = {
      {(1 << 21) - 1, 1},   // one element short of streaming
      {1 << 21, 1},         // the first size that streams
      {(1 << 20) + 3, 2},   // odd columns: the second starts at another alignment
      {13, 161320},         // short columns, a head, one line or none, and a tail each
  };
  const int32_t guard = 16, reach = 50;  // guard: two 64-byte lines
  const double sentinel = -1234.5;
  for (const Shape &sh : shapes) {
    const size_t total = size_t(sh.mr) * size_t(sh.ncols);
    const std::vector<double> x = special_mix(size_t(sh.mr) + reach, 41), y = special_mix(size_t(sh.mr) + reach, 42);
    std::vector<double> lags;
    for (int32_t k = 0; k < sh.ncols; ++k) lags.insert(lags.end(), {double(k % 37), double(k * 7 % 41)});
    std::vector<double> want(total);
    literal_lagsquares(x.data(), y.data(), want.data(), lags.data(), 1, sh.mr, sh.ncols);
    // Room for R and its guards from a 64-byte boundary on.
    std::vector<double> store(total + 2 * guard + 3 + 8);
    double *const line = reinterpret_cast<double *>((reinterpret_cast<uintptr_t>(store.data()) + 63) & ~uintptr_t(63));
    for (int32_t offset = 0; offset < 4; ++offset) {
      double *const before = line + offset, *const r = before + guard, *const after = r + total;
      std::fill(before, after + guard, sentinel);
      testsupport::no_access(before, guard * sizeof(double));
      testsupport::no_access(after, guard * sizeof(double));
      lagsquares_on(path(), x.data(), y.data(), r, lags.data(), 1, sh.mr, sh.ncols);
      testsupport::access_again(before, guard * sizeof(double));
      testsupport::access_again(after, guard * sizeof(double));
      const std::string what = std::to_string(sh.mr) + " x " + std::to_string(sh.ncols) + ", R at byte " +
                               std::to_string(8 * offset) + " of 32";
      EXPECT_TRUE(same_bits(want, std::vector<double>(r, after))) << what;
      EXPECT_TRUE(same_bits(std::vector<double>(guard, sentinel), std::vector<double>(before, r))) << what;
      EXPECT_TRUE(same_bits(std::vector<double>(guard, sentinel), std::vector<double>(after, after + guard)))
          << what;
    }
  }
}

INSTANTIATE_PATHS(LagsquaresPaths);

}  // namespace
