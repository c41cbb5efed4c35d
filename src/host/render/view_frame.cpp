#include "host/render/view_frame.h"

#include <algorithm>
#include <cmath>

#include "host/render/camera.h"

namespace host {

ViewFrame ViewFrame::fit(int outputW, int outputH, int windowW, int windowH) {
  ViewFrame f;
  f.scale = std::max(1, std::min(outputW / Camera::kViewWidthPx, outputH / Camera::kViewHeightPx));
  f.width = Camera::kViewWidthPx * f.scale;
  f.height = Camera::kViewHeightPx * f.scale;
  f.left = (outputW - f.width) / 2;
  f.top = (outputH - f.height) / 2;
  f.outputPerWindow = windowW > 0 ? float(outputW) / float(windowW) : 1.0f;
  f.windowHeight = windowH > 0 ? float(windowH) : float(outputH);
  return f;
}

PlacedText placeText(const TextItem& text, const ViewFrame& frame) {
  PlacedText p;
  if (text.screenSpace) {
    // Window pixels counted from the lower-left corner; the renderer counts from the top.
    p.x = text.x * frame.outputPerWindow;
    p.y = (frame.windowHeight - text.y) * frame.outputPerWindow;
    p.lineHeight = int(std::lround(text.lineHeight * frame.outputPerWindow));
  } else {
    p.x = float(frame.left) + text.x * float(frame.scale);
    p.y = float(frame.top) + text.y * float(frame.scale);
    p.lineHeight = int(std::lround(text.lineHeight * float(frame.scale)));
  }
  p.lineHeight = std::max(1, p.lineHeight);
  return p;
}

TextBox textBox(const PlacedText& placed, TextAnchor anchor, int w, int h) {
  float left = placed.x;
  if (anchor == TextAnchor::Center) left -= float(w) / 2;
  else if (anchor == TextAnchor::Right) left -= float(w);
  return {int(std::lround(left)), int(std::lround(placed.y - float(h) / 2))};
}

}  // namespace host
