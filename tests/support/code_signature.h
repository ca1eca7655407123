// The code signature of a 64-bit Mach-O file, read and checked without
// Apple's tools: the LC_CODE_SIGNATURE load command points at a SuperBlob
// whose CodeDirectory holds one SHA-256 hash per page of the file up to its
// code limit.  macOS loads arm64 code only when these hashes match the
// bytes, so a file changed after it was signed no longer loads.
#ifndef TESTS_SUPPORT_CODE_SIGNATURE_H
#define TESTS_SUPPORT_CODE_SIGNATURE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

// SHA-256 (FIPS 180-4) of n bytes.
inline std::array<uint8_t, 32> sha256(const uint8_t *data, size_t n) {
  static const uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  auto rotr = [](uint32_t x, int r) { return (x >> r) | (x << (32 - r)); };
  // The message, a 1 bit, zeros and the bit length fill whole 64-byte blocks.
  std::vector<uint8_t> msg(data, data + n);
  msg.push_back(0x80);
  while (msg.size() % 64 != 56) msg.push_back(0);
  uint64_t bits = uint64_t(n) * 8;
  for (int i = 7; i >= 0; --i) msg.push_back(uint8_t(bits >> (8 * i)));
  for (size_t at = 0; at < msg.size(); at += 64) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
      w[i] = uint32_t(msg[at + 4 * i]) << 24 | uint32_t(msg[at + 4 * i + 1]) << 16 |
             uint32_t(msg[at + 4 * i + 2]) << 8 | uint32_t(msg[at + 4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
      uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      hh = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
  }
  std::array<uint8_t, 32> out;
  for (int i = 0; i < 32; ++i) out[i] = uint8_t(h[i / 4] >> (24 - 8 * (i % 4)));
  return out;
}

inline std::vector<uint8_t> file_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the signature says and whether the file still matches it.  error is
// empty when the signature could be read.
struct CodeSignature {
  std::string error;
  uint32_t dataoff = 0, datasize = 0;  // LC_CODE_SIGNATURE
  uint32_t flags = 0;                  // CodeDirectory flags: 0x2 ad hoc, 0x20000 linker-signed
  uint8_t hash_type = 0;               // 2: SHA-256
  uint32_t code_limit = 0;
  uint32_t page_size = 0;
  uint32_t code_slots = 0;
  std::string identifier;
  uint32_t mismatched_pages = 0;  // page hashes that differ from the file's bytes

  bool matches() const { return error.empty() && mismatched_pages == 0; }
};

// Reads the signature of a little-endian 64-bit Mach-O file; the blobs of
// the signature itself are big-endian.
inline CodeSignature read_code_signature(const std::vector<uint8_t> &file) {
  CodeSignature sig;
  auto le32 = [&file](size_t at) {
    return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
           uint32_t(file[at + 3]) << 24;
  };
  auto be32 = [&file](size_t at) {
    return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 |
           uint32_t(file[at + 3]);
  };
  auto fits = [&file](uint64_t at, uint64_t n) { return at <= file.size() && n <= file.size() - at; };

  const uint32_t mh_magic_64 = 0xfeedfacf, lc_code_signature = 0x1d;
  if (!fits(0, 32) || le32(0) != mh_magic_64) return sig.error = "not a 64-bit Mach-O file", sig;
  const uint32_t ncmds = le32(16), sizeofcmds = le32(20);
  if (!fits(32, sizeofcmds)) return sig.error = "load commands run past the file", sig;
  bool found = false;
  for (uint32_t i = 0, at = 32; i < ncmds; ++i) {
    if (at + 8 > 32 + sizeofcmds) return sig.error = "load commands run past their size", sig;
    const uint32_t cmd = le32(at), cmdsize = le32(at + 4);
    if (cmdsize < 8 || at + cmdsize > 32 + sizeofcmds) return sig.error = "bad load command size", sig;
    if (cmd == lc_code_signature && cmdsize >= 16) {
      found = true;
      sig.dataoff = le32(at + 8);
      sig.datasize = le32(at + 12);
    }
    at += cmdsize;
  }
  if (!found) return sig.error = "no LC_CODE_SIGNATURE", sig;
  if (!fits(sig.dataoff, sig.datasize) || sig.datasize < 12) return sig.error = "signature outside the file", sig;

  // SuperBlob: magic, length, count, then (type, offset) per blob, offsets
  // from the SuperBlob's start.  Slot 0 is the CodeDirectory.
  const uint32_t base = sig.dataoff;
  const uint32_t superblob = 0xfade0cc0, code_directory = 0xfade0c02;
  if (be32(base) != superblob) return sig.error = "no SuperBlob at the signature's offset", sig;
  const uint32_t count = be32(base + 8);
  if (uint64_t(count) * 8 + 12 > sig.datasize) return sig.error = "SuperBlob index runs past the signature", sig;
  uint32_t cd = 0;
  for (uint32_t i = 0; i < count; ++i)
    if (be32(base + 12 + 8 * i) == 0) cd = be32(base + 16 + 8 * i);
  if (cd == 0 || uint64_t(cd) + 44 > sig.datasize) return sig.error = "no CodeDirectory", sig;
  cd += base;
  if (be32(cd) != code_directory) return sig.error = "CodeDirectory slot holds another blob", sig;
  const uint32_t cd_length = be32(cd + 4);
  if (!fits(cd, cd_length) || cd_length < 44 || cd - base + uint64_t(cd_length) > sig.datasize)
    return sig.error = "CodeDirectory runs past the signature", sig;

  // version, flags, hashOffset, identOffset, nSpecialSlots, nCodeSlots,
  // codeLimit, then hashSize, hashType, platform and log2 of the page size.
  sig.flags = be32(cd + 12);
  const uint32_t hash_offset = be32(cd + 16), ident_offset = be32(cd + 20);
  sig.code_slots = be32(cd + 28);
  sig.code_limit = be32(cd + 32);
  const uint8_t hash_size = file[cd + 36];
  sig.hash_type = file[cd + 37];
  const uint8_t page_shift = file[cd + 39];
  if (sig.hash_type != 2 || hash_size != 32) return sig.error = "page hashes are not SHA-256", sig;
  if (page_shift == 0 || page_shift > 30) return sig.error = "no page size", sig;
  sig.page_size = 1u << page_shift;

  if (ident_offset >= cd_length) return sig.error = "identifier outside the CodeDirectory", sig;
  for (uint32_t i = cd + ident_offset; i < cd + cd_length && file[i] != 0; ++i) sig.identifier += char(file[i]);

  // The pages cover the file up to the code limit, the last one partly; the
  // signature itself lies past the limit.
  if (sig.code_limit > sig.dataoff) return sig.error = "code limit reaches into the signature", sig;
  const uint64_t pages = (uint64_t(sig.code_limit) + sig.page_size - 1) / sig.page_size;
  if (sig.code_slots != pages) return sig.error = "page count does not cover the code limit", sig;
  if (uint64_t(hash_offset) + pages * hash_size > cd_length) return sig.error = "page hashes run past the CodeDirectory", sig;
  for (uint64_t p = 0; p < pages; ++p) {
    const uint64_t from = p * sig.page_size;
    const uint64_t n = std::min<uint64_t>(sig.page_size, sig.code_limit - from);
    std::array<uint8_t, 32> got = sha256(file.data() + from, n);
    if (!std::equal(got.begin(), got.end(), file.begin() + cd + hash_offset + p * hash_size)) ++sig.mismatched_pages;
  }
  return sig;
}

}  // namespace testsupport

#endif
