// Shows each built module at work on a small synthetic signal, called
// through the stand-in host exactly as a host program would call it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "loader.h"

using mexhost::Array;

namespace {

void print_matrix(const char *label, const Array &a) {
  std::printf("%s (%zu x %zu):\n", label, a.rows(), a.cols());
  for (size_t i = 0; i < a.rows(); ++i) {
    std::printf("  ");
    for (size_t j = 0; j < a.cols(); ++j) std::printf(" %10.6g", a.data()[j * a.rows() + i]);
    std::printf("\n");
  }
}

void report(const char *call, const mexhost::Result &r) {
  std::printf("%s -> %s\n", call, r.failed ? ("error: " + r.error).c_str() : "ok");
  if (!r.printed.empty()) std::printf("  printed: %s", r.printed.c_str());
}

// A sampled sine of period 8 with a slow ramp: lag 8 matches it best.
std::vector<double> signal(size_t n) {
  std::vector<double> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = std::sin(2 * M_PI * static_cast<double>(i) / 8.0) + 0.01 * static_cast<double>(i);
  return s;
}

void lagsquares_demo() {
  mexhost::Module mod(mexhost::module_path("lagsquares"));
  Array x = Array::column(signal(64));
  // Lag pairs (0, tau) for tau = 0 .. 11; 4 blocks of 8 samples each.
  std::vector<double> pairs;
  for (int tau = 0; tau < 12; ++tau) {
    pairs.push_back(0);
    pairs.push_back(tau);
  }
  Array lags = Array::matrix(2, 12, pairs);
  Array r = Array::matrix(4, 12);
  Array n = Array::scalar(8);
  report("lagsquares(X, X, R, LAGS, 8)", mod.call(0, {&x, &x, &r, &lags, &n}));
  print_matrix("R, one column per lag 0..11, blocks of 8 samples summed", r);
  Array n9 = Array::scalar(16);
  report("lagsquares(X, X, R, LAGS, 16)", mod.call(0, {&x, &x, &r, &lags, &n9}));
}

}  // namespace

int main() {
  lagsquares_demo();
  return 0;
}
