// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]).
#include "../cases.h"
#include "gateway.h"
#include "literal.h"

namespace bitcases {
namespace {

void make(Rng &r, std::vector<Call> &calls) {
  const double smooths[] = {1, 2, 3, 4, 5, 6, 2.7, 8};
  for (int32_t i = 0; i < 34; ++i) {
    const int32_t m = std::max(2, pick(lengths, i + 1));
    const int32_t k = pick(widths, i * 7 + 3);
    const double smooth = smooths[i % 8];
    const int32_t nargs = 2 + i % 3 + (i % 5 == 4 ? 1 : 0);  // 2, 3 or 4 arguments
    // An omitted NPASSES counts as 1. The draw is made just when the argument is passed, so a
    // change to nargs also shifts the random data of the later calls here.
    const int32_t npasses = nargs >= 3 ? 1 + r.below(4) : 1;
    const bool trim = nargs == 4;
    // Each pass lengthens a column by w - 1, and a work column holds w more: m = 4, w = 3 and two
    // passes give e = 4 and len = 11.
    const int32_t w = to_int32(smooth), e = npasses * (w - 1), len = m + w + e;
    // Specials spread through every later sample, so most calls have none.
    Call c{"boxblur", label("%dx%d,SMOOTH=%g,NPASSES=%d%s", m, k, smooth, npasses, trim ? ",trim" : ""), 1,
           {mat(m, k, mixed(r, m * k, i % 3 == 0 ? 0.1 : 0.0))}, {}, 0};
    c.in.push_back(scalar(smooth));
    if (nargs >= 3) c.in.push_back(scalar((double)npasses));
    if (trim) c.in.push_back(scalar(1.0));
    const int32_t rows = trim ? m : m + e;
    Mat y = mat(rows, k, std::vector<double>(rows * k));
    std::vector<double> a((size_t)k * len), b((size_t)k * len);
    literal_boxblur(c.in[0].v.data(), m, k, w, npasses, trim, y.v.data(), a.data(), b.data());
    c.out.push_back(y);
    calls.push_back(c);
  }
}

// Initializing this constant registers the module. The seed fixes its random data and its place in
// the table, and every_call refuses a seed used twice.
[[maybe_unused]] const bool registered = add({"boxblur", 42, make});

}  // namespace
}  // namespace bitcases
