// The snake: a crawler, 2 units/s with a first pause of half a second unless its template
// says otherwise.
#pragma once

#include "enemies/enemy_crawler.h"

class EnemySnake : public EnemyCrawler {
 public:
  GK_COMPONENT(EnemySnake)
  EnemySnake() : EnemyCrawler(2, 0.5f) {}
};
