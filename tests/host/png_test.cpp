// The PNG writer, read back by libpng, with the file's own structure checked beside it: chunk
// CRCs, the zlib header and Adler-32 of the filtered rows, and the row filters used.
#include "host/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads four bytes as a big-endian number, the order PNG and zlib store theirs in: 00 00 01 2c
// gives 300. The cast to uint8_t comes first because char may be signed, and a byte above 0x7f
// would otherwise widen with its sign.
uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// The pixels are packed rows from the top, channels bytes each, with no padding, so they compare
// directly with the encoder's input.
struct Decoded {
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> pixels;
};

// Walks the chunks by hand, inflates the joined IDAT data to check the filtered rows, then lets
// libpng decode the same bytes for the returned pixels. The checks are EXPECT because ASSERT needs
// a function returning void, so a fault is recorded and decoding goes on.
Decoded decodePng(const std::string& png) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  Decoded d;
  std::string idat;
  size_t at = 8;
  bool ended = false;
  // 12 bytes is the smallest chunk: length, type and CRC of four bytes each, around no data.
  while (at + 12 <= png.size() && !ended) {
    uint32_t len = be32(png, at);
    std::string type = png.substr(at + 4, 4);
    std::string data = png.substr(at + 8, len);
    uint32_t crc = be32(png, at + 8 + len);
    // The CRC covers the type and the data but not the length field, hence the start at +4 and the
    // len + 4 bytes.
    EXPECT_EQ(crc, ::crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), uInt(len + 4))) << type;
    if (type == "IHDR") {
      d.width = int(be32(data, 0));
      d.height = int(be32(data, 4));
      EXPECT_EQ(data[8], 8);
      // Colour type 6 is RGBA; any other value is taken as three channels.
      d.channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so it can be inflated only once
      // they are joined.
      idat += data;
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + len;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(at, png.size());
  // zlib: header, deflate, Adler-32 of the filtered rows, each row led by its filter.
  const size_t row = size_t(d.width * d.channels);
  // The first two bytes, read as one big-endian number, must divide by 31: 0x78 0x9c is 30876, or
  // 31 * 996.
  EXPECT_EQ((uint8_t(idat[0]) * 256 + uint8_t(idat[1])) % 31, 0);
  EXPECT_EQ(uint8_t(idat[0]) & 0x0f, 8);
  std::string raw((row + 1) * size_t(d.height) + 1, '\0');  // one byte over: a longer stream shows
  uLongf rawSize = uLongf(raw.size());
  EXPECT_EQ(::uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(idat.data()), uLong(idat.size())),
            Z_OK);
  // uncompress has set rawSize to the bytes it really produced, so the spare byte drops off here.
  raw.resize(rawSize);
  EXPECT_EQ(raw.size(), (row + 1) * size_t(d.height));
  EXPECT_EQ(be32(idat, idat.size() - 4), ::adler32(1, reinterpret_cast<const Bytef*>(raw.data()), uInt(raw.size())));
  // Filter types run from 0 to 4. The second condition keeps the loop inside raw when the stream
  // came out short.
  for (size_t y = 0; y < size_t(d.height) && (y + 1) * (row + 1) <= raw.size(); ++y)
    EXPECT_LE(raw[y * (row + 1)], 4);
  // The pixels as libpng reads them.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
  EXPECT_EQ(int(image.width), d.width);
  EXPECT_EQ(int(image.height), d.height);
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = d.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  d.pixels.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, d.pixels.data(), 0, nullptr)) << image.message;
  png_image_free(&image);
  return d;
}

std::string encode(const std::vector<uint8_t>& px, int w, int h, int channels, size_t stride = 0) {
  std::string error;
  std::string png = host::encodePng(px.data(), w, h, channels, error, stride);
  EXPECT_FALSE(png.empty()) << error;
  return png;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Flat areas, gradients and noise, so that every filter and long matches turn up.
std::vector<uint8_t> testImage(int w, int h, int channels) {
  std::vector<uint8_t> px(size_t(w * h * channels));
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        // The generator steps for every sample, even in the flat and gradient rows, and wraps as
        // unsigned arithmetic. The noise takes the top byte because the low bits of such a
        // generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        // For h = 21, rows 0 to 6 are flat, 7 to 13 a gradient and 14 to 20 noise. For h = 1 both
        // limits are 0, so the single row is noise.
        uint8_t v = y < h / 3 ? uint8_t(40 + c) : y < 2 * h / 3 ? uint8_t(x * 3 + y + c * 50) : uint8_t(seed >> 24);
        px[size_t((y * w + x) * channels + c)] = v;
      }
  return px;
}

// Written to a file as a screenshot is, and read back.
TEST(Png, RoundTripsThroughAFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gridkeep-png-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    int w, h, channels;
  };
  // 300 x 90 rows make more than one 64 KiB block of deflate input.
  for (Case c : {Case{37, 21, 4}, Case{37, 21, 3}, Case{300, 90, 3}, Case{300, 90, 4}, Case{1, 1, 3}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels));
    std::vector<uint8_t> px = testImage(c.w, c.h, c.channels);
    std::string error;
    // Each case writes the same path, so a failed write must stop the test here, or the previous
    // case's picture would be read.
    ASSERT_TRUE(host::writePng((dir / "shot.png").string(), px.data(), c.w, c.h, c.channels, error)) << error;
    Decoded d = decodePng(readFile(dir / "shot.png"));
    EXPECT_EQ(d.width, c.w);
    EXPECT_EQ(d.height, c.h);
    EXPECT_EQ(d.channels, c.channels);
    EXPECT_TRUE(d.pixels == px);
  }
  // Five writes leave one entry: each replaced the last, and no temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(Png, CompressesFlatArt) {
  std::vector<uint8_t> flat(size_t(384 * 216 * 3), 30);
  std::string png = encode(flat, 384, 216, 3);
  // 384 * 216 * 3 is 248832 bytes, so the file must stay under 4976.
  EXPECT_LT(png.size(), flat.size() / 50);
  EXPECT_TRUE(decodePng(png).pixels == flat);
}

TEST(Png, HonoursTheRowStride) {
  std::vector<uint8_t> px = testImage(10, 4, 3);
  // The padding value would show up in the decoded pixels if the encoder read rows 30 bytes apart
  // instead of 40.
  std::vector<uint8_t> padded(size_t(4 * 40), 0xee);  // 30 bytes of pixels, 10 of padding a row
  for (int y = 0; y < 4; ++y) std::memcpy(&padded[size_t(y * 40)], &px[size_t(y * 30)], 30);
  EXPECT_TRUE(decodePng(encode(padded, 10, 4, 3, 40)).pixels == px);
}

TEST(Png, WriteFailsWithAMessage) {
  std::vector<uint8_t> px(12);
  std::string error;
  EXPECT_FALSE(host::writePng("/nonexistent-dir/shot.png", px.data(), 2, 2, 3, error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

// Images that cannot be written are refused before any file is touched.
TEST(Png, RefusesImagesOfNoShape) {
  struct Case {
    int w, h, channels;
    size_t stride;
    const char* message;
  };
  std::vector<uint8_t> px(64);
  for (Case c : {Case{0, 2, 3, 0, "cannot write an image of 0x2 with 3 channels"},
                 Case{2, -1, 3, 0, "cannot write an image of 2x-1 with 3 channels"},
                 Case{2, 2, 2, 0, "cannot write an image of 2x2 with 2 channels"},
                 Case{4, 2, 4, 15, "cannot write an image with rows of 16 bytes 15 bytes apart"}}) {
    std::string error;
    EXPECT_TRUE(host::encodePng(px.data(), c.w, c.h, c.channels, error, c.stride).empty());
    EXPECT_EQ(error, c.message);
    // Cleared so that the message left by encodePng cannot satisfy the check on writePng.
    error.clear();
    // The directory does not exist, so getting the shape message shows that the shape is checked
    // before the path is used.
    EXPECT_FALSE(host::writePng("/nonexistent-dir/shot.png", px.data(), c.w, c.h, c.channels, error, c.stride));
    EXPECT_EQ(error, c.message);
  }
}

// A screenshot never replaces what is not a regular file, and leaves nothing beside it.
TEST(Png, AScreenshotOverAFifoIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gridkeep-png-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Nothing reads this FIFO, so a plain blocking open for writing would hang the test instead of
  // failing.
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
