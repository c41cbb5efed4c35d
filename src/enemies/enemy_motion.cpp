/*
 * Moves the enemies that patrol, roam or chase, and declares their tuning fields. Patrol and roam
 * share one pattern: moveToward steps to a mark, and once the mover is close enough a pause runs
 * down before the next target is chosen. Their state structs refer to the caller's fields, so
 * changes made here last into the next frame. Movement is in x and y; the mover keeps its own
 * depth.
 */
#include "enemies/enemy_motion.h"

#include <cmath>

#include "host/content.h"
#include "host/random.h"
#include "host/scene_object.h"
#include "host/world.h"

// Never overshoots: a target within maxStep is landed on exactly. From (0,0) to (3,4) with maxStep
// 1, the distance is 5, the factor 0.2 and the result (0.6,0.8). The test for 0 keeps the division
// below valid.
host::Vec3 stepToward(host::Vec3 from, host::Vec3 to, float maxStep) {
  host::Vec3 d = to - from;
  d.z = 0;
  float dist = std::sqrt(host::sqrMagnitude(d));
  if (dist <= maxStep || dist == 0) return {to.x, to.y, from.z};
  return from + d * (maxStep / dist);
}

void moveToward(host::SceneObject& o, host::Vec3 to, float speed) {
  float step = speed * float(o.world().time().deltaTime);
  o.setPosition(stepToward(o.position(), to, step));
}

host::SceneObject* playerInRange(const host::SceneObject& self, const host::ObjectHandle& player,
                                 float detectionRadius) {
  host::SceneObject* p = player.get();
  if (!p) return nullptr;
  // Depth counts here, unlike in stepToward. The limit is squared and exclusive: a player 3 across
  // and 4 up gives 25, which is out of range for a detectionRadius of 25.
  return host::sqrMagnitude(self.position() - p->position()) < detectionRadius ? p : nullptr;
}

void faceToward(host::SceneObject& o, const host::SceneObject& player, float leftScale) {
  float sx = player.position().x < o.position().x ? leftScale : -leftScale;
  // Replaces the whole scale, so a tuned size on the object would be lost; equal x positions count
  // as the player being to the right.
  o.setLocalScale({sx, 1, 1});
}

void patrolStep(host::SceneObject& self, const std::vector<host::ObjectRef>& spots, PatrolState s) {
  if (s.i < 0 || size_t(s.i) >= spots.size()) return;
  host::SceneObject* mark = spots[size_t(s.i)].get();
  if (!mark) return;
  moveToward(self, mark->position(), s.speed);
  host::Vec3 d = mark->position() - self.position();
  // moveToward never closes a gap in depth, so counting it could keep the mover from ever
  // arriving.
  d.z = 0;
  if (host::sqrMagnitude(d) >= kPatrolArrive * kPatrolArrive) return;
  // The pause runs down only while the mover is at the mark. With 0.5 s left and frames of 0.2 s
  // it goes 0.3, 0.1, -0.1, and the turn comes on the fourth frame.
  if (s.waitTime <= 0) {
    self.setLocalEulerAngles(s.movingRight ? host::Vec3{0, -180, 0} : host::Vec3{0, 0, 0});
    s.movingRight = !s.movingRight;
    // Switches between marks 0 and 1, so further marks in the list are not visited.
    s.i = s.i == 0 ? 1 : 0;
    s.waitTime = kPatrolPause;
  } else {
    s.waitTime -= float(self.world().time().deltaTime);
  }
}

host::Vec2 GetRandomPos(const host::SceneObject& self, const host::ObjectRef& leftDownPos,
                        const host::ObjectRef& rightUpPos) {
  // A missing corner falls back to the mover's own position; with both missing, the point chosen
  // is where it already is.
  host::Vec3 lo = leftDownPos ? leftDownPos->position() : self.position();
  host::Vec3 hi = rightUpPos ? rightUpPos->position() : self.position();
  float x = host::Random::Range(lo.x, hi.x);
  float y = host::Random::Range(lo.y, hi.y);
  return {x, y};
}

namespace {
void placeAtRandom(const host::SceneObject& self, host::SceneObject& spot, const RoamState& s) {
  host::Vec2 p = GetRandomPos(self, s.leftDownPos, s.rightUpPos);
  // The mark keeps its own depth, as the random point has none.
  spot.setPosition({p.x, p.y, spot.position().z});
}
}  // namespace

// Picks the first target at once, so the position tuned for moveSpot gives way to a random one,
// and fills the pause for the first arrival.
void roamStart(host::SceneObject& self, RoamState s) {
  s.waitTime = s.startWaitTime;
  if (host::SceneObject* spot = s.moveSpot.get()) placeAtRandom(self, *spot, s);
}

void roamStep(host::SceneObject& self, RoamState s) {
  host::SceneObject* spot = s.moveSpot.get();
  if (!spot) return;
  moveToward(self, spot->position(), s.speed);
  if (host::sqrMagnitude((spot->position() - self.position()).xy()) >= kRoamArrive * kRoamArrive) return;
  // The pause comes before the new point is drawn, and is refilled only then, so each point gets a
  // full startWaitTime.
  if (s.waitTime <= 0) {
    placeAtRandom(self, *spot, s);
    s.waitTime = s.startWaitTime;
  } else {
    s.waitTime -= float(self.world().time().deltaTime);
  }
}

// waitTime is left out because it is running state, which roamStart sets from startWaitTime.
void visitRoam(host::FieldVisitor& v, RoamState s) {
  v.field("speed", s.speed).atLeast(0).unit("units/s");
  v.field("startWaitTime", s.startWaitTime).atLeast(0).unit("seconds");
  v.field("moveSpot", s.moveSpot).nonEmpty().doc("the mark it flies to");
  v.field("leftDownPos", s.leftDownPos).nonEmpty().doc("the lower-left corner mark");
  v.field("rightUpPos", s.rightUpPos).nonEmpty().doc("the upper-right corner mark");
}

// Names are looked up from the parent, or from the object itself if it has none. A name not found
// still gets an entry, so the later marks keep their indexes.
std::vector<host::ObjectRef> resolveMarks(const host::SceneObject& self, const std::vector<std::string>& paths) {
  const host::SceneObject* from = self.parentObject() ? self.parentObject() : &self;
  std::vector<host::ObjectRef> out;
  for (const std::string& p : paths) {
    host::ObjectRef r;
    r.path = p;
    if (host::SceneObject* o = from->findPath(p)) r.handle = o->handle();
    out.push_back(r);
  }
  return out;
}

void visitChase(host::FieldVisitor& v, float& speed, float& detectionRadius) {
  v.field("speed", speed).atLeast(0).unit("units/s");
  v.field("detectionRadius", detectionRadius).atLeast(0).unit("squared units");
}

host::ObjectHandle findPlayer(const host::SceneObject& self) {
  host::SceneObject* p = self.world().findWithTag("Player");
  return p ? p->handle() : host::ObjectHandle();
}

void visitPatrol(host::FieldVisitor& v, float& speed, float& waitTime, std::vector<std::string>& markPaths) {
  v.field("speed", speed).atLeast(0).unit("units/s");
  // Has no lower bound: 0 or less makes the crawler turn at its first mark without a pause.
  v.field("waitTime", waitTime).unit("seconds");
  v.field("moveSpots", markPaths).required().check<twoMarksFault>(kTwoMarksForm);
}

// patrolStep alternates between indexes 0 and 1 and stands still when the index is outside the
// list, hence the minimum of two.
std::string twoMarksFault(const std::vector<std::string>& marks) {
  return marks.size() < 2 ? "needs two marks (names of the holder's children)" : "";
}

