// An arrow spawner: Shoot creates one arrow at this object's point.
#pragma once

#include "combat/projectile_spawner.h"

class ArrowHit : public ProjectileSpawner<ArrowHit> {
 public:
  GK_COMPONENT(ArrowHit)
  static constexpr const char* kTemplateField = "ArrowTemplate";

  host::TemplateRef ArrowTemplate;  // tuning: what Shoot creates

  static host::TemplateRef ArrowHit::*shotField() { return &ArrowHit::ArrowTemplate; }
};
