// Our own PNG writer: 8-bit RGB or RGBA images, one IDAT chunk holding a zlib stream made
// of fixed-Huffman deflate blocks (or stored blocks), with the CRC-32 and Adler-32 sums the
// format asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

enum class Deflate { Stored, Fixed };

// A complete zlib stream (header, deflate blocks, Adler-32) of the bytes.
std::string zlibCompress(std::string_view bytes, Deflate mode = Deflate::Fixed);

// The PNG file of an image of width x height pixels, rows top to bottom, `channels`
// bytes a pixel (3 = RGB, 4 = RGBA), `stride` bytes a row (0: width * channels).
std::string encodePng(const uint8_t* pixels, int width, int height, int channels, size_t stride = 0,
                      Deflate mode = Deflate::Fixed);

// Writes the PNG to a temporary file beside `path` and renames it into place. On a fault
// returns false and sets error.
bool writePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
              std::string& error, size_t stride = 0);

}  // namespace host
