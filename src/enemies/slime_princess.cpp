/*
 * Reacts to a touch by an object tagged "Player" by hiding the prison and showing the panel;
 * either reference may be unset.
 */
#include "enemies/slime_princess.h"

#include "host/collider.h"
#include "host/scene_object.h"
#include "sound/sounds.h"

void SlimePrincess::visitFields(host::FieldVisitor& v) {
  v.field("prison", prison);
  v.field("gameSucessPanel", gameSucessPanel);
}

void SlimePrincess::onTriggerBegin(host::Collider& other) {
  if (other.object().tag() != "Player") return;
  if (host::SceneObject* cage = prison.get()) {
    // Tested before the cage is hidden, so a later touch does not repeat the sound.
    if (cage->activeSelf()) sound::playAt(sound::kPrincessFreed, object());
    cage->setActive(false);
  }
  if (host::SceneObject* panel = gameSucessPanel.get()) panel->setActive(true);
}
