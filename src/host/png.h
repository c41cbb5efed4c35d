// PNG files of 8-bit RGB or RGBA images, made by libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// The PNG file of an image of width x height pixels, rows top to bottom, `channels`
// bytes a pixel (3 = RGB, 4 = RGBA), `stride` bytes a row (0: width * channels). On a fault
// returns an empty string and sets error.
std::string encodePng(const uint8_t* pixels, int width, int height, int channels, std::string& error,
                      size_t stride = 0);

// Writes the PNG to a temporary file beside `path` and renames it into place. On a fault
// returns false and sets error.
bool writePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
              std::string& error, size_t stride = 0);

}  // namespace host
