/*
 * Switches the block box and the "Block" animation together, and destroys bullets that reach the
 * box. Raising and lowering can be called directly or by operation name, and both work through
 * handles that onCreate fills before it lowers the shield.
 */
#include "combat/shield_block.h"

#include "combat/bomb.h"
#include "host/collider.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"

bool ShieldBlock::callOperation(std::string_view name) {
  static const host::Operation<ShieldBlock> ops[] = {{"UseShield", &ShieldBlock::UseShield},
                                                     {"ReleaseShield", &ShieldBlock::ReleaseShield}};
  return host::callNamed(this, ops, name);
}

// Every shield is built lowered. The parts are taken at creation too, so the slot can
// raise a shield made this very frame.
void ShieldBlock::onCreate() {
  anim = object().getHandle<host::Animator>();
  blockBox = object().getHandle<host::BoxCollider>();
  ReleaseShield();
}

void ShieldBlock::onStart() {
  anim = object().getHandle<host::Animator>();
  blockBox = object().getHandle<host::BoxCollider>();
  // The shake is looked up here and not at creation, so a shield raised before its start has none
  // yet.
  camShake = findCameraShake(object().world());
}

void ShieldBlock::UseShield() {
  // Box and animator are tested separately, so a shield without an animator can still block.
  if (host::BoxCollider* b = blockBox.get()) b->setEnabled(true);
  if (host::Animator* a = anim.get()) a->setBool("Block", true);
}

void ShieldBlock::ReleaseShield() {
  if (host::BoxCollider* b = blockBox.get()) b->setEnabled(false);
  if (host::Animator* a = anim.get()) a->setBool("Block", false);
}

// Whether the shield is raised is not tested here; the block box being on or off decides it.
void ShieldBlock::onTriggerBegin(host::Collider& other) {
  if (!other.object().compareTag("Bullet")) return;
  object().world().destroy(other.objectHandle());
  if (CameraShake* s = camShake.get()) s->Shake0();
}
