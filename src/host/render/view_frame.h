// Where the scaled view (the picture) lies in the renderer's output, and where a text of the
// draw list lands there. The window back-end draws with it; it needs no platform, so it is
// tested headless.
//
// The picture is scaled by the largest whole factor that fits when that factor is 2 or
// more, centred with black bars around it. Below that a whole factor would leave it tiny
// (or not fit at all), so it fills the output at 16:9 instead, sharp-bilinear: blown up by
// the next whole factor with nearest-neighbour, then smoothed down to its size.
#pragma once

#include "host/render/draw_list.h"

namespace host {

// A rectangle of the window in window pixels from its lower-left corner, y up: the space of
// pointer positions and of the UI.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ViewFrame {
  static constexpr int kSmallestWholeScale = 2;  // below this the picture is scaled smoothly

  int scale = 1;              // whole factor of the nearest-neighbour step (at least 1)
  bool smooth = false;        // that step is then smoothed down to width x height
  float factor = 1;           // output pixels a view pixel
  int left = 0, top = 0;      // the picture's top-left corner, output pixels
  int width = 0, height = 0;  // the picture's size, output pixels
  int outputHeight = 0;       // output pixels
  float outputPerWindow = 1;  // output pixels a window pixel (above 1 on high-density screens)
  float windowHeight = 0;     // window pixels

  // The picture in an output of outputW x outputH pixels that shows a window of
  // windowW x windowH pixels.
  static ViewFrame fit(int outputW, int outputH, int windowW, int windowH);
  // The picture in window pixels from the window's lower-left corner, y up.
  ScreenRect picture() const;
};

struct PlacedText {
  float x = 0, y = 0;  // the anchor point, output pixels from the top-left corner, y down
  int lineHeight = 0;  // output pixels
};

PlacedText placeText(const TextItem& text, const ViewFrame& frame);

struct TextBox {
  int left = 0, top = 0;  // output pixels
};

// The top-left corner of a rendered block of w x h output pixels for a placed text.
TextBox textBox(const PlacedText& placed, TextAnchor anchor, int w, int h);

}  // namespace host
