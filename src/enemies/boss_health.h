// The health of an object tagged "Boss": a damage number and a colour flash at every hit,
// removal at the hit that brings it to 0. No blood, no shake, no drop, no contact damage.
// Once it stands at 0 or less it ignores every hit.
#pragma once

#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/render/color.h"

namespace host {
class Animator;
class SpriteRenderer;
}  // namespace host

class BossHealth : public host::Component {
 public:
  GK_COMPONENT(BossHealth)

  int health = 0;                         // tuning: hit points
  float flashTime = 0;                    // tuning: seconds the flash colour stays after a hit
  std::vector<float> flashColor{1, 0, 0, 1};  // tuning: r, g, b, a shown after a hit, each 0..1
  host::TemplateRef floatPoint;           // tuning: damage number created at every hit
  host::Handle<host::SpriteRenderer> sr;  // this object's sprite
  host::Handle<host::Animator> anim;      // this object's animator
  host::Color originalColor;              // the sprite's colour before any flash
  bool stopUpate = false;                 // finished: hits are ignored
  bool flag = true;

  void TakeDamage(int damage);
  // Puts the sprite's colour back; called by name after a flash.
  void ResetColor();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;
  void onFrame() override;
};
