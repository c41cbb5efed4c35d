// The common base of every ordinary enemy kind: its health, the damage it deals when the
// player's hit box touches it, the one entry every player weapon hurts it through
// (TakeDamage) with its feedback (number, blood, red flash, camera shake), and its death,
// which throws one random drop upward. Never placed by itself: each kind derives from it
// and calls enemyStart() / enemyFrame() from its own hooks.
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

class PlayerHealth;
class CameraShake;

class Enemy : public host::Component {
 public:
  int damage = 2;                              // tuning: health the player loses on contact
  int health = 10;                             // tuning: hit points; dead at 0 or less
  float flashTime = 0.2f;                      // tuning: seconds the sprite stays red after a hit
  host::Handle<host::Animator> anim;           // this object's animator
  host::TemplateRef bloodEffect;               // tuning: splash created at every hit
  host::TemplateRef floatPoints;               // tuning: damage number created at every hit
  std::vector<host::TemplateRef> itemDrop;     // tuning: candidates for the one drop at death
  float coinUpSpeed = 0;                       // tuning: units/s upward given to the drop
  host::Handle<PlayerHealth> playerHealth;     // the player's health, when he has one
  host::Handle<host::SpriteRenderer> sr;       // this object's sprite
  host::Color originalColor;                   // the sprite's colour before any flash
  host::ObjectHandle temp;                     // the blood splash of the latest hit
  std::vector<host::ObjectHandle> bloodEffectList;  // every splash made, oldest first
  host::Handle<CameraShake> camShake;          // the camera's shakes
  float maxHP = 0;                             // health when the enemy started

  // Bosses built on this core sound heavier when hit and when they fall.
  virtual bool isBoss() const { return false; }

  void TakeDamage(int damage);
  bool isHalfLife() const;

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override { enemyStart(); }
  void onFrame() override { enemyFrame(); }

 protected:
  Enemy() = default;
  // The shared creation step: looks up the player, the sprite and the camera shake.
  void enemyStart();
  // The shared per-frame step: at 0 health or less, one drop and the object is removed.
  void enemyFrame();

 private:
  void FlashColor(float seconds);
  void ResetColor();
  void onTriggerBegin(host::Collider& other) override;
};
