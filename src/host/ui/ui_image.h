// An image of the UI: a sprite of the sprite library stretched over its object's
// rectangle, or a plain rectangle of its colour when no sprite is named. fillAmount shows
// only the left part of it (bars); switching the component off (setEnabled) hides it.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/render/color.h"

namespace host {

class UiImage : public Component {
 public:
  GK_COMPONENT(UiImage)

  std::string sprite;                    // tuning: sprite library name; "" draws a plain rectangle
  std::vector<float> color{1, 1, 1, 1};  // tuning: r, g, b, a, each 0..1
  float fillAmount = 1;                  // tuning: 0..1, the part shown from the left
  bool preserveAspect = false;           // tuning: fit the sprite inside the rectangle, centred, at its own shape

  void visitFields(FieldVisitor& v) override;

  Color colorValue() const { return Color::fromList(color); }
  void setColor(Color c) { color = c.toList(); }
  // The colour drawn: color times the tint a button lays over it.
  Color drawnColor() const;
  Color tint;  // set by a UiButton on the same object; white otherwise
};

}  // namespace host
