// The hit box of the shield the player carries: a box-shaped trigger area on the shield
// object, on only while the shield is raised. Every enemy shot (tagged "Bullet") that
// enters it is destroyed with a light camera jolt; nothing else is stopped.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/handle.h"

namespace host {
class Animator;
class BoxCollider;
}  // namespace host
class CameraShake;

class ShieldBlock : public host::Component {
 public:
  GK_COMPONENT(ShieldBlock)

  // Raise: the block box on, the animator's "Block" true.
  void UseShield();
  // Lower: the block box off, "Block" false.
  void ReleaseShield();

  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Handle<host::Animator> anim;
  host::Handle<host::BoxCollider> blockBox;
  host::Handle<CameraShake> camShake;
};
