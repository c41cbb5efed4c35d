// The skeleton: walks back and forth between two marks of its holder, pausing at each;
// when the player comes within attackDistance it stops where it stands, turns to him and
// swings (SkeletonAttack on the same object) at once and then every attackCDTimeInput
// seconds while he stays; when he leaves it walks on.
#pragma once

#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "host/math.h"

class SkeletonAttack;
namespace host {
class PolygonCollider;
}

class EnemySkeleton : public Enemy {
 public:
  GK_COMPONENT(EnemySkeleton)

  float speed = 0;              // tuning: units/s
  float waitTimeInput = 0;      // tuning: seconds of the pause at each mark
  float attackDistance = 0;     // tuning: units; a nearer player is attacked
  float attackCDTimeInput = 0;  // tuning: seconds between swings while he stays near
  std::vector<host::ObjectRef> moveSpots;  // the two marks, found at start from moveSpotPaths
  int i = 1;                               // index of the mark headed for
  bool movingRight = true;
  float waitTime = 0;                      // s: pause left at the current mark
  host::ObjectHandle playerTransform;      // the player, found at creation
  host::Vec3 stopPos;                      // where it stood in its last walking frame
  host::Handle<SkeletonAttack> sa;         // the swing on the same object
  float attackCDTime = 0;                  // s: cooldown left
  bool flag = true;                        // the next near frame starts an encounter
  host::Handle<host::PolygonCollider> _collider2D;  // the hit area
  std::vector<std::string> moveSpotPaths;  // tuning "moveSpots": names of the holder's mark children

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  bool GetPlayerDirection() const;
};
