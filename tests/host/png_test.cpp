// The PNG writer, read back by a small independent decoder: chunk CRCs, the zlib header
// and Adler-32, stored and fixed-Huffman deflate blocks, and every row filter.
#include "host/png.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Inflate for the two block kinds the writer makes.
class Inflater {
 public:
  explicit Inflater(std::string_view in) : in_(in) {}
  std::string run() {
    std::string out;
    bool last = false;
    while (!last) {
      last = bits(1);
      int type = int(bits(2));
      if (type == 0) {
        bit_ = 0, ++pos_;  // to the byte
        if (pos_ + 4 > in_.size()) throw std::runtime_error("short stored header");
        uint32_t len = uint8_t(in_[pos_]) | uint8_t(in_[pos_ + 1]) << 8;
        uint32_t nlen = uint8_t(in_[pos_ + 2]) | uint8_t(in_[pos_ + 3]) << 8;
        if ((len ^ 0xffff) != nlen) throw std::runtime_error("bad stored length");
        out.append(in_.substr(pos_ + 4, len));
        pos_ += 4 + len;
      } else if (type == 1) {
        for (;;) {
          int sym = literal();
          if (sym < 256) {
            out.push_back(char(sym));
          } else if (sym == 256) {
            break;
          } else {
            static const int lb[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
            static const int le[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
            static const int db[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                     33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
            static const int de[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
            int li = sym - 257;
            int len = lb[li] + int(bits(le[li]));
            int di = int(reversed(5));
            int dist = db[di] + int(bits(de[di]));
            if (dist > int(out.size())) throw std::runtime_error("distance before the start");
            for (int k = 0; k < len; ++k) out.push_back(out[out.size() - size_t(dist)]);
          }
        }
      } else {
        throw std::runtime_error("unexpected block type");
      }
    }
    return out;
  }
  size_t consumed() const { return pos_ + (bit_ ? 1 : 0); }

 private:
  uint32_t bits(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      if (pos_ >= in_.size()) throw std::runtime_error("out of data");
      v |= uint32_t((uint8_t(in_[pos_]) >> bit_) & 1) << i;
      if (++bit_ == 8) bit_ = 0, ++pos_;
    }
    return v;
  }
  uint32_t reversed(int n) {  // Huffman codes come most significant bit first
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | bits(1);
    return v;
  }
  int literal() {
    uint32_t c = reversed(7);
    if (c <= 0x17) return int(c) + 256;
    c = (c << 1) | bits(1);
    if (c >= 0x30 && c <= 0xbf) return int(c - 0x30);
    if (c >= 0xc0 && c <= 0xc7) return int(c - 0xc0 + 280);
    c = (c << 1) | bits(1);
    return int(c - 0x190 + 144);
  }
  std::string_view in_;
  size_t pos_ = 0;
  int bit_ = 0;
};

struct Decoded {
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> pixels;
};

Decoded decodePng(const std::string& png) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  Decoded d;
  std::string idat;
  size_t at = 8;
  bool ended = false;
  while (at + 12 <= png.size() && !ended) {
    uint32_t len = be32(png, at);
    std::string type = png.substr(at + 4, 4);
    std::string data = png.substr(at + 8, len);
    uint32_t crc = be32(png, at + 8 + len);
    EXPECT_EQ(crc, host::crc32(reinterpret_cast<const uint8_t*>(png.data() + at + 4), len + 4)) << type;
    if (type == "IHDR") {
      d.width = int(be32(data, 0));
      d.height = int(be32(data, 4));
      EXPECT_EQ(data[8], 8);
      d.channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      idat += data;
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + len;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(at, png.size());
  // zlib: header, deflate, Adler-32 of the raw rows.
  EXPECT_EQ((uint8_t(idat[0]) * 256 + uint8_t(idat[1])) % 31, 0);
  EXPECT_EQ(uint8_t(idat[0]) & 0x0f, 8);
  Inflater inf(std::string_view(idat).substr(2));
  std::string raw = inf.run();
  EXPECT_EQ(inf.consumed() + 2 + 4, idat.size());
  EXPECT_EQ(be32(idat, idat.size() - 4), host::adler32(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));
  // Undo the row filters.
  const size_t row = size_t(d.width * d.channels);
  const size_t bpp = size_t(d.channels);
  EXPECT_EQ(raw.size(), (row + 1) * size_t(d.height));
  d.pixels.resize(row * size_t(d.height));
  for (int y = 0; y < d.height; ++y) {
    int filter = raw[size_t(y) * (row + 1)];
    const auto* src = reinterpret_cast<const uint8_t*>(raw.data()) + size_t(y) * (row + 1) + 1;
    uint8_t* cur = d.pixels.data() + size_t(y) * row;
    const uint8_t* up = y ? cur - row : nullptr;
    for (size_t i = 0; i < row; ++i) {
      int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0, c = (up && i >= bpp) ? up[i - bpp] : 0;
      int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      int paeth = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      int pred = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : paeth;
      EXPECT_LE(filter, 4);
      cur[i] = uint8_t(src[i] + pred);
    }
  }
  return d;
}

// Flat areas, gradients and noise, so that every filter and long matches turn up.
std::vector<uint8_t> testImage(int w, int h, int channels) {
  std::vector<uint8_t> px(size_t(w * h * channels));
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        seed = seed * 1103515245u + 12345u;
        uint8_t v = y < h / 3 ? uint8_t(40 + c) : y < 2 * h / 3 ? uint8_t(x * 3 + y + c * 50) : uint8_t(seed >> 24);
        px[size_t((y * w + x) * channels + c)] = v;
      }
  return px;
}

TEST(Png, KnownChecksums) {
  const char* digits = "123456789";
  EXPECT_EQ(host::crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
  const char* wiki = "Wikipedia";
  EXPECT_EQ(host::adler32(reinterpret_cast<const uint8_t*>(wiki), 9), 0x11E60398u);
}

TEST(Png, RoundTripsThroughBothBlockKinds) {
  struct Case {
    int w, h, channels;
    host::Deflate mode;
  };
  // 300 x 90 RGB rows need more than one 64 KiB stored block.
  for (Case c : {Case{37, 21, 4, host::Deflate::Fixed}, Case{37, 21, 3, host::Deflate::Stored},
                 Case{300, 90, 3, host::Deflate::Stored}, Case{300, 90, 4, host::Deflate::Fixed}, Case{1, 1, 3, host::Deflate::Fixed}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels));
    std::vector<uint8_t> px = testImage(c.w, c.h, c.channels);
    Decoded d = decodePng(host::encodePng(px.data(), c.w, c.h, c.channels, 0, c.mode));
    EXPECT_EQ(d.width, c.w);
    EXPECT_EQ(d.height, c.h);
    EXPECT_EQ(d.channels, c.channels);
    EXPECT_TRUE(d.pixels == px);
  }
}

TEST(Png, FixedBlocksCompressFlatArt) {
  std::vector<uint8_t> flat(size_t(384 * 216 * 3), 30);
  std::string png = host::encodePng(flat.data(), 384, 216, 3);
  EXPECT_LT(png.size(), flat.size() / 50);
  EXPECT_TRUE(decodePng(png).pixels == flat);
}

TEST(Png, HonoursTheRowStride) {
  std::vector<uint8_t> px = testImage(10, 4, 3);
  std::vector<uint8_t> padded(size_t(4 * 40), 0xee);  // 30 bytes of pixels, 10 of padding a row
  for (int y = 0; y < 4; ++y) std::memcpy(&padded[size_t(y * 40)], &px[size_t(y * 30)], 30);
  EXPECT_TRUE(decodePng(host::encodePng(padded.data(), 10, 4, 3, 40)).pixels == px);
}

TEST(Png, WriteFailsWithAMessage) {
  std::vector<uint8_t> px(12);
  std::string error;
  EXPECT_FALSE(host::writePng("/nonexistent-dir/shot.png", px.data(), 2, 2, 3, error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

// A screenshot never replaces what is not a regular file, and leaves nothing beside it.
TEST(Png, AScreenshotOverAFifoIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gridkeep-png-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "shot.png").c_str(), 0600), 0);
  std::vector<uint8_t> px(12);
  std::string error;
  EXPECT_FALSE(host::writePng((dir / "shot.png").string(), px.data(), 2, 2, 3, error));
  EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(dir / "shot.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

}  // namespace
