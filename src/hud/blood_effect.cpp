/*
 * Hands the whole wait to the World's delayed destroy at start, so nothing is counted per frame.
 */
#include "hud/blood_effect.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

void BloodEffect::visitFields(host::FieldVisitor& v) {
  v.field("timeToDestroy", timeToDestroy).above(0).unit("seconds");
}

void BloodEffect::onStart() { object().world().destroy(objectHandle(), timeToDestroy); }
