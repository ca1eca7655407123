// The byte form of one fuzzed call, read by the fuzz targets and written by
// the seed generator.  Every byte string is a valid call: bytes past the end
// read as zero.
//
//   nrhs (byte % 7), nlhs (byte % 4), then per input argument:
//   kind byte: low nibble the class (see classes), 0x10 complex, 0x20 sparse,
//     0x40 a huge virtual shape, 0x80 the same array as an earlier argument,
//     0xC0 both: a view, a part of an earlier argument's storage;
//   alias:   one byte, index % (arguments so far)            -- nothing more
//   view:    one byte, index % (arguments so far); one byte, the element
//            offset % (its elements + 1); rows byte, columns byte (dim), cut
//            down to the elements from the offset on.  A view of an array
//            that is not real full double is the array itself (an alias).
//   virtual: one byte, index into huge_shapes                 -- nothing more
//   else:    rows byte, columns byte (dim), for sparse a byte for nzmax,
//            then the stored elements of each part: for doubles one value
//            code each, for other classes their raw bytes.
//   dim(b) = b below 64, else 64 + 4 (b - 64); at most max_elements elements
//   (the column count is cut down to fit).
//   value code c: below specials' size, that special value; 0xFF, eight raw
//   bytes follow; otherwise the integer c - (size of specials) - 32.
#ifndef TESTS_FUZZ_CALL_FORMAT_H
#define TESTS_FUZZ_CALL_FORMAT_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "hostapi.h"
#include "loader.h"

namespace fuzzcall {

constexpr int max_inputs = 6;
constexpr int max_outputs = 3;
constexpr size_t max_elements = 1024;

// Double most often, since most arguments must be doubles to get anywhere.
constexpr mxClassID classes[16] = {
    mxDOUBLE_CLASS, mxDOUBLE_CLASS, mxDOUBLE_CLASS, mxDOUBLE_CLASS, mxDOUBLE_CLASS, mxDOUBLE_CLASS,
    mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS,   mxUINT8_CLASS,  mxINT16_CLASS,  mxUINT16_CLASS,
    mxINT32_CLASS,  mxINT64_CLASS,  mxLOGICAL_CLASS, mxCHAR_CLASS};

constexpr uint8_t kind_complex = 0x10, kind_sparse = 0x20, kind_virtual = 0x40, kind_alias = 0x80;

// Shapes outside the data model: 2^31 elements or more, a count that does
// not fit 32 bits, or a product that wraps around in size_t.
struct Shape {
  size_t m, n;
};
constexpr size_t p31 = size_t(1) << 31, p32 = size_t(1) << 32;
constexpr Shape huge_shapes[] = {
    {p31, 1},         {1, p31},          {p31 - 1, 2},      {2, p31 - 1},     {65536, 32768},
    {46341, 46341},   {2, size_t(1) << 30}, {p32, 1},       {1, p32},         {0, p31},
    {p31, 0},         {0, p32},          {p32, 0},          {p32, p32},       {size_t(1) << 33, p31},
    {3, 715827883},   {1, p32 + 3},      {p32 + 2, 1},      {size_t(1) << 40, 3},
    {(size_t(1) << 63) + 1, (size_t(1) << 63) + 1}};  // whose product is 1 in size_t
constexpr size_t n_huge = sizeof(huge_shapes) / sizeof(huge_shapes[0]);

inline const std::vector<double> &specials() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  static const std::vector<double> v = {
      0.0, -0.0, 1.0, -1.0, 2.0, 3.0, 0.5, -0.5, 1.5, 2.5, 2.9, -1.5, 1.9, 0.9, nan, -nan, inf, -inf,
      std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1e308,
      std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
      -std::numeric_limits<double>::denorm_min(), 1e-300,
      2147483648.0, -2147483648.0, 2147483647.0, -2147483647.0, 2147483647.5, -2147483648.5,
      -2147483649.0, 2147483646.0, 4294967296.0, 3e9, 1e10, -1e10, 9007199254740992.0, 0.1, 0.7,
      1073741824.0, 46341.0, 65536.0, 1e5, 715827883.0, 0.3};
  return v;
}

inline size_t dim(uint8_t b) { return b < 64 ? b : 64 + 4 * size_t(b - 64); }

class Reader {
 public:
  Reader(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  void raw(void *out, size_t n) {
    auto *o = static_cast<uint8_t *>(out);
    for (size_t i = 0; i < n; ++i) o[i] = byte();
  }
  double value() {
    uint8_t c = byte();
    const std::vector<double> &s = specials();
    if (c < s.size()) return s[c];
    if (c == 0xFF) {
      double v;
      raw(&v, sizeof v);
      return v;
    }
    return double(int(c) - int(s.size()) - 32);
  }

 private:
  const uint8_t *p_;
  const uint8_t *end_;
};

struct Call {
  int nlhs = 0;
  std::vector<mexhost::Array> owned;      // the distinct arrays
  std::vector<const mxArray *> inputs;    // nrhs entries, possibly repeated
};

inline void fill(Reader &r, mxArray *a) {
  size_t nb = mexhost_storage_bytes(a);
  if (mxGetClassID(a) == mxDOUBLE_CLASS) {
    size_t count = nb / sizeof(double);
    for (double *part : {mxGetPr(a), mxGetPi(a)})
      if (part)
        for (size_t i = 0; i < count; ++i) part[i] = r.value();
    return;
  }
  r.raw(mxGetData(a), nb);
  if (mxIsComplex(a)) r.raw(mxGetPi(a), nb);
}

inline Call decode(const uint8_t *data, size_t size) {
  Reader r(data, size);
  Call c;
  int nrhs = r.byte() % (max_inputs + 1);
  c.nlhs = r.byte() % (max_outputs + 1);
  for (int i = 0; i < nrhs; ++i) {
    uint8_t kind = r.byte();
    mxClassID cls = classes[kind & 0x0F];
    if ((kind & kind_alias) && i > 0) {
      const mxArray *earlier = c.inputs[r.byte() % i];
      if ((kind & kind_virtual) == 0) {
        c.inputs.push_back(earlier);
        continue;
      }
      // Parts of one array, as a host passes A(:), A(2:3) or reshape(A(...)).
      const size_t count = mexhost_storage_bytes(earlier) / sizeof(double);
      const size_t offset = r.byte() % (count + 1);
      size_t m = dim(r.byte()), n = dim(r.byte());
      const size_t room = count - offset;
      if (m > room) m = room;
      if (m != 0 && m * n > room) n = room / m;
      mxArray *v = mexhost_create_view(earlier, offset, m, n);
      if (!v) {
        c.inputs.push_back(earlier);
        continue;
      }
      c.owned.push_back(mexhost::Array(v));
      c.inputs.push_back(v);
      continue;
    }
    if (kind & kind_virtual) {
      Shape s = huge_shapes[r.byte() % n_huge];
      c.owned.push_back(mexhost::Array::virtual_size(cls, s.m, s.n));
    } else {
      size_t m = dim(r.byte()), n = dim(r.byte());
      if (m != 0 && m * n > max_elements) n = max_elements / m;
      bool sparse = (kind & kind_sparse) != 0;
      size_t nzmax = sparse ? 1 + r.byte() % 8 : 0;
      c.owned.push_back(mexhost::Array::of_class(cls, m, n, (kind & kind_complex) != 0, sparse, nzmax));
      fill(r, c.owned.back().get());
    }
    c.inputs.push_back(c.owned.back().get());
  }
  return c;
}

// Writes the same form; what the seed generator uses.
class Encoder {
 public:
  Encoder(int nrhs, int nlhs) {
    bytes_.push_back(uint8_t(nrhs));
    bytes_.push_back(uint8_t(nlhs));
  }
  // A real double m x n matrix, values column-major, written exactly.
  Encoder &matrix(size_t m, size_t n, const std::vector<double> &values) {
    if (values.size() != m * n) throw std::invalid_argument("values do not fill the matrix");
    bytes_.push_back(0);
    shape(m, n);
    for (double v : values) exact(v);
    return *this;
  }
  Encoder &scalar(double v) { return matrix(1, 1, {v}); }
  // Any class; zero-filled.
  Encoder &of_class(int class_nibble, size_t m, size_t n, bool complex_ = false, bool sparse = false) {
    bytes_.push_back(uint8_t(class_nibble | (complex_ ? kind_complex : 0) | (sparse ? kind_sparse : 0)));
    shape(m, n);
    if (sparse) bytes_.push_back(0);
    size_t count = sparse ? 1 : m * n;
    size_t es = classes[class_nibble] == mxDOUBLE_CLASS ? 1 : element_bytes(classes[class_nibble]);
    for (size_t part = 0; part < (complex_ ? 2u : 1u); ++part)
      for (size_t i = 0; i < count * es; ++i) bytes_.push_back(0);
    return *this;
  }
  Encoder &huge(size_t shape_index, int class_nibble = 0) {
    bytes_.push_back(uint8_t(class_nibble | kind_virtual));
    bytes_.push_back(uint8_t(shape_index));
    return *this;
  }
  Encoder &same_as(size_t earlier) {
    bytes_.push_back(kind_alias);
    bytes_.push_back(uint8_t(earlier));
    return *this;
  }
  // m x n elements of an earlier argument's storage from element `offset` on.
  Encoder &view_of(size_t earlier, size_t offset, size_t m, size_t n) {
    if (offset >= 255 || m >= 64 || n >= 64) throw std::invalid_argument("seed views stay small");
    bytes_.push_back(uint8_t(kind_alias | kind_virtual));
    bytes_.push_back(uint8_t(earlier));
    bytes_.push_back(uint8_t(offset));
    shape(m, n);
    return *this;
  }
  const std::vector<uint8_t> &bytes() const { return bytes_; }

 private:
  static size_t element_bytes(mxClassID cls) {
    switch (cls) {
      case mxINT64_CLASS: return 8;
      case mxSINGLE_CLASS: case mxINT32_CLASS: return 4;
      case mxINT16_CLASS: case mxUINT16_CLASS: case mxCHAR_CLASS: return 2;
      default: return 1;
    }
  }
  void shape(size_t m, size_t n) {
    if (m >= 64 || n >= 64 || (m != 0 && m * n > max_elements))
      throw std::invalid_argument("seed shapes stay below 64 x 64 and max_elements");
    bytes_.push_back(uint8_t(m));
    bytes_.push_back(uint8_t(n));
  }
  void exact(double v) {
    bytes_.push_back(0xFF);
    uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    bytes_.insert(bytes_.end(), b, b + sizeof v);
  }
  std::vector<uint8_t> bytes_;
};

}  // namespace fuzzcall

#endif
