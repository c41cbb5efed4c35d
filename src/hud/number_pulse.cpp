#include "hud/number_pulse.h"

#include "host/render/animator.h"
#include "host/scene_object.h"

void NumberPulse::onStart() {
  host::Animator* a = object().getComponent<host::Animator>();
  anim = a ? a->handleAs<host::Animator>() : host::Handle<host::Animator>();
}

void NumberPulse::GetBigger() {
  // A pickup may call this in the frame the HUD is made, before its start.
  if (!anim) onStart();
  if (host::Animator* a = anim.get()) a->setTrigger("GetBigger");
}

bool NumberPulse::callOperation(std::string_view name) {
  if (name != "GetBigger") return false;
  GetBigger();
  return true;
}
