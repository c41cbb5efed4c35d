// The level exit (only the player's body takes it; there is none past the last level)
// and the boss-arena entry trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/collider.h"
#include "hud/coin_ui.h"
#include "run/player_enter.h"
#include "run/to_next_level.h"
#include "support/game_fixture.h"

namespace {

// Tests the two triggers around a boss fight: the exit to the next level and the entry that starts
// the fight. Handlers are called by hand with chosen colliders, because each trigger answers to
// one shape of the player: the capsule for the exit, the circle for the entry. The Stranger has
// the same three shapes without the Player tag, which separates the check of who touches from the
// check of which shape. The exit stores the coins and requests the next scene, which loads on the
// following frame.
const char* kPlayer = R"({"name": "Player", "tag": "Player", "position": [100, 0], "components": [
  {"type": "CapsuleCollider"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "CircleCollider", "isTrigger": true}]})";
const char* kStranger = R"({"name": "Stranger", "position": [200, 0], "components": [
  {"type": "CapsuleCollider"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "CircleCollider", "isTrigger": true}]})";

// Exit and Entry stand at the origin, the player at x = 100 and the stranger at x = 200, so
// physics makes no contact and the direct calls are the only ones.
std::string scene(int index, const std::string& name) {
  return R"({"buildIndex": )" + std::to_string(index) + R"(, "name": ")" + name + R"(", "objects": [
    {"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},
    {"name": "Hud", "components": [{"type": "CoinUI"}]},
    )" + kPlayer + "," + kStranger + R"(,
    {"name": "Exit", "components": [{"type": "ToNextLevel"}, {"type": "BoxCollider", "size": [2, 3], "isTrigger": true}]},
    {"name": "Entry", "components": [{"type": "PlayerEnter"}, {"type": "BoxCollider", "size": [1, 16], "isTrigger": true}]}
  ]})";
}

class LevelExit : public GameFixture {
 protected:
  void SetUp() override {
    addScene("scenes/00.json", scene(0, "Menu"));
    addScene("scenes/02.json", scene(2, "Level1"));
    addScene("scenes/03.json", scene(3, "Level2"));
    finish();
    makeWorld().loadSceneNow(2);
    runFrames(1);
  }
  host::SceneObject* find(const char* name) { return world->findByName(name); }
  template <class Shape>
  Shape& shape(const char* who) {
    return *find(who)->getComponent<Shape>();
  }
  // Counts lines equal to the whole message, which tells the entry firing once from it firing
  // twice.
  int bossLogLines() {
    const auto& l = host::Log::lines();
    return int(std::count(l.begin(), l.end(), std::string("玩家进入boss房间")));
  }
};

TEST_F(LevelExit, OnlyThePlayersBodyTakesIt) {
  ToNextLevel& exit = *find("Exit")->getComponent<ToNextLevel>();
  CoinUI::CurrentCoinNumber = 7;
  int before = GlobalControl::Instance->CoinQuantity;
  // Two wrong shapes of the right object, then the right shape of the wrong object; none may store
  // coins or request a load.
  exit.onTriggerBegin(shape<host::BoxCollider>("Player"));
  exit.onTriggerBegin(shape<host::CircleCollider>("Player"));
  exit.onTriggerBegin(shape<host::CapsuleCollider>("Stranger"));
  EXPECT_FALSE(world->sceneLoadPending());
  EXPECT_EQ(GlobalControl::Instance->CoinQuantity, before);
  exit.onTriggerBegin(shape<host::CapsuleCollider>("Player"));
  // The coins are already in the record before the frame that changes the scene, so they survive
  // the loss of the old HUD.
  EXPECT_EQ(GlobalControl::Instance->CoinQuantity, 7);
  runFrames(1);
  EXPECT_EQ(world->sceneIndex(), 3);
}

TEST_F(LevelExit, ClearsTheBossFightOnTheWayOut) {
  GameController::isBossOn = true;
  find("Exit")->getComponent<ToNextLevel>()->onTriggerBegin(shape<host::CapsuleCollider>("Player"));
  EXPECT_FALSE(GameController::isBossOn);
}

// The run ends at the princess, never silently in the menu: an exit past the last level
// stays shut and says why.
TEST_F(LevelExit, ThereIsNoWayPastTheLastLevel) {
  // Scene 3 is the highest index the fixture registers, so no scene 4 exists to go to.
  world->loadSceneNow(3);
  runFrames(1);
  GameController::isBossOn = true;
  find("Exit")->getComponent<ToNextLevel>()->onTriggerBegin(shape<host::CapsuleCollider>("Player"));
  runFrames(1);
  EXPECT_EQ(world->sceneIndex(), 3);
  EXPECT_FALSE(world->sceneLoadPending());
  // A refused exit must leave the state alone; the flag is cleared only when the player really
  // leaves.
  EXPECT_TRUE(GameController::isBossOn);
  EXPECT_EQ(host::Log::lines().back(), "ToNextLevel: there is no level after scene 3; the run ends at the victory screen");
}

TEST_F(LevelExit, BossEntryFiresOnceForTheHitBoxAndGoes) {
  PlayerEnter& entry = *find("Entry")->getComponent<PlayerEnter>();
  entry.onTriggerBegin(shape<host::CapsuleCollider>("Player"));
  entry.onTriggerBegin(shape<host::BoxCollider>("Player"));
  entry.onTriggerBegin(shape<host::CircleCollider>("Stranger"));
  // Gives a wrongly triggered entry time to vanish, so finding it afterwards means something.
  runFrames(1);
  EXPECT_FALSE(GameController::isBossOn);
  EXPECT_EQ(bossLogLines(), 0);
  ASSERT_NE(find("Entry"), nullptr);

  entry.onTriggerBegin(shape<host::CircleCollider>("Player"));
  // Removal takes effect only by the next frame, so the entry can be called again in between and
  // must ignore the second call itself.
  entry.onTriggerBegin(shape<host::CircleCollider>("Player"));  // same step, before it is gone
  EXPECT_TRUE(GameController::isBossOn);
  EXPECT_EQ(bossLogLines(), 1);
  runFrames(1);
  EXPECT_EQ(find("Entry"), nullptr);
}

}  // namespace
