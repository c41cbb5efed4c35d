// Where the scaled view lies in the renderer's output, and where a text of the draw list
// lands there. The window back-end draws with it; it needs no platform, so it is tested
// headless.
#pragma once

#include "host/render/draw_list.h"

namespace host {

struct ViewFrame {
  int scale = 1;              // output pixels a view pixel: the largest whole factor that fits, at least 1
  int left = 0, top = 0;      // the view's top-left corner, output pixels
  int width = 0, height = 0;  // the view's size, output pixels
  float outputPerWindow = 1;  // output pixels a window pixel (above 1 on high-density screens)
  float windowHeight = 0;     // window pixels

  // The view centred (letterboxed) in an output of outputW x outputH pixels that shows a
  // window of windowW x windowH pixels.
  static ViewFrame fit(int outputW, int outputH, int windowW, int windowH);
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
