#include "hud/blood_effect.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

void BloodEffect::visitFields(host::FieldVisitor& v) { v.field("timeToDestroy", timeToDestroy); }

void BloodEffect::validate(host::FieldErrors& e) const {
  if (!(timeToDestroy > 0)) e.fail("timeToDestroy", "must be more than 0 seconds");
}

void BloodEffect::onStart() { object().world().destroy(objectHandle(), timeToDestroy); }
