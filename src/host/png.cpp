#include "host/png.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/files.h"

namespace host {

namespace {

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Writes bits least significant first, as deflate wants them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void bits(uint32_t value, int count) {
    acc_ |= uint64_t(value) << fill_;
    fill_ += count;
    while (fill_ >= 8) {
      out_.push_back(char(acc_ & 0xff));
      acc_ >>= 8;
      fill_ -= 8;
    }
  }
  // Huffman codes go most significant bit first.
  void code(uint32_t code, int length) {
    uint32_t r = 0;
    for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
    bits(r, length);
  }
  void alignToByte() {
    if (fill_ > 0) bits(0, 8 - fill_);
  }

 private:
  std::string& out_;
  uint64_t acc_ = 0;
  int fill_ = 0;
};

void literalCode(BitWriter& w, int v) {
  if (v < 144) w.code(0x30 + v, 8);
  else if (v < 256) w.code(0x190 + (v - 144), 9);
  else if (v < 280) w.code(v - 256, 7);
  else w.code(0xc0 + (v - 280), 8);
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void matchCode(BitWriter& w, int length, int distance) {
  int li = 28;
  while (kLengthBase[li] > length) --li;
  literalCode(w, 257 + li);
  if (kLengthExtra[li]) w.bits(uint32_t(length - kLengthBase[li]), kLengthExtra[li]);
  int di = 29;
  while (kDistBase[di] > distance) --di;
  w.code(uint32_t(di), 5);
  if (kDistExtra[di]) w.bits(uint32_t(distance - kDistBase[di]), kDistExtra[di]);
}

void deflateFixed(std::string_view in, std::string& out) {
  constexpr int kWindow = 32768, kHashBits = 15, kMaxChain = 24, kMinMatch = 3, kMaxMatch = 258;
  BitWriter w(out);
  w.bits(1, 1);  // final block
  w.bits(1, 2);  // fixed Huffman codes
  const auto* p = reinterpret_cast<const uint8_t*>(in.data());
  const size_t n = in.size();
  std::vector<int32_t> head(size_t(1) << kHashBits, -1);
  std::vector<int32_t> prev(kWindow, -1);
  auto hashAt = [&](size_t i) {
    uint32_t h = (uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8) | p[i + 2];
    return (h * 2654435761u) >> (32 - kHashBits);
  };
  auto insert = [&](size_t i) {
    if (i + kMinMatch > n) return;
    uint32_t h = hashAt(i);
    prev[i % kWindow] = head[h];
    head[h] = int32_t(i);
  };
  size_t i = 0;
  while (i < n) {
    int bestLen = 0, bestDist = 0;
    if (i + kMinMatch <= n) {
      int32_t cand = head[hashAt(i)];
      int limit = int(std::min<size_t>(kMaxMatch, n - i));
      for (int chain = 0; cand >= 0 && chain < kMaxChain && i - size_t(cand) <= kWindow - 1; ++chain) {
        const uint8_t* a = p + cand;
        const uint8_t* b = p + i;
        int len = 0;
        while (len < limit && a[len] == b[len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestDist = int(i - size_t(cand));
          if (len == limit) break;
        }
        int32_t next = prev[size_t(cand) % kWindow];
        if (next >= cand) break;  // the slot was reused by a newer position
        cand = next;
      }
    }
    if (bestLen >= kMinMatch) {
      matchCode(w, bestLen, bestDist);
      for (int k = 0; k < bestLen; ++k) insert(i + size_t(k));
      i += size_t(bestLen);
    } else {
      literalCode(w, p[i]);
      insert(i);
      ++i;
    }
  }
  literalCode(w, 256);
  w.alignToByte();
}

void deflateStored(std::string_view in, std::string& out) {
  size_t pos = 0;
  do {
    size_t len = std::min<size_t>(65535, in.size() - pos);
    bool last = pos + len == in.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00, then padding to the byte
    out.push_back(char(len & 0xff));
    out.push_back(char(len >> 8));
    out.push_back(char(~len & 0xff));
    out.push_back(char((~len >> 8) & 0xff));
    out.append(in.substr(pos, len));
    pos += len;
  } while (pos < in.size());
}

void put32(std::string& s, uint32_t v) {
  s.push_back(char(v >> 24));
  s.push_back(char((v >> 16) & 0xff));
  s.push_back(char((v >> 8) & 0xff));
  s.push_back(char(v & 0xff));
}

void chunk(std::string& png, const char type[4], std::string_view data) {
  put32(png, uint32_t(data.size()));
  size_t start = png.size();
  png.append(type, 4);
  png.append(data);
  uint32_t c = crc32(reinterpret_cast<const uint8_t*>(png.data() + start), png.size() - start);
  put32(png, c);
}

int paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
  const auto& t = crcTable();
  uint32_t c = crc ^ 0xffffffffu;
  for (size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler) {
  uint32_t a = adler & 0xffff, b = adler >> 16;
  while (size > 0) {
    size_t run = std::min<size_t>(size, 5552);  // keeps the sums below 2^32 between reductions
    size -= run;
    while (run--) {
      a += *data++;
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

std::string zlibCompress(std::string_view bytes, Deflate mode) {
  std::string out;
  out.reserve(bytes.size() / 4 + 64);
  out.push_back(char(0x78));  // deflate, 32 KiB window
  out.push_back(char(0x01));  // no dictionary; (0x7801 % 31 == 0)
  if (mode == Deflate::Stored) deflateStored(bytes, out);
  else deflateFixed(bytes, out);
  put32(out, adler32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return out;
}

std::string encodePng(const uint8_t* pixels, int width, int height, int channels, size_t stride, Deflate mode) {
  const size_t rowBytes = size_t(width) * size_t(channels);
  if (stride == 0) stride = rowBytes;
  // Each row gets the filter that leaves the smallest sum of absolute differences.
  std::string raw;
  raw.reserve((rowBytes + 1) * size_t(height));
  std::vector<uint8_t> candidate[5];
  for (auto& c : candidate) c.resize(rowBytes);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + size_t(y) * stride;
    const uint8_t* up = y > 0 ? pixels + size_t(y - 1) * stride : nullptr;
    long bestSum = -1;
    int best = 0;
    for (int f = 0; f < 5; ++f) {
      long sum = 0;
      for (size_t i = 0; i < rowBytes; ++i) {
        int a = i >= size_t(channels) ? row[i - size_t(channels)] : 0;
        int b = up ? up[i] : 0;
        int c = (up && i >= size_t(channels)) ? up[i - size_t(channels)] : 0;
        int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
        uint8_t v = uint8_t(row[i] - pred);
        candidate[f][i] = v;
        sum += v < 128 ? v : 256 - v;
      }
      if (bestSum < 0 || sum < bestSum) {
        bestSum = sum;
        best = f;
      }
    }
    raw.push_back(char(best));
    raw.append(reinterpret_cast<const char*>(candidate[best].data()), rowBytes);
  }

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  put32(ihdr, uint32_t(width));
  put32(ihdr, uint32_t(height));
  ihdr.push_back(8);                             // bits a channel
  ihdr.push_back(char(channels == 4 ? 6 : 2));  // RGBA or RGB
  ihdr.push_back(0);                             // deflate
  ihdr.push_back(0);                             // adaptive filtering
  ihdr.push_back(0);                             // no interlace
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", zlibCompress(raw, mode));
  chunk(png, "IEND", {});
  return png;
}

bool writePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
              std::string& error, size_t stride) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
    error = "cannot write an image of " + std::to_string(width) + "x" + std::to_string(height) + " with " +
            std::to_string(channels) + " channels";
    return false;
  }
  return writeFileAtomically(path, encodePng(pixels, width, height, channels, stride), error);
}

}  // namespace host
