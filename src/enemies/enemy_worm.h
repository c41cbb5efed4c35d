// The worm: a crawler like the snake, with its speed and first pause taken from its
// template.
#pragma once

#include "enemies/enemy_crawler.h"

class EnemyWorm : public EnemyCrawler {
 public:
  GK_COMPONENT(EnemyWorm)
  EnemyWorm() : EnemyCrawler(0, 0) {}
};
