/*
 * Moves its object a fraction of the way toward the target each frame, with the goal held inside
 * limits that the doors replace through SetCamPosLimit. At start it also publishes the player and
 * the camera follower in GameController, where the doors and the touch layout look them up.
 */
#include "rooms/camera_follow.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "run/game_controller.h"

void CameraFollow::visitFields(host::FieldVisitor& v) {
  v.field("target", target);
  v.field("smoothing", smoothing).range(0, 1);
  v.field("minPostion", minPostion).unit("world units").doc("lower-left limit of the follow position");
  v.field("maxPostion", maxPostion).unit("world units").doc("upper-right limit");
}

void CameraFollow::SetCamPosLimit(float minX, float minY, float maxX, float maxY) {
  minPostion = {minX, minY};
  maxPostion = {maxX, maxY};
}

void CameraFollow::onStart() {
  host::World& w = object().world();
  host::SceneObject* p = w.findWithTag("Player");
  GameController::player = p ? p->handle() : host::ObjectHandle();
  host::SceneObject* cam = w.findWithTag("CameraFollow");
  GameController::camFollow = cam ? cam->getHandle<CameraFollow>() : host::Handle<CameraFollow>();
}

namespace {
// Lower limit first, then the upper one; stays defined when the limits cross.
float limit(float v, float lo, float hi) {
  // With crossed limits such as lo 5 and hi 3, a value of 4 gives 5 and a value of 6 gives 3.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void CameraFollow::onAfterFrame() {
  host::SceneObject* t = target.get();
  if (!t) return;
  host::SceneObject& self = object();
  host::Vec3 cur = self.position();
  host::Vec3 goal = t->position();
  if (cur == goal) return;
  // Keeping the current z leaves the camera's depth alone. With smoothing 0.1, x at 0, the goal at
  // 10 and a limit of 8, this frame moves x to 0.8; smoothing 0 never moves it.
  host::Vec3 desired{limit(goal.x, minPostion.x, maxPostion.x), limit(goal.y, minPostion.y, maxPostion.y), cur.z};
  float s = smoothing < 0 ? 0 : smoothing > 1 ? 1 : smoothing;
  self.setPosition(cur + (desired - cur) * s);
}
