/*
 * Fits the view into the output and converts text positions and sizes to output pixels. fit()
 * makes the ViewFrame that picture() and placeText() read; textBox() then turns a placed anchor
 * and the rendered block's size into a corner.
 */
#include "host/render/view_frame.h"

#include <algorithm>
#include <cmath>

#include "host/render/camera.h"

namespace host {

ViewFrame ViewFrame::fit(int outputW, int outputH, int windowW, int windowH) {
  constexpr int kW = Camera::kViewWidthPx, kH = Camera::kViewHeightPx;
  ViewFrame f;
  outputW = std::max(1, outputW);
  outputH = std::max(1, outputH);
  const int whole = std::min(outputW / kW, outputH / kH);
  if (whole >= kSmallestWholeScale) {
    f.scale = whole;
    f.factor = float(whole);
    f.width = kW * whole;
    f.height = kH * whole;
  } else {
    // The largest 16:9 rectangle of the output.
    f.factor = std::min(float(outputW) / float(kW), float(outputH) / float(kH));
    f.width = std::min(outputW, int(std::lround(float(kW) * f.factor)));
    f.height = std::min(outputH, int(std::lround(float(kH) * f.factor)));
    // The factor is below 2 here, so this gives 1 or 2: 1.5 is blown up to 2 and smoothed down.
    // The small subtraction keeps a rounding error just above 1 from giving 2.
    f.scale = std::max(1, int(std::ceil(f.factor - 1e-4f)));
    f.smooth = f.width != kW * f.scale || f.height != kH * f.scale;
  }
  // An odd spare pixel goes to the right, and below to the bottom.
  f.left = (outputW - f.width) / 2;
  f.top = (outputH - f.height) / 2;
  f.outputHeight = outputH;
  f.outputPerWindow = windowW > 0 ? float(outputW) / float(windowW) : 1.0f;
  f.windowHeight = windowH > 0 ? float(windowH) : float(outputH);
  return f;
}

ScreenRect ViewFrame::picture() const {
  const float k = outputPerWindow > 0 ? 1.0f / outputPerWindow : 1.0f;
  // The gap under the picture becomes its y: output height 1000, top 100 and height 800 leave 100,
  // or 50 window pixels at 2 output pixels each.
  return {float(left) * k, float(outputHeight - top - height) * k, float(width) * k, float(height) * k};
}

PlacedText placeText(const TextItem& text, const ViewFrame& frame) {
  PlacedText p;
  if (text.screenSpace) {
    // Window pixels counted from the lower-left corner; the renderer counts from the top.
    p.x = text.x * frame.outputPerWindow;
    // With a window height of 500 and 2 output pixels per window pixel, y = 20 lands at 960.
    p.y = (frame.windowHeight - text.y) * frame.outputPerWindow;
    p.lineHeight = int(std::lround(text.lineHeight * frame.outputPerWindow));
  } else {
    p.x = float(frame.left) + text.x * frame.factor;
    p.y = float(frame.top) + text.y * frame.factor;
    p.lineHeight = int(std::lround(text.lineHeight * frame.factor));
  }
  p.lineHeight = std::max(1, p.lineHeight);
  return p;
}

TextBox textBox(const PlacedText& placed, TextAnchor anchor, int w, int h) {
  float left = placed.x;
  if (anchor == TextAnchor::Center) left -= float(w) / 2;
  else if (anchor == TextAnchor::Right) left -= float(w);
  // The anchor shifts the block only sideways; vertically it is centred on the point.
  return {int(std::lround(left)), int(std::lround(placed.y - float(h) / 2))};
}

}  // namespace host
