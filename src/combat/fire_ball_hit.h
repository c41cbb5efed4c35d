// A fire ball spawner: Shoot creates one fire ball at this object's point.
#pragma once

#include "combat/projectile_spawner.h"

class FireBallHit : public ProjectileSpawner<FireBallHit> {
 public:
  GK_COMPONENT(FireBallHit)
  static constexpr const char* kTemplateField = "FireBallTemplate";

  host::TemplateRef FireBallTemplate;  // tuning: what Shoot creates

  static host::TemplateRef FireBallHit::*shotField() { return &FireBallHit::FireBallTemplate; }
};
