// The service library of the stand-in host: errors, printing, and the call
// driver that stands where the host interpreter calls a module.
#include <cstdarg>
#include <cstdio>
#include <new>
#include <string>

#include "hostapi.h"
#include "mex.h"
#include "thread_state.h"

namespace {

// Thrown by mexErrMsgTxt and caught only by mexhost_call, so it never leaves
// this library except through the module frames of the call it ends.
struct call_ended {};

thread_local std::string &error_message = mexhost_detail::thread_state<std::string, 0>();
thread_local std::string &printed = mexhost_detail::thread_state<std::string, 1>();

}  // namespace

extern "C" {

void mexErrMsgTxt(const char *message) {
  error_message = message ? message : "";
  throw call_ended();
}

int mexPrintf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int len = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (len > 0) {
    std::string text(static_cast<size_t>(len) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, again);
    text.resize(static_cast<size_t>(len));
    printed += text;
  }
  va_end(again);
  return len;
}

int mexhost_call(mexhost_entry entry, int nlhs, mxArray **plhs, int nrhs, const mxArray **prhs) {
  int nslots = nlhs < 1 ? 1 : nlhs;
  for (int i = 0; i < nslots; ++i) plhs[i] = nullptr;
  error_message.clear();
  printed.clear();
  bool failed = false;
  mexhost_begin_call();
  try {
    entry(nlhs, plhs, nrhs, prhs);
  } catch (const call_ended &) {
    failed = true;
  } catch (const std::bad_alloc &) {
    error_message = "Out of memory.";
    failed = true;
  }
  mexhost_end_call(failed, plhs, nslots);
  return failed ? 1 : 0;
}

const char *mexhost_error_message(void) { return error_message.c_str(); }
const char *mexhost_printed(void) { return printed.c_str(); }

}  // extern "C"
