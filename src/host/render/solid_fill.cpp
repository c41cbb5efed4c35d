#include "host/render/solid_fill.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace host {

PixelRect fillRectOf(float x, float y, float w, float h) {
  return {int(x), int(y), std::max(int(w), 1), std::max(int(h), 1)};
}

namespace {
// a * b / 255 rounded down, for a * b up to 255 * 255: exact without a division.
uint16_t mulDiv255(uint16_t a, uint16_t b) {
  const unsigned x = unsigned(a) * b;
  return uint16_t((x + 1 + (x >> 8)) >> 8);
}
}  // namespace

SolidFill::SolidFill(Rgba8 color, bool alphaChannel) {
  const uint16_t a = color.a;
  inva_ = uint16_t(255 - a);
  // The colour's part of each byte of a pixel, and what is kept: the bytes of 0xAARRGGBB
  // lie b, g, r, a in memory on a little-endian machine.
  const uint16_t add[4] = {mulDiv255(color.b, a), mulDiv255(color.g, a),
                           mulDiv255(color.r, a), a};
  constexpr bool little = std::endian::native == std::endian::little;
  for (int i = 0; i < 4; ++i) {
    const int channel = little ? i : 3 - i;  // 0 blue ... 3 alpha
    add_[i] = add[channel];
    keep_[i] = channel < 3 || alphaChannel ? 0xFF : 0;
  }
}

void SolidFill::blend(uint32_t* pixels, int pitch, const PixelRect& area) const {
  if (area.empty()) return;
  // Eight pixels at a time, each byte widened to 16 bits; the rest one by one.
  using Bytes = uint8_t __attribute__((vector_size(32)));
  using Words = uint16_t __attribute__((vector_size(64)));
  Words inva, add;
  Bytes keep;
  for (int i = 0; i < 32; ++i) {
    inva[i] = inva_;
    add[i] = add_[i % 4];
    keep[i] = keep_[i % 4];
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    uint8_t* p = reinterpret_cast<uint8_t*>(pixels + long(y) * pitch + area.x);
    uint8_t* const end = p + size_t(area.w) * 4;
    for (; end - p >= 32; p += 32) {
      Bytes v;
      std::memcpy(&v, p, sizeof v);
      const Words x = __builtin_convertvector(v, Words) * inva;  // as mulDiv255, lane by lane
      const Words blended = ((x + 1 + (x >> 8)) >> 8) + add;
      const Bytes out = __builtin_convertvector(blended, Bytes) & keep;
      std::memcpy(p, &out, sizeof out);
    }
    for (; p != end; p += 4)
      for (int i = 0; i < 4; ++i) p[i] = uint8_t((mulDiv255(p[i], inva_) + add_[i]) & keep_[i]);
  }
}

}  // namespace host
