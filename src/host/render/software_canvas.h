// Plays a DrawList's world part into an RGBA image in memory: nearest-neighbour, tint,
// mirroring and alpha blending (rotation is left to the window back-end; rotated items
// are drawn unrotated). Used where there is no window: tests and the render benchmark.
#pragma once

#include <vector>

#include "host/render/draw_list.h"
#include "host/render/sprite_library.h"

namespace host {

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

  void draw(const DrawList& list, const SpriteLibrary& library);
  Rgba8 at(int x, int y) const { return pixels_[size_t(y * width_ + x)]; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<Rgba8> pixels_;
};

}  // namespace host
