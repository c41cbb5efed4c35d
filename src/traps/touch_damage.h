// The touch damage the static hazards share (spikes, venom, saws, the striking area of a
// hidden spike): the player's health is found once at creation, and each contact that
// begins with his hit box (the circle) costs him `damage`. His body and feet never count.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Collider;
class FieldErrors;
class SceneObject;
class World;
}  // namespace host

class PlayerHealth;

// The health component of the object tagged "Player", or an empty handle.
host::Handle<PlayerHealth> findPlayerHealth(const host::World& world);
// Hurts the player when `other` is his hit box; looks him up again when the handle is stale
// (a hazard made before the player, or kept across his replacement).
// Hurts the player when `other` is his hit box, with the hazard's own sound (none: "").
void hurtOnTouch(const host::SceneObject& self, host::Handle<PlayerHealth>& playerHealth, host::Collider& other,
                 int damage, std::string_view hitSound = {});

// A hazard that is nothing but its touch damage (spikes, venom pools, saws); each kind is a
// named subclass so the content can tell them apart.
class TouchHazard : public host::Component {
 public:
  int damage = 0;                           // tuning: health taken a touch
  host::Handle<PlayerHealth> playerHealth;  // the player's, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 protected:
  TouchHazard() = default;
  // What a touch sounds like on top of the player's hurt.
  virtual std::string_view hitSound() const { return {}; }
};
