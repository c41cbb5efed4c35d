#include "sound/land_sound.h"

#include <cmath>

#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "sound/sounds.h"

void LandSound::visitFields(host::FieldVisitor& v) {
  v.field("sound", sound);
  v.field("minSpeed", minSpeed);
  v.field("once", once);
}

void LandSound::validate(host::FieldErrors& e) const {
  if (sound.empty()) e.fail("sound", "needs the name of a sound effect in audio/sfx/");
  if (!(minSpeed > 0) || !std::isfinite(minSpeed)) e.fail("minSpeed", "must be a finite speed above 0");
}

void LandSound::onStart() { body = object().getHandle<host::Rigidbody>(); }

void LandSound::onPhysicsStep() {
  host::Rigidbody* rb = body.get();
  if (!rb || (once && heard)) return;
  const float fall = -rb->velocity.y;
  if (lastFall > minSpeed && fall < minSpeed * 0.25f) {
    sound::playAt(sound, object());
    heard = true;
  }
  lastFall = fall;
}
