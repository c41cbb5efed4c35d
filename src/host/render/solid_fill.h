// A rectangle of one colour blended over 32-bit pixels (0x00RRGGBB, or 0xAARRGGBB with the
// alpha kept), exactly as SDL's software renderer blends a filled rectangle: the colour is
// weighted by its alpha first, then each channel becomes colour + channel * (255 - alpha) / 255,
// both divisions rounding down. The window back-end fills the UI's plain rectangles with it.
#pragma once

#include <cstdint>

#include "host/render/color.h"
#include "host/render/damage_grid.h"

namespace host {

// The output pixels SDL fills for a rectangle given in floats: corners and sizes truncated
// towards zero, at least one pixel each way.
PixelRect fillRectOf(float x, float y, float w, float h);

// A colour made ready to blend: what each channel value becomes under it.
class SolidFill {
 public:
  SolidFill(Rgba8 color, bool alphaChannel);
  // Blends over `area` (clip it first) of pixels with the given pitch (in pixels).
  void blend(uint32_t* pixels, int pitch, const PixelRect& area) const;

 private:
  uint16_t inva_ = 0;
  uint16_t add_[4] = {}, keep_[4] = {};  // by byte of a pixel in memory
};

}  // namespace host
