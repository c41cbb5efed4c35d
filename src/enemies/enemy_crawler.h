// A crawler: crawls back and forth between two marks of its holder, pausing at each. The
// snake and the worm are both crawlers, under their own names.
#pragma once

#include <string>
#include <vector>

#include "enemies/enemy.h"

class EnemyCrawler : public Enemy {
 public:
  float speed = 0;     // tuning: units/s
  float waitTime = 0;  // tuning: seconds of the first pause; later pauses are 0.5 s
  std::vector<host::ObjectRef> moveSpots;  // the two marks, found at start from moveSpotPaths
  int i = 1;                               // index of the mark headed for
  bool movingRight = true;
  std::vector<std::string> moveSpotPaths;  // tuning "moveSpots": names of the holder's mark children

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 protected:
  EnemyCrawler(float defaultSpeed, float defaultWait) : speed(defaultSpeed), waitTime(defaultWait) {}
};
