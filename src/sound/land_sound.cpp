/*
 * Plays a sound when a falling body stops abruptly, comparing its downward speed between physics
 * steps.
 */
#include "sound/land_sound.h"

#include <cmath>

#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "sound/sounds.h"

void LandSound::visitFields(host::FieldVisitor& v) {
  v.field("sound", sound).nonEmpty().doc("a sound effect of audio/sfx/");
  v.field("minSpeed", minSpeed).above(0).unit("units/s");
  v.field("once", once);
}

void LandSound::onStart() { body = object().getHandle<host::Rigidbody>(); }

void LandSound::onPhysicsStep() {
  host::Rigidbody* rb = body.get();
  if (!rb || (once && heard)) return;
  const float fall = -rb->velocity.y;
  // With minSpeed 4, a step at 6 followed by one at 0.5 (below 1) sounds; slowing from 6 to 2 does
  // not.
  if (lastFall > minSpeed && fall < minSpeed * 0.25f) {
    sound::playAt(sound, object());
    heard = true;
  }
  lastFall = fall;
}
