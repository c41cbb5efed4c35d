// Movement shared by the roaming enemies: a straight step toward a point that never
// overshoots, the chase test and facing of the ghosts and the mimic, the two-mark patrol of
// the crawlers, and the bat's roaming between random points of an area (the bat boss
// roams the same way).
#pragma once

#include <string>
#include <vector>

#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class SceneObject;
}

// The point from `from` toward `to`, at most maxStep away from `from`; `to` itself when nearer.
host::Vec3 stepToward(host::Vec3 from, host::Vec3 to, float maxStep);
// Moves the object toward the point by speed (units/s) for the frame's duration.
void moveToward(host::SceneObject& o, host::Vec3 to, float speed);

// The player's object when it exists and its squared distance (3D) to `self` is below
// detectionRadius; null otherwise.
host::SceneObject* playerInRange(const host::SceneObject& self, const host::ObjectHandle& player,
                                 float detectionRadius);
// Mirrors `o` by its scale toward the player: scale x is `leftScale` when the player is to
// its left, the opposite otherwise.
void faceToward(host::SceneObject& o, const host::SceneObject& player, float leftScale);

// The back-and-forth walk between two marks, as the snake and the worm do it.
struct PatrolState {
  float& speed;     // units/s
  float& waitTime;  // s: pause left at the current mark
  int& i;           // index of the mark headed for
  bool& movingRight;
};
inline constexpr float kPatrolArrive = 0.2f;  // units: a mark nearer than this is reached
inline constexpr float kPatrolPause = 0.5f;   // s: every pause after the first
void patrolStep(host::SceneObject& self, const std::vector<host::ObjectRef>& spots, PatrolState s);

// The bat's roaming: fly to moveSpot; once nearer than kRoamArrive, hang there for
// startWaitTime seconds, then move moveSpot to a new random point of the area between the
// two corner marks.
struct RoamState {
  float& speed;          // units/s
  float& startWaitTime;  // s: pause at each point
  float& waitTime;       // s: pause left at the current point
  host::ObjectRef& moveSpot;
  host::ObjectRef& leftDownPos;
  host::ObjectRef& rightUpPos;
};
inline constexpr float kRoamArrive = 0.2f;  // units: a point nearer than this is reached
// A uniform point between the corners' x, then between their y (the object's own position
// stands in for a missing corner).
host::Vec2 GetRandomPos(const host::SceneObject& self, const host::ObjectRef& leftDownPos,
                        const host::ObjectRef& rightUpPos);
// Creation: the full pause ahead and moveSpot at a first random point.
void roamStart(host::SceneObject& self, RoamState s);
// One frame of roaming.
void roamStep(host::SceneObject& self, RoamState s);
void visitRoam(host::FieldVisitor& v, RoamState s);

// Resolves mark paths (names from the enemy's holder, its parent; from the enemy itself when
// it has none) into object references.
std::vector<host::ObjectRef> resolveMarks(const host::SceneObject& self, const std::vector<std::string>& paths);

// Lists a chaser's two tuning fields.
void visitChase(host::FieldVisitor& v, float& speed, float& detectionRadius);
// The object tagged "Player", or an empty handle.
host::ObjectHandle findPlayer(const host::SceneObject& self);
// Lists a crawler's tuning fields; the marks are paths from its holder.
void visitPatrol(host::FieldVisitor& v, float& speed, float& waitTime, std::vector<std::string>& markPaths);
// The form of a walker's marks: at least two.
std::string twoMarksFault(const std::vector<std::string>& marks);
inline constexpr const char* kTwoMarksForm = "two or more marks, names of the holder's children";
