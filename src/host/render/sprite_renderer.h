// Draws one sprite at its object's position. Mirroring follows flipX, a negative world
// scale on x and a half turn about the vertical axis (world euler y of 180); two of them
// cancel out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/render/color.h"

namespace host {

class SceneObject;
class SpriteLibrary;

class SpriteRenderer : public Component {
 public:
  GK_COMPONENT(SpriteRenderer)

  std::string sprite;                     // tuning: "player/idle_0"; empty draws nothing
  std::vector<float> color{1, 1, 1, 1};   // tuning: tint r, g, b, a, each 0..1
  bool visible = true;                    // tuning
  int sortOrder = 0;                      // tuning: higher draws in front; the room's tiles sit at 0
  bool flipX = false;                     // tuning: mirror left to right

  Color colorValue() const { return Color::fromList(color); }
  void setColor(Color c) { color = c.toList(); }

  void visitFields(FieldVisitor& v) override;

  // The sprite's id in the library; remembered while the name and the library stay the same.
  int spriteId(const SpriteLibrary& library) const;

 private:
  mutable std::string cachedName_;
  mutable uint64_t cachedLibrary_ = 0;
  mutable int cachedId_ = 0;
};

// How a sprite sits on screen for an object's world transform.
struct SpritePose {
  bool mirrored = false;  // drawn right to left
  float angle = 0;        // degrees, counter-clockwise in the world (y up)
  float scaleX = 1, scaleY = 1;
};

SpritePose spritePose(const SceneObject& object, bool flipX);

}  // namespace host
