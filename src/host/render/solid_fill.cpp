#include "host/render/solid_fill.h"

#include <algorithm>

namespace host {

PixelRect fillRectOf(float x, float y, float w, float h) {
  return {int(x), int(y), std::max(int(w), 1), std::max(int(h), 1)};
}

void blendFill(uint32_t* pixels, int pitch, const PixelRect& area, Rgba8 color, bool alphaChannel) {
  if (area.empty()) return;
  auto mul = [](unsigned a, unsigned b) { return a * b / 255u; };
  const unsigned a = color.a, inva = 255u - a;
  // Each channel's new value for each old one.
  uint32_t red[256], green[256], blue[256], alpha[256];
  const unsigned r = mul(color.r, a), g = mul(color.g, a), b = mul(color.b, a);
  for (unsigned v = 0; v < 256; ++v) {
    const unsigned kept = mul(inva, v);
    red[v] = (kept + r) << 16;
    green[v] = (kept + g) << 8;
    blue[v] = kept + b;
    alpha[v] = alphaChannel ? (kept + a) << 24 : 0;
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    uint32_t* p = pixels + long(y) * pitch + area.x;
    for (uint32_t* end = p + area.w; p != end; ++p) {
      const uint32_t v = *p;
      *p = alpha[v >> 24] | red[(v >> 16) & 0xFF] | green[(v >> 8) & 0xFF] | blue[v & 0xFF];
    }
  }
}

}  // namespace host
