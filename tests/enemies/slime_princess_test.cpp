// The captive princess: any of the player's colliders frees her and shows the success
// panel, whose showing ends the run as won.
#include "enemies/slime_princess.h"

#include <gtest/gtest.h>

#include "host/collider.h"
#include "support/game_fixture.h"

namespace {

// Checks the princess's trigger handler by calling it directly with a chosen collider, so no
// physics overlap has to be set up. The fixture loads one small scene where the princess, her cage
// and a hidden panel share a parent, and the outcome is read from which of those objects are
// active. The run's result and the input switch are static, so a test that wins more than once
// must put them back itself.
class Princess : public GameFixture {
 protected:
  Princess() {
    addScene("scenes/09.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
      {"name": "Player", "tag": "Player", "components": [
        {"type": "CapsuleCollider"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "CircleCollider", "isTrigger": true}]},
      {"name": "Guard", "tag": "Enemy", "components": [{"type": "CircleCollider", "isTrigger": true}]},
      {"name": "Arena", "children": [
        {"name": "Princess", "position": [50, 0], "components": [
          {"type": "SlimePrincess", "prison": "Arena/Prison", "gameSucessPanel": "Arena/Victory"}]},
        {"name": "Prison"},
        {"name": "Victory", "active": false, "components": [{"type": "RunWon"}]}]}]})");
    finish();
    makeWorld().loadSceneNow(0);
    runFrames(1);
  }
  SlimePrincess& princess() { return *world->findByName("Arena")->findPath("Princess")->getComponent<SlimePrincess>(); }
  // Looks the cage up afresh on each call, because a test may replace the world and a kept pointer
  // would then dangle.
  bool caged() { return world->findByName("Arena")->findChild("Prison")->activeSelf(); }
  bool shown() { return world->findByName("Arena")->findChild("Victory")->activeSelf(); }
};

TEST_F(Princess, OnlyThePlayerFreesHer) {
  // The guard's collider is a circle trigger, like one of the player's, so only its owner can tell
  // the two apart.
  princess().onTriggerBegin(*world->findByName("Guard")->getComponent<host::CircleCollider>());
  EXPECT_TRUE(caged());
  EXPECT_FALSE(shown());
  EXPECT_FALSE(RunStats::finished);
}

TEST_F(Princess, AnyOfThePlayersCollidersFreesHerAndWinsTheRun) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    makeWorld().loadSceneNow(0);
    runFrames(1);
    // These statics outlive the reloaded world; left alone, the first pass's win would satisfy the
    // later passes' checks.
    RunStats::reset();
    GameController::isInputEnabled = true;
    host::SceneObject* p = world->findByName("Player");
    host::Collider* c = kind == 0   ? static_cast<host::Collider*>(p->getComponent<host::CapsuleCollider>())
                        : kind == 1 ? static_cast<host::Collider*>(p->getComponent<host::BoxCollider>())
                                    : p->getComponent<host::CircleCollider>();
    princess().onTriggerBegin(*c);
    EXPECT_FALSE(caged());
    EXPECT_TRUE(shown());
    EXPECT_TRUE(RunStats::finished);
    EXPECT_EQ(RunStats::levelsCleared, 1);
    EXPECT_FALSE(GameController::isInputEnabled) << "the player stands still behind the victory panel";
  }
}

}  // namespace
