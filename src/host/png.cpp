/*
 * Encodes pixel buffers as PNG through libpng's simplified API and writes the result to disk. The
 * shape is checked before libpng sees the buffer, encoding happens wholly in memory, and the file
 * is written after encoding has succeeded.
 */
#include "host/png.h"

#include <png.h>

#include <cstring>
#include <limits>

#include "host/files.h"

namespace host {

namespace {

bool checkShape(int width, int height, int channels, size_t stride, std::string& error) {
  // Sizes below zero count as 0 here, since a negative int cast to size_t would become a huge
  // number.
  const size_t rowBytes = size_t(width > 0 ? width : 0) * size_t(channels > 0 ? channels : 0);
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
    error = "cannot write an image of " + std::to_string(width) + "x" + std::to_string(height) + " with " +
            std::to_string(channels) + " channels";
    return false;
  }
  // libpng takes the stride as a signed 32-bit number and reads a negative one as rows stored
  // bottom to top, so a larger value must not reach the cast in encodePng.
  if (stride != 0 && (stride < rowBytes || stride > size_t(std::numeric_limits<png_int_32>::max()))) {
    error = "cannot write an image with rows of " + std::to_string(rowBytes) + " bytes " + std::to_string(stride) +
            " bytes apart";
    return false;
  }
  return true;
}

}  // namespace

std::string encodePng(const uint8_t* pixels, int width, int height, int channels, std::string& error,
                      size_t stride) {
  if (!checkShape(width, height, channels, stride, error)) return {};
  png_image image;
  // libpng expects the fields not set here, its opaque pointer among them, to be zero.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // With 8-bit channels libpng's row stride, counted in components, is the stride in bytes.
  const auto rowStride = png_int_32(stride == 0 ? size_t(width) * size_t(channels) : stride);
  // The largest file the image can make, so that one pass always fits.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, rowStride, nullptr)) {
    error = std::string("cannot encode the image: ") + image.message;
    png_image_free(&image);
    return {};
  }
  // size went in as the buffer's capacity and came back as the bytes written, so the unused tail
  // is cut off.
  png.resize(size);
  return png;
}

bool writePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
              std::string& error, size_t stride) {
  std::string png = encodePng(pixels, width, height, channels, error, stride);
  return !png.empty() && writeFileAtomically(path, png, error);
}

}  // namespace host
