// The Stone Golem's attack. While the fight is on (GameController::isBossOn) and the
// player is there, every `interval` seconds it fires the animation trigger "Slam", shakes
// the camera with the heavy rumble and throws one shot each way along the floor, from
// leftShotPos and rightShotPos; the first slam comes one interval after the fight begins.
// Touching the golem costs the player's hit box contactDamage, once a contact. The golem
// is a "Boss": BossHealth on the same object takes the melee hits.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerHealth;
class CameraShake;

class GolemSlam : public host::Component {
 public:
  GK_COMPONENT(GolemSlam)

  float interval = 3;            // tuning: seconds between slams
  int contactDamage = 2;         // tuning: health the player loses on touching the golem
  host::TemplateRef leftShot;    // tuning: the shot thrown to the left
  host::TemplateRef rightShot;   // tuning: the shot thrown to the right
  host::ObjectRef leftShotPos;   // tuning: where the left shot starts
  host::ObjectRef rightShotPos;  // tuning: where the right shot starts
  float timer = 0;               // s: left until the next slam

  // One slam: the trigger, the rumble and the two shots.
  void Slam();

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::ObjectHandle player;
  host::Handle<PlayerHealth> playerHealth;
  host::Handle<CameraShake> camShake;
};
