// What one frame draws, without a word about the platform: the world in view pixels
// (384 x 216, y down), the texts and the on-screen controls. The window back-end, the
// software canvas and the benchmark all play the same list; texts need a font and are
// drawn by the window back-end only.
#pragma once

#include <string>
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

// An image of the UI, drawn at window resolution over the scaled view and its texts.
struct UiQuad {
  int sprite = -1;                 // id in the SpriteLibrary; -1 fills the rectangle with the colour
  float x = 0, y = 0, w = 0, h = 0;  // window pixels from the lower-left corner, y up
  float sourceWidth = 1;           // the part of the sprite's width shown, from its left (a bar's fill)
  Rgba8 color{255, 255, 255, 255};
  friend bool operator==(const UiQuad&, const UiQuad&) = default;
};

enum class TextAnchor { Left, Center, Right };

// One text, drawn at window resolution after the view is scaled, so it stays sharp at every
// window size. World texts are placed in view pixels and scale with the view; screen texts
// are placed in window pixels. The point (x, y) is on the text's vertical middle, at its
// left end, middle or right end as the anchor says.
struct TextItem {
  std::string text;  // UTF-8; '\n' starts a new line
  bool screenSpace = false;
  float x = 0, y = 0;  // world text: view pixels, y down; screen text: window pixels from the lower-left corner, y up
  float lineHeight = 0;  // world text: view pixels; screen text: window pixels
  TextAnchor anchor = TextAnchor::Center;
  Rgba8 color{255, 255, 255, 255};
  friend bool operator==(const TextItem&, const TextItem&) = default;
};

// A text of the UI. It belongs to the layer of the panel that holds it: it draws after the
// first `afterImages` images of the UI and before the rest, so a panel drawn later covers it
// like any image of the panels below.
struct UiTextItem {
  TextItem text;
  size_t afterImages = 0;
  friend bool operator==(const UiTextItem&, const UiTextItem&) = default;
};

struct DrawList {
  Rgba8 background{15, 13, 23, 255};
  // The view's top-left corner in world pixels (y down): when it moves by (dx, dy) from one
  // frame to the next, what stays put in the world lies (dx, dy) further up and left.
  int scrollX = 0, scrollY = 0;
  std::vector<DrawItem> world;
  // The world's texts, drawn over the world and under the whole UI: world texts, then
  // screen texts, each by sort order.
  std::vector<TextItem> text;
  std::vector<GuiCircle> gui;
  std::vector<UiQuad> ui;      // in drawing order: canvases by sort order, each in hierarchy order
  std::vector<UiTextItem> uiText;  // in drawing order, interleaved with `ui` by afterImages
  friend bool operator==(const DrawList&, const DrawList&) = default;
  void clear() {
    world.clear();
    text.clear();
    gui.clear();
    ui.clear();
    uiText.clear();
  }
};

// Plays the UI layer in drawing order: images(first, count) for each run of images, text(t)
// for each text between them.
template <class Images, class Text>
void forEachUiRun(const DrawList& list, Images images, Text text) {
  size_t drawn = 0;
  for (const UiTextItem& t : list.uiText) {
    const size_t upTo = t.afterImages < list.ui.size() ? t.afterImages : list.ui.size();
    if (upTo > drawn) {
      images(list.ui.data() + drawn, upTo - drawn);
      drawn = upTo;
    }
    text(t.text);
  }
  if (drawn < list.ui.size()) images(list.ui.data() + drawn, list.ui.size() - drawn);
}

}  // namespace host
