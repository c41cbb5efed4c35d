// What one frame draws, without a word about the platform: the world in view pixels
// (384 x 216, y down) and the on-screen controls in window pixels. The window back-end,
// the software canvas and the benchmark all play the same list.
#pragma once

#include <vector>

#include "host/render/color.h"

namespace host {

struct DrawItem {
  int sprite = 0;                // id in the SpriteLibrary
  int x = 0, y = 0, w = 0, h = 0;  // destination rectangle, view pixels
  float angle = 0;               // degrees clockwise on screen, about (x + pivotX, y + pivotY)
  float pivotX = 0, pivotY = 0;
  bool mirrored = false;         // the sprite is drawn right to left
  Rgba8 tint{255, 255, 255, 255};
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct GuiCircle {
  float x = 0, y = 0, radius = 0;  // window pixels from the lower-left corner, y up
  Rgba8 color;
  bool filled = false;
  friend bool operator==(const GuiCircle&, const GuiCircle&) = default;
};

struct DrawList {
  Rgba8 background{15, 13, 23, 255};
  std::vector<DrawItem> world;
  std::vector<GuiCircle> gui;
  friend bool operator==(const DrawList&, const DrawList&) = default;
  void clear() {
    world.clear();
    gui.clear();
  }
};

}  // namespace host
