// The Dark Wizard: the enemy core without movement of its own. BossController on the same
// object turns it toward the player and shoots. When its health is 0 or less it switches on
// the arena's success platform, then the core's death step drops and removes it.
#pragma once

#include "enemies/enemy.h"

class EnemyDarkWizard : public Enemy {
 public:
  GK_COMPONENT(EnemyDarkWizard)
  bool isBoss() const override { return true; }

  host::ObjectRef successPlatform;  // tuning: switched on at its death; may name nothing

  void visitFields(host::FieldVisitor& v) override;
  void onFrame() override;
};
