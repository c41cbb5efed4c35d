// Text on the screen rather than in the world, for overlays that do not move with the
// camera: its object's position counts window pixels from the window's lower-left corner,
// and fontSize counts window pixels of line height. Screen texts draw over world texts.
#pragma once

#include "host/render/text_mesh.h"

namespace host {

class ScreenText : public TextMesh {
 public:
  GK_COMPONENT(ScreenText)

  static constexpr float kMaxScreenFontSize = 1000;  // window pixels

  ScreenText() { fontSize = 24; }  // window pixels

  bool screenSpace() const override { return true; }
  void visitFields(FieldVisitor& v) override { visitText(v, kMaxScreenFontSize, "window pixels"); }
};

}  // namespace host
