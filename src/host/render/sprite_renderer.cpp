#include "host/render/sprite_renderer.h"

#include <cmath>
#include <numbers>

#include "host/content.h"
#include "host/render/sprite_library.h"
#include "host/scene_object.h"

namespace host {

void SpriteRenderer::visitFields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color).check<colorFault>(kColorForm);
  v.field("visible", visible);
  v.field("sortOrder", sortOrder);
  v.field("flipX", flipX);
}

int SpriteRenderer::spriteId(const SpriteLibrary& library) const {
  if (cachedLibrary_ != library.serial() || cachedName_ != sprite) {
    cachedLibrary_ = library.serial();
    cachedName_ = sprite;
    cachedId_ = library.findOrMissing(sprite);
  }
  return cachedId_;
}

SpritePose spritePose(const SceneObject& object, bool flipX) {
  // The plane part of the world basis: where the object's x and y axes point on screen.
  const Mat3 m = object.worldTransform().basis;
  float ax = m.m[0][0], ay = m.m[1][0];  // image of the x axis
  float bx = m.m[0][1], by = m.m[1][1];  // image of the y axis
  float det = ax * by - bx * ay;
  SpritePose pose;
  pose.mirrored = det < 0;
  if (pose.mirrored) {  // take the mirror out of the x axis; what is left is a rotation
    ax = -ax;
    ay = -ay;
  }
  pose.scaleX = std::hypot(ax, ay);
  pose.scaleY = pose.scaleX > 0 ? std::fabs(det) / pose.scaleX : 0;
  pose.angle = pose.scaleX > 0 ? float(std::atan2(ay, ax) * 180.0 / std::numbers::pi) : 0;
  if (std::fabs(pose.angle) < 0.01f) pose.angle = 0;
  if (flipX) pose.mirrored = !pose.mirrored;
  return pose;
}

}  // namespace host
