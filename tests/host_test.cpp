// The stand-in host itself: what the modules rely on it for.
#include <gtest/gtest.h>

#include "check.h"
#include "loader.h"
#include "mex.h"

namespace {

using mexhost::Array;

// Set by creates_and_returns to its first output, so that the test can compare addresses with what
// the caller receives.
mxArray *kept = nullptr;

// Leaves a stored output, an unstored array and a block of scratch behind when the error ends it,
// so the test can see all three reclaimed.
void creates_then_fails(int, mxArray *plhs[], int, const mxArray *[]) {
  plhs[0] = mxCreateDoubleMatrix(3, 3, mxREAL);
  mxCreateDoubleMatrix(2, 2, mxREAL);  // a temporary, never stored
  double *scratch = static_cast<double *>(mxCalloc(10, 8));
  for (int i = 0; i < 10; ++i)
    if (scratch[i] != 0.0) mexErrMsgTxt("not zero-filled");
  mexPrintf("%d %d\n", -1, 12);
  mexErrMsgTxt("ended");
}

// Returns normally without freeing its scratch, which is left to the host. The second slot is
// written only when nlhs > 1, since call() provides no such slot otherwise.
void creates_and_returns(int nlhs, mxArray *plhs[], int, const mxArray *[]) {
  plhs[0] = mxCreateDoubleMatrix(1, 2, mxREAL);
  if (nlhs > 1) plhs[1] = mxCreateDoubleMatrix(0, 4, mxREAL);
  mxCalloc(100, 8);
  kept = plhs[0];
}

// Hands the sizes back as doubles, which hold 2^40 exactly, and reads no element of its argument.
void sizes_of_first(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 1) mexErrMsgTxt("needs one");
  plhs[0] = mxCreateDoubleMatrix(1, 2, mxREAL);
  mxGetPr(plhs[0])[0] = static_cast<double>(mxGetM(prhs[0]));
  mxGetPr(plhs[0])[1] = static_cast<double>(mxGetN(prhs[0]));
}

// Runs an entry through the host and gathers the outcome. There is one output slot even for nlhs =
// 0, because entries store plhs[0] regardless; slots start null, so an unfilled one becomes an
// empty Array.
mexhost::Result call(mexhost_entry entry, int nlhs, std::vector<const mxArray *> in = {}) {
  std::vector<mxArray *> slots(static_cast<size_t>(nlhs < 1 ? 1 : nlhs));
  mexhost::Result r;
  r.failed = mexhost_call(entry, nlhs, slots.data(), static_cast<int>(in.size()), in.data()) != 0;
  r.error = mexhost_error_message();
  r.printed = mexhost_printed();
  for (mxArray *a : slots) r.outputs.emplace_back(a);
  return r;
}

// Counts are compared with those before the call, so arrays held elsewhere do not matter. Text
// printed before the error is kept, while the output already stored in plhs[0] comes back empty.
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

// Only blocks are counted, since the outputs are still alive here. The equal address shows that
// the output is passed on without a copy.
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
    // The last argument is nzmax: a sparse 3 x 4 array has room for 2 values, a full one for 12.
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

// The 2^40 rows do not fit in 32 bits, so a size cut to that width on the way would show up as 0.
TEST(Host, VirtualArraysReportSizesWithoutStorage) {
  Array huge = Array::virtual_size(mxDOUBLE_CLASS, size_t(1) << 40, 3);
  mexhost::Result r = call(sizes_of_first, 1, {huge.get()});
  ASSERT_FALSE(r.failed);
  EXPECT_EQ((std::vector<double>{1099511627776.0, 3}), r.outputs[0].values());
  EXPECT_LE(mexhost_storage_bytes(huge.get()), 16u);
}

TEST(Host, ViewsShowPartsOfAnArraysOwnStorage) {
  const size_t arrays = mexhost_live_arrays();
  {
    Array a = Array::matrix(6, 1, {1, 2, 3, 4, 5, 6});
    // Starts at element 2 of a and covers its last four, 3 to 6, as 2 x 2.
    Array v = Array::view(a, 2, 2, 2);
    EXPECT_EQ(a.data() + 2, v.data());
    EXPECT_EQ(2u, v.rows());
    EXPECT_EQ(2u, v.cols());
    EXPECT_EQ(4 * sizeof(double), mexhost_storage_bytes(v.get()));
    EXPECT_EQ(a.get(), mexhost_view_base(v.get()));
    EXPECT_EQ(nullptr, mexhost_view_base(a.get()));
    v.data()[0] = -3;
    EXPECT_EQ(-3, a.data()[2]);
    // A view of a view shows the first array's storage.
    Array w = Array::view(v, 1, 3, 1);
    // Offsets add up: v starts at 2 and w at 1 within v, so w starts at element 3 of a.
    EXPECT_EQ(a.data() + 3, w.data());
    EXPECT_EQ(a.get(), mexhost_view_base(w.get()));
    // Up to the last element and no further; only real full doubles.
    EXPECT_TRUE(Array(mexhost_create_view(a.get(), 6, 0, 1)));
    EXPECT_FALSE(Array(mexhost_create_view(a.get(), 5, 2, 1)));
    // An offset past the end is refused even for a view of no elements, while offset 6, the end
    // itself, is accepted above.
    EXPECT_FALSE(Array(mexhost_create_view(a.get(), 7, 0, 0)));
    // With a 64-bit size_t, 2^63 * 4 wraps to 0, so a bound check on the plain product would let
    // this through.
    EXPECT_FALSE(Array(mexhost_create_view(a.get(), 0, size_t(1) << 63, 4)));
    Array c = Array::of_class(mxDOUBLE_CLASS, 2, 2, true);
    Array s = Array::of_class(mxINT32_CLASS, 2, 2);
    EXPECT_FALSE(Array(mexhost_create_view(c.get(), 0, 1, 1)));
    EXPECT_FALSE(Array(mexhost_create_view(s.get(), 0, 1, 1)));
    // Gone before its array, a view leaves the storage to it.
    v = Array();
    w = Array();
    EXPECT_EQ((std::vector<double>{1, 2, -3, 4, 5, 6}), a.values());
  }
  // Counted after the inner scope, when a, c and s are gone as well as the views.
  EXPECT_EQ(arrays, mexhost_live_arrays());
}

TEST(Host, CreationEntriesTakeTheirOwnSizeWidths) {
  Array a(mxCreateDoubleMatrix_700(2, 3, mxREAL));
  Array b(mxCreateDoubleMatrix_730(size_t(4), size_t(5), mxREAL));
  EXPECT_EQ(3u, a.cols());
  EXPECT_EQ(5u, b.cols());
  // A negative row count yields no array, not a huge unsigned size.
  EXPECT_FALSE(Array(mxCreateDoubleMatrix_700(-1, 3, mxREAL)));
}

}  // namespace
