/*
 * Collects its parts at start and, at the first touch of a weapon, runs the whole break in one
 * call, leaving the removal to a timer.
 */
#include "traps/wooden_barrel.h"

#include <cmath>

#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "items/random_item_gen.h"
#include "sound/sounds.h"

void WoodenBarrel::visitFields(host::FieldVisitor& v) {
  v.field("anim", anim);
  v.field("destroyTime", destroyTime).atLeast(0).unit("seconds");
}

void WoodenBarrel::onStart() {
  host::SceneObject& self = object();
  // Any of these may come back empty, so the break tests each handle and skips the missing part.
  myAnim = self.getHandle<host::Animator>();
  myBox2D = self.getHandle<host::BoxCollider>();
  if (host::SceneObject* m = self.world().findWithTag("CameraShakeManager")) camShake = m->getHandle<CameraShake>();
  rndItemGen = self.getHandle<RandomItemGen>();
}

void WoodenBarrel::onTriggerBegin(host::Collider& other) {
  if (broken || !other.object().compareTag("Weapon")) return;
  // Set before the effects, because the barrel lives on for destroyTime and could be touched
  // again.
  broken = true;
  sound::playAt(sound::kBarrelBreak, object());
  if (host::Animator* a = myAnim.get()) a->setTrigger("Explode");
  if (host::BoxCollider* box = myBox2D.get()) box->setEnabled(false);
  if (RandomItemGen* gen = rndItemGen.get()) gen->GenRandomItem();
  object().world().destroy(objectHandle(), destroyTime);
}
