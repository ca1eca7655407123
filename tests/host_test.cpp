// The stand-in host itself: what the modules rely on it for.
#include <gtest/gtest.h>

#include "check.h"
#include "loader.h"
#include "mex.h"

namespace {

using mexhost::Array;

mxArray *kept = nullptr;

void creates_then_fails(int, mxArray *plhs[], int, const mxArray *[]) {
  plhs[0] = mxCreateDoubleMatrix(3, 3, mxREAL);
  mxCreateDoubleMatrix(2, 2, mxREAL);  // a temporary, never stored
  double *scratch = static_cast<double *>(mxCalloc(10, 8));
  for (int i = 0; i < 10; ++i)
    if (scratch[i] != 0.0) mexErrMsgTxt("not zero-filled");
  mexPrintf("%d %d\n", -1, 12);
  mexErrMsgTxt("ended");
}

void creates_and_returns(int nlhs, mxArray *plhs[], int, const mxArray *[]) {
  plhs[0] = mxCreateDoubleMatrix(1, 2, mxREAL);
  if (nlhs > 1) plhs[1] = mxCreateDoubleMatrix(0, 4, mxREAL);
  mxCalloc(100, 8);
  kept = plhs[0];
}

void sizes_of_first(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 1) mexErrMsgTxt("needs one");
  plhs[0] = mxCreateDoubleMatrix(1, 2, mxREAL);
  mxGetPr(plhs[0])[0] = static_cast<double>(mxGetM(prhs[0]));
  mxGetPr(plhs[0])[1] = static_cast<double>(mxGetN(prhs[0]));
}

mexhost::Result call(mexhost_entry entry, int nlhs, std::vector<const mxArray *> in = {}) {
  std::vector<mxArray *> slots(static_cast<size_t>(nlhs < 1 ? 1 : nlhs));
  mexhost::Result r;
  r.failed = mexhost_call(entry, nlhs, slots.data(), static_cast<int>(in.size()), in.data()) != 0;
  r.error = mexhost_error_message();
  r.printed = mexhost_printed();
  for (mxArray *a : slots) r.outputs.emplace_back(a);
  return r;
}

TEST(Host, ErrorEndsTheCallAndReclaimsEverything) {
  size_t arrays = mexhost_live_arrays(), blocks = mexhost_live_blocks();
  mexhost::Result r = call(creates_then_fails, 0);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ("ended", r.error);
  EXPECT_EQ("-1 12\n", r.printed);
  EXPECT_FALSE(r.outputs[0]);
  EXPECT_EQ(arrays, mexhost_live_arrays());
  EXPECT_EQ(blocks, mexhost_live_blocks());
}

TEST(Host, ReturnedOutputsAreHandedOnAndScratchReclaimed) {
  size_t blocks = mexhost_live_blocks();
  mexhost::Result one = call(creates_and_returns, 1);
  ASSERT_FALSE(one.failed);
  EXPECT_EQ(kept, one.outputs[0].get());
  EXPECT_EQ(2u, one.outputs[0].cols());
  EXPECT_EQ(blocks, mexhost_live_blocks());
  mexhost::Result two = call(creates_and_returns, 2);
  EXPECT_EQ(4u, two.outputs[1].cols());
  EXPECT_EQ("", two.printed);
}

TEST(Host, ClassQueries) {
  struct Case {
    mxClassID cls;
    bool complex_, sparse, numeric;
  };
  const Case cases[] = {
      {mxDOUBLE_CLASS, false, false, true}, {mxDOUBLE_CLASS, true, true, true},
      {mxSINGLE_CLASS, true, false, true},  {mxUINT64_CLASS, false, false, true},
      {mxLOGICAL_CLASS, false, true, false}, {mxCHAR_CLASS, false, false, false},
  };
  for (const Case &c : cases) {
    Array a = Array::of_class(c.cls, 3, 4, c.complex_, c.sparse, 2);
    EXPECT_EQ(c.numeric, mxIsNumeric(a.get()));
    EXPECT_EQ(c.complex_, mxIsComplex(a.get()));
    EXPECT_EQ(c.sparse, mxIsSparse(a.get()));
    EXPECT_EQ(c.cls == mxDOUBLE_CLASS, mxIsDouble(a.get()));
    EXPECT_EQ(3u, mxGetM(a.get()));
    EXPECT_EQ(4u, mxGetN(a.get()));
    // Sparse arrays store only their nzmax values; full ones all of them.
    EXPECT_EQ((c.sparse ? 2u : 12u) * mxGetElementSize(a.get()), mexhost_storage_bytes(a.get()));
  }
}

TEST(Host, VirtualArraysReportSizesWithoutStorage) {
  Array huge = Array::virtual_size(mxDOUBLE_CLASS, size_t(1) << 40, 3);
  mexhost::Result r = call(sizes_of_first, 1, {huge.get()});
  ASSERT_FALSE(r.failed);
  EXPECT_EQ((std::vector<double>{1099511627776.0, 3}), r.outputs[0].values());
  EXPECT_LE(mexhost_storage_bytes(huge.get()), 16u);
}

TEST(Host, CreationEntriesTakeTheirOwnSizeWidths) {
  Array a(mxCreateDoubleMatrix_700(2, 3, mxREAL));
  Array b(mxCreateDoubleMatrix_730(size_t(4), size_t(5), mxREAL));
  EXPECT_EQ(3u, a.cols());
  EXPECT_EQ(5u, b.cols());
  EXPECT_FALSE(Array(mxCreateDoubleMatrix_700(-1, 3, mxREAL)));
}

}  // namespace
