// A boomerang spawner: Shoot creates one boomerang at this object's point.
#pragma once

#include "combat/projectile_spawner.h"

class BoomerangHit : public ProjectileSpawner<BoomerangHit> {
 public:
  GK_COMPONENT(BoomerangHit)
  static constexpr const char* kTemplateField = "BoomerangTemplate";

  host::TemplateRef BoomerangTemplate;  // tuning: what Shoot creates

  static host::TemplateRef BoomerangHit::*shotField() { return &BoomerangHit::BoomerangTemplate; }
};
