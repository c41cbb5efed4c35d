// Enemy tuning that the code relies on (a drop to make, a number and a splash to show, two
// patrol marks, sane speeds) is refused at load with the file and the field named.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"

namespace {

struct BadEnemy {
  std::string component;  // the enemy component, as written in the template
  const char* field;      // expected in the message
};

void PrintTo(const BadEnemy& b, std::ostream* os) { *os << b.field; }

const std::string kShared =
    R"("bloodEffect": "fx.json", "floatPoints": "fx.json", "itemDrop": ["fx.json"], "coinUpSpeed": 5)";

class EnemyTuning : public GameFixture, public ::testing::WithParamInterface<BadEnemy> {};

TEST_P(EnemyTuning, IsRefusedNamingTheField) {
  addTemplate("fx.json", R"({"name": "Fx"})");
  addTemplate("foe.json", R"({"name": "Foe", "components": [)" + GetParam().component + "]}");
  content->finish(errors);
  bool named = false;
  for (const auto& m : errors.messages())
    named = named || (m.rfind("foe.json:", 0) == 0 && m.find(GetParam().field) != std::string::npos);
  EXPECT_TRUE(named) << (errors.empty() ? std::string("no error") : errors.messages()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EnemyTuning,
    ::testing::Values(
        BadEnemy{R"({"type": "EnemyGhost", "bloodEffect": "fx.json", "floatPoints": "fx.json", "itemDrop": []})",
                 "EnemyGhost.itemDrop"},
        BadEnemy{R"({"type": "EnemyGhost", "itemDrop": ["fx.json"], "floatPoints": "fx.json"})", "EnemyGhost.bloodEffect"},
        BadEnemy{R"({"type": "HornedGhost", "flashTime": -1, )" + kShared + "}", "HornedGhost.flashTime"},
        BadEnemy{R"({"type": "EnemyTreasureBox", "speed": -2, )" + kShared + "}", "EnemyTreasureBox.speed"},
        BadEnemy{R"({"type": "EnemySnake", "moveSpots": ["A"], )" + kShared + "}", "EnemySnake.moveSpots"},
        BadEnemy{R"({"type": "EnemyWorm", "moveSpots": [], )" + kShared + "}", "EnemyWorm.moveSpots"},
        BadEnemy{R"({"type": "EnemyBat", "moveSpot": "S", "leftDownPos": "S", )" + kShared + "}", "EnemyBat.rightUpPos"},
        BadEnemy{R"({"type": "BossHealth", "flashColor": [1, 2, 0, 1]})", "BossHealth.flashColor"}));

}  // namespace
