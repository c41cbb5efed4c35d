// The worm: crawls back and forth between two marks of its holder like the snake, with
// its speed and first pause taken from its template.
#pragma once

#include <string>
#include <vector>

#include "enemies/enemy.h"

class EnemyWorm : public Enemy {
 public:
  GK_COMPONENT(EnemyWorm)

  float speed = 0;        // tuning: units/s
  float waitTime = 0;     // tuning: seconds of the first pause; later pauses are 0.5 s
  std::vector<host::ObjectRef> moveSpots;  // the two marks, found at start from moveSpotPaths
  int i = 1;                               // index of the mark headed for
  bool movingRight = true;
  std::vector<std::string> moveSpotPaths;  // tuning "moveSpots": names of the holder's mark children

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
};
