/*
 * Steps towards one of two marks each frame, waits there, then swaps the index and heads for the
 * other. Trigger contacts run beside this and only change parents, so riders follow through the
 * scene hierarchy.
 */
#include "traps/moving_platform.h"

#include <cmath>

#include "enemies/enemy_motion.h"
#include "host/content.h"
#include "host/collider.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_shapes.h"

namespace {
constexpr float kArrive = 0.2f;  // units: a mark nearer than this is reached
constexpr float kPause = 0.5f;   // s: every pause after the first

bool isPlayerFeet(const host::Collider& c) { return isPlayerShape(c, host::ShapeKind::Box); }
}  // namespace

namespace {
std::string marksFault(const std::vector<std::string>& marks) {
  return marks.size() != 2 ? "needs two marks (names of the holder's children)" : "";
}
}  // namespace

void MovingPlatform::visitFields(host::FieldVisitor& v) {
  v.field("speed", speed).atLeast(0).unit("units/s");
  v.field("waitTime", waitTime).unit("seconds");
  v.field("moveSpots", moveSpotPaths).required().check<marksFault>("two marks, names of the holder's children");
  v.field("i", i).range(0, 1).doc("the index of the first mark headed for");
}

void MovingPlatform::onStart() {
  moveSpots = resolveMarks(object(), moveSpotPaths);
  // Remembered once, before any landing can make this platform his parent.
  if (host::SceneObject* p = object().world().findWithTag("Player")) defaultTransform = p->parent();
}

void MovingPlatform::onFrame() {
  if (i < 0 || size_t(i) >= moveSpots.size()) return;
  host::SceneObject* mark = moveSpots[size_t(i)].get();
  if (!mark) return;
  host::SceneObject& self = object();
  float dt = float(self.world().time().deltaTime);
  self.setPosition(stepToward(self.position(), mark->position(), speed * dt));
  host::Vec2 d = (mark->position() - self.position()).xy();
  // Squared lengths avoid a root: an offset of (0.1, 0.1) gives 0.02, below 0.04, so the mark
  // counts as reached. The platform keeps closing the rest while it waits.
  if (d.x * d.x + d.y * d.y >= kArrive * kArrive) return;
  if (waitTime <= 0) {
    i = i == 0 ? 1 : 0;
    // Refilled for the next mark, which is why the tuned waitTime shapes only the first pause.
    waitTime = kPause;
  } else {
    waitTime -= dt;
  }
}

void MovingPlatform::onTriggerBegin(host::Collider& other) {
  host::SceneObject& o = other.object();
  if (isPlayerFeet(other)) o.setParent(objectHandle());
  if (o.compareTag("Bomb") && other.shapeKind() == host::ShapeKind::Box) o.setParent(objectHandle());
}

void MovingPlatform::onTriggerEnd(host::Collider& other) {
  // Bombs are not handled here, so they keep the platform as parent.
  if (isPlayerFeet(other)) other.object().setParent(defaultTransform);
}
