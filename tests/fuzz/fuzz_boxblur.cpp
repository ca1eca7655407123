// Y = boxblur(X, SMOOTH[, NPASSES[, TRIM]]): Y is R x K, R = M + P(w - 1)
// untrimmed and M trimmed.
#include "fuzz_driver.h"
#include "literal.h"

namespace {

using fuzzcall::first_value;
using fuzzcall::to_int32;

struct Sizes {
  bool in_range;  // w, P, E, L, K*L and R all fit 32 bits
  int64_t w, p, e, l, kl, r;
};

Sizes sizes(const std::vector<const mxArray *> &in) {
  Sizes s{};
  if (mxGetM(in[0]) > INT32_MAX || mxGetN(in[0]) > INT32_MAX) return s;
  const int64_t m = int64_t(mxGetM(in[0])), k = int64_t(mxGetN(in[0]));
  s.w = to_int32(first_value(in[1]));
  s.p = in.size() >= 3 ? to_int32(first_value(in[2])) : 1;
  // Each size is formed only once the ones it is made of are in range, so
  // that none of these products can overflow 64 bits.
  if (s.w < 1 || s.p < 1) return s;
  s.e = s.p * (s.w - 1);
  if (s.e > INT32_MAX) return s;
  s.l = m + s.w + s.e;
  if (s.l > INT32_MAX) return s;
  s.kl = k * s.l;
  s.r = in.size() == 4 ? m : m + s.e;
  s.in_range = s.kl <= INT32_MAX && s.r <= INT32_MAX;
  return s;
}

std::vector<fuzzcall::Output> outputs(int, const std::vector<const mxArray *> &in) {
  Sizes s = sizes(in);
  return {fuzzcall::matrix(size_t(s.r), mxGetN(in[0]))};
}

// Sizes the module accepts but whose buffers or passes would take more than
// a few milliseconds; sizes out of range still run, since they must be refused.
bool too_costly(const std::vector<const mxArray *> &in) {
  if (in.size() < 2 || in.size() > 4) return false;
  Sizes s = sizes(in);
  // The passes run even over no columns.
  return s.in_range && (s.kl > (int64_t(1) << 16) || (s.kl + 1) * s.p > (int64_t(1) << 20));
}

void reference(int, const std::vector<const mxArray *> &in, fuzzcall::Reference &r) {
  Sizes s = sizes(in);
  std::vector<double> a(size_t(s.kl)), b(size_t(s.kl));
  r.outputs.assign(1, std::vector<double>(size_t(s.r) * mxGetN(in[0])));
  literal_boxblur(r.args[0], int32_t(mxGetM(in[0])), int32_t(mxGetN(in[0])), int32_t(s.w), int32_t(s.p), in.size() == 4,
          r.outputs[0].data(), a.data(), b.data());
}

const fuzzcall::Target target = {"boxblur", -1, outputs, too_costly, nullptr, 2, reference};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzcall::run_one(target, data, size);
}
