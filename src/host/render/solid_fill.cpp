#include "host/render/solid_fill.h"

#include <algorithm>

namespace host {

PixelRect fillRectOf(float x, float y, float w, float h) {
  return {int(x), int(y), std::max(int(w), 1), std::max(int(h), 1)};
}

SolidFill::SolidFill(Rgba8 color, bool alphaChannel) {
  auto mul = [](unsigned a, unsigned b) { return a * b / 255u; };
  const unsigned a = color.a, inva = 255u - a;
  const unsigned r = mul(color.r, a), g = mul(color.g, a), b = mul(color.b, a);
  for (unsigned v = 0; v < 256; ++v) {
    const unsigned kept = mul(inva, v);
    red_[v] = (kept + r) << 16;
    green_[v] = (kept + g) << 8;
    blue_[v] = kept + b;
    alpha_[v] = alphaChannel ? (kept + a) << 24 : 0;
  }
}

void SolidFill::blend(uint32_t* pixels, int pitch, const PixelRect& area) const {
  if (area.empty()) return;
  for (int y = area.y; y < area.y + area.h; ++y) {
    uint32_t* p = pixels + long(y) * pitch + area.x;
    for (uint32_t* end = p + area.w; p != end; ++p) {
      const uint32_t v = *p;
      *p = alpha_[v >> 24] | red_[(v >> 16) & 0xFF] | green_[(v >> 8) & 0xFF] | blue_[v & 0xFF];
    }
  }
}

}  // namespace host
