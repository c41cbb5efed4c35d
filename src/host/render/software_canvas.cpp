/*
 * Paints the world items over the background in list order, later ones on top, reading straight
 * from the library's atlas pages, so draw() has to run before the library's pixels are released.
 */
#include "host/render/software_canvas.h"

#include <algorithm>

namespace host {

void SoftwareCanvas::draw(const DrawList& list, const SpriteLibrary& library) {
  std::fill(pixels_.begin(), pixels_.end(), list.background);
  for (const DrawItem& item : list.world) {
    const SpriteInfo& s = library.info(item.sprite);
    const AtlasPage& page = library.pages()[size_t(s.page)];
    // Clipped to the canvas; an item of zero width or height leaves nothing to loop over, so the
    // divisions by item.w and item.h never see 0.
    const int x0 = std::max(0, item.x), x1 = std::min(width_, item.x + item.w);
    const int y0 = std::max(0, item.y), y1 = std::min(height_, item.y + item.h);
    for (int y = y0; y < y1; ++y) {
      const int sy = (y - item.y) * s.h / item.h;
      const Rgba8* src = &page.pixels[size_t((s.y + sy) * page.width + s.x)];
      Rgba8* dst = &pixels_[size_t(y * width_)];
      for (int x = x0; x < x1; ++x) {
        // A sprite 8 wide drawn 16 wide: offsets 0 and 1 read column 0, offset 15 reads column 7.
        int sx = (x - item.x) * s.w / item.w;
        if (item.mirrored) sx = s.w - 1 - sx;
        Rgba8 c = src[sx];
        unsigned a = unsigned(c.a) * item.tint.a / 255;
        if (a == 0) continue;
        unsigned r = unsigned(c.r) * item.tint.r / 255, g = unsigned(c.g) * item.tint.g / 255,
                 b = unsigned(c.b) * item.tint.b / 255;
        Rgba8& d = dst[x];
        if (a == 255) {
          d = Rgba8{uint8_t(r), uint8_t(g), uint8_t(b), 255};
        } else {
          d.r = uint8_t((r * a + d.r * (255 - a)) / 255);
          d.g = uint8_t((g * a + d.g * (255 - a)) / 255);
          d.b = uint8_t((b * a + d.b * (255 - a)) / 255);
          d.a = uint8_t(a + d.a * (255 - a) / 255);
        }
      }
    }
  }
}

}  // namespace host
