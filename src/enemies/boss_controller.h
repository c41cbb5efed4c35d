// The Dark Wizard's fight, on the wizard's own object: every frame it turns the wizard
// toward the player (a half turn about the vertical axis with the depth scale negated);
// once the fight is on (GameController::isBossOn) it sets the animator's "Attack" bool and
// shoots `bullet` from attackPos every `time` seconds, the first shot one full interval
// after the fight begins. Below half health the interval halves for good. Once the player
// is gone it neither turns nor shoots.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class Enemy;

class BossController : public host::Component {
 public:
  GK_COMPONENT(BossController)

  inline static bool isTriggerByPlayer = false;
  inline static bool isBossLookRight = false;  // isFlipped, published after every turn check
  bool isFlipped = false;         // turned to face right
  host::ObjectRef anim;           // tuning: the object whose Animator shows the attack
  host::TemplateRef bullet;       // tuning: the shot
  host::ObjectRef attackPos;      // tuning: where shots are created
  float coldTime = 0;             // tuning: seconds between shots; then the countdown to the next
  float time = 0;                 // s: the current interval
  float time_half = 0;            // s: half the tuned interval, used below half health
  host::ObjectHandle playerTransform;  // the player, as published when the controller started

  void LookAtPlayer();

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  host::Handle<Enemy> wizard;  // the enemy on this object, whose health decides the interval
};
