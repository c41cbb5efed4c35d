#include "host/render/pixel_replication.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {
// One destination row: the pixels of `in` from column x0 to x1 of the scaled row.
template <int kFactor>
void expandRow(const uint32_t* in, int factor, int originX, int x0, int x1, uint32_t* out) {
  const int f = kFactor > 0 ? kFactor : factor;
  int x = x0;
  // A block cut by the area's left edge.
  if (const int into = (x - originX) % f; into != 0) {
    const uint32_t p = in[(x - originX) / f];
    for (const int end = std::min(x1, x + f - into); x < end; ++x) *out++ = p;
  }
  // Whole blocks: four source pixels at a time, shuffled into whole vectors where the
  // factor makes them.
  const uint32_t* src = in + (x - originX) / f;
  if constexpr (kFactor >= 2 && kFactor <= 4) {
    using Quad = uint32_t __attribute__((vector_size(16)));
    for (; x + 4 * f <= x1; x += 4 * f, src += 4, out += 4 * f) {
      Quad p;
      std::memcpy(&p, src, sizeof p);
      Quad q[kFactor];
      if constexpr (kFactor == 2) {
        q[0] = __builtin_shufflevector(p, p, 0, 0, 1, 1);
        q[1] = __builtin_shufflevector(p, p, 2, 2, 3, 3);
      } else if constexpr (kFactor == 3) {
        q[0] = __builtin_shufflevector(p, p, 0, 0, 0, 1);
        q[1] = __builtin_shufflevector(p, p, 1, 1, 2, 2);
        q[2] = __builtin_shufflevector(p, p, 2, 3, 3, 3);
      } else {
        q[0] = __builtin_shufflevector(p, p, 0, 0, 0, 0);
        q[1] = __builtin_shufflevector(p, p, 1, 1, 1, 1);
        q[2] = __builtin_shufflevector(p, p, 2, 2, 2, 2);
        q[3] = __builtin_shufflevector(p, p, 3, 3, 3, 3);
      }
      std::memcpy(out, q, sizeof q);
    }
  }
  for (; x + f <= x1; x += f) {
    const uint32_t p = *src++;
    for (int k = 0; k < f; ++k) *out++ = p;
  }
  // A block cut by the right edge.
  if (x < x1) {
    const uint32_t p = *src;
    for (; x < x1; ++x) *out++ = p;
  }
}
}  // namespace

void replicatePixels(const uint32_t* source, int sourcePitch, int factor, uint32_t* destination,
                     int destinationPitch, int originX, int originY, const PixelRect& area) {
  if (area.empty() || factor < 1) return;
  const int x0 = area.x, x1 = area.x + area.w, y1 = area.y + area.h;
  for (int y = area.y; y < y1;) {
    const int sy = (y - originY) / factor;
    const int rows = std::min(y1, originY + (sy + 1) * factor) - y;
    const uint32_t* in = source + long(sy) * sourcePitch;
    uint32_t* out = destination + long(y) * destinationPitch + x0;
    switch (factor) {
      case 1: std::memcpy(out, in + (x0 - originX), size_t(area.w) * 4); break;
      case 2: expandRow<2>(in, factor, originX, x0, x1, out); break;
      case 3: expandRow<3>(in, factor, originX, x0, x1, out); break;
      case 4: expandRow<4>(in, factor, originX, x0, x1, out); break;
      default: expandRow<0>(in, factor, originX, x0, x1, out); break;
    }
    // The rest of the block's rows are the same row again.
    for (int r = 1; r < rows; ++r) std::memcpy(out + long(r) * destinationPitch, out, size_t(area.w) * 4);
    y += rows;
  }
}

void shiftPixels(uint32_t* pixels, int w, int h, int dx, int dy) {
  const int x0 = std::max(0, -dx), x1 = std::min(w, w - dx);  // columns with something to come from
  const int y0 = std::max(0, -dy), y1 = std::min(h, h - dy);
  if (x1 <= x0 || y1 <= y0 || (dx == 0 && dy == 0)) return;
  auto row = [&](int y) {
    std::memmove(pixels + long(y) * w + x0, pixels + long(y + dy) * w + x0 + dx, size_t(x1 - x0) * 4);
  };
  // Rows are read before they are written over.
  if (dy > 0)
    for (int y = y0; y < y1; ++y) row(y);
  else
    for (int y = y1 - 1; y >= y0; --y) row(y);
}

}  // namespace host
