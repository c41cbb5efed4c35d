// Hits and death of the player: the class-wide health, the hit box's invulnerable spell in
// game time, and the death sequence (input off, one tombstone, the dead panel, removal).
#include "player/player_health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/collider.h"
#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "hud/health_bar.h"
#include "hud/screen_flash.h"
#include "run/game_controller.h"
#include "support/game_fixture.h"
#include "support/held.h"
#include "support/real_level.h"

namespace {

// Without gravity the stone keeps its launch speed, so the test can expect exactly 7 upwards.
constexpr const char* kStone = R"({"name": "Stone", "components": [{"type": "Rigidbody", "gravityScale": 0}]})";

// The player starts out moving at (4, 2), so that the stop on death is visible. The flash image
// starts at alpha 0 and the hit colour has 0.5, which tells the two states apart. The axe hangs
// under Pos_Weapon to show whether held things blink too.
constexpr const char* kLevel = R"({
  "buildIndex": 1, "name": "Test",
  "objects": [
    {"name": "Player", "tag": "Player", "position": [3, -5, 0],
     "components": [
       {"type": "Rigidbody", "gravityScale": 0, "velocity": [4, 2]},
       {"type": "CircleCollider", "isTrigger": true},
       {"type": "SpriteRenderer"},
       {"type": "Animator"},
       {"type": "ScreenFlash", "img": "Flash", "flashColor": [1, 0, 0, 0.5]},
       {"type": "PlayerHealth", "tombstone": "templates/stone.json", "upSpeed": 7, "deadPanel": "Canvas/Dead"}
     ],
     "children": [{"name": "Pos_Weapon", "children": [{"name": "Axe", "components": [{"type": "SpriteRenderer"}]}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Dead", "active": false}
    ]},
    {"name": "Flash", "components": [{"type": "UiImage", "color": [1, 1, 1, 0]}]}
  ]
})";

constexpr int kFramesPerSecond = 60;

class PlayerHealthTest : public GameFixture {
 protected:
  // Health is static, so it is set before the level loads and each test starts from 10 of 10. One
  // frame then runs before the parts are fetched.
  PlayerHealthTest() {
    addTemplate("templates/stone.json", kStone);
    addScene("scenes/01_test.json", kLevel);
    finish();
    makeWorld();
    HealthBar::HealthMax = 10;
    HealthBar::HealthCurrent = 10;
    world->loadSceneNow(1);
    runFrames(1);
    player = world->findByName("Player");
    health = player->getComponent<PlayerHealth>();
    hitBox = player->getComponent<host::CircleCollider>();
  }
  // The static health outlives the world, so it is cleared for the tests that follow.
  ~PlayerHealthTest() override { HealthBar::HealthCurrent = HealthBar::HealthMax = 0; }

  // Searches the world afresh on each call, so removed stones drop out of the count and a second
  // one would show up.
  std::vector<host::SceneObject*> stones() const {
    std::vector<host::SceneObject*> out;
    for (host::SceneObject* o : world->allObjects())
      if (o->name() == "Stone") out.push_back(o);
    return out;
  }
  host::Color flashColour() const { return world->findByName("Flash")->getComponent<host::UiImage>()->colorValue(); }
  host::SceneObject* panel() const { return world->findByName("Canvas")->findChild("Dead"); }

  Held<host::SceneObject> player;
  Held<PlayerHealth> health;
  Held<host::CircleCollider> hitBox;
};

TEST_F(PlayerHealthTest, AHitCostsHealthAndSwitchesTheHitBoxOffForOneAndAHalfGameSeconds) {
  health->DamagePlayer(3);
  EXPECT_EQ(HealthBar::HealthCurrent, 7);
  EXPECT_TRUE(player->getComponent<host::Animator>()->triggerSet("Injured"));
  EXPECT_FLOAT_EQ(flashColour().a, 0.5f);
  EXPECT_FALSE(hitBox->enabled());

  // Multiplying first keeps the integers exact: 60 * 14 / 10 = 84 frames.
  runFrames(kFramesPerSecond * 14 / 10);  // 1.4 s
  EXPECT_FALSE(hitBox->enabled());
  world->time().timeScale = 0;
  runFrames(kFramesPerSecond * 5);
  EXPECT_FALSE(hitBox->enabled()) << "paused time must not run the spell down";
  world->time().timeScale = 1;
  // 12 more frames make 96, or 1.6 s, just past the 1.5 s spell. The 300 paused frames in between
  // do not count.
  runFrames(kFramesPerSecond / 5);  // 1.6 s of game time in all
  EXPECT_TRUE(hitBox->enabled());
  EXPECT_FLOAT_EQ(flashColour().a, 0) << "the hit flash is over";
  EXPECT_TRUE(GameController::isInputEnabled);
  EXPECT_EQ(stones().size(), 0u);
  EXPECT_FALSE(panel()->activeSelf());
}

// The reaction hangs on the call and not on the amount: health stays at 10, yet the animation
// plays and the hit box goes off.
TEST_F(PlayerHealthTest, ZeroDamageStillGivesTheHitReaction) {
  health->DamagePlayer(0);
  EXPECT_EQ(HealthBar::HealthCurrent, 10);
  EXPECT_TRUE(player->getComponent<host::Animator>()->triggerSet("Injured"));
  EXPECT_FALSE(hitBox->enabled());
}

// 10 damage takes health exactly to zero; 25 would take it to -15, and the test expects it to be
// held at 0.
struct LethalCase {
  const char* name;
  int damage;
};

class Lethal : public PlayerHealthTest, public ::testing::WithParamInterface<LethalCase> {};

TEST_P(Lethal, DeathStopsInputThrowsOneTombstoneShowsThePanelAndRemovesThePlayer) {
  health->DamagePlayer(GetParam().damage);
  EXPECT_EQ(HealthBar::HealthCurrent, 0);
  EXPECT_TRUE(player->getComponent<host::Animator>()->triggerSet("Injured"));
  EXPECT_FALSE(hitBox->enabled());
  // Kept apart from the player pointer because the handle turns false once the object is gone,
  // which is how the removal is seen.
  host::ObjectHandle handle = player->handle();

  runFrames(1);
  EXPECT_FALSE(GameController::isInputEnabled);
  EXPECT_TRUE(panel()->activeSelf());
  EXPECT_EQ(player->getComponent<host::Rigidbody>()->velocity, (host::Vec2{0, 0}));
  EXPECT_TRUE(player->getComponent<host::Animator>()->triggerSet("Die"));
  ASSERT_EQ(stones().size(), 1u);
  EXPECT_EQ(stones()[0]->position(), player->position());
  EXPECT_EQ(stones()[0]->getComponent<host::Rigidbody>()->velocity, (host::Vec2{0, 7}));

  world->time().timeScale = 0;
  runFrames(kFramesPerSecond * 3);
  EXPECT_TRUE(handle) << "paused time must not run the removal delay down";
  world->time().timeScale = 1;
  // With the first frame this is 49 frames, about 0.82 s of game time, and he must still be there.
  runFrames(kFramesPerSecond * 8 / 10);
  EXPECT_TRUE(handle);
  EXPECT_EQ(stones().size(), 1u) << "one tombstone however many frames the death runs";
  EXPECT_FLOAT_EQ(flashColour().a, 0.5f) << "death keeps the flash colour";

  // 67 unpaused frames, about 1.12 s, so the removal has to fall between 0.82 s and this point.
  runFrames(kFramesPerSecond * 3 / 10);
  EXPECT_FALSE(handle);
  EXPECT_EQ(stones().size(), 1u);
  EXPECT_FALSE(GameController::isInputEnabled);
  EXPECT_TRUE(panel()->activeSelf());
}

// The last argument puts the case's name in the test's name, so a failure reads Exact or Overkill
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Damage, Lethal,
                         ::testing::Values(LethalCase{"Exact", 10}, LethalCase{"Overkill", 25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three blinks of 0.1 s hidden and 0.1 s shown last about 0.6 s, so the 60 frames watched also
// show that nothing changes afterwards.
TEST_F(PlayerHealthTest, BlinkingHidesAndShowsThePlayerAndEndsVisible) {
  auto* renderer = player->getComponent<host::SpriteRenderer>();
  health->BlinkPlayer(3, 0.1f);
  EXPECT_FALSE(renderer->visible);
  // Each phase ends on the first frame at or after its 0.1 s, so count the changes.
  int hides = 0, shows = 0;
  // Starts as hidden, to match the state right after the call; the first hide is therefore not
  // counted.
  bool last = false;
  for (int frame = 0; frame < kFramesPerSecond; ++frame) {
    runFrames(1);
    if (renderer->visible != last) (renderer->visible ? shows : hides) += 1;
    last = renderer->visible;
  }
  EXPECT_EQ(shows, 3);
  EXPECT_EQ(hides, 2) << "the first hide is at the call";
  EXPECT_TRUE(renderer->visible);
}

TEST_F(PlayerHealthTest, AHitBlinksThePlayerWhileTheHitBoxIsOffAndLeavesHimShown) {
  auto* renderer = player->getComponent<host::SpriteRenderer>();
  auto* axe = player->findPath("Pos_Weapon/Axe")->getComponent<host::SpriteRenderer>();
  health->DamagePlayer(2);
  EXPECT_FALSE(renderer->visible) << "the blinking starts with the hit";
  int changes = 0;
  bool last = renderer->visible;
  // Runs until the hit box returns, without assuming on which frame. The limit on game time below
  // keeps it from looping forever if it never does.
  while (!hitBox->enabled()) {
    runFrames(1);
    ASSERT_EQ(axe->visible, renderer->visible) << "what he holds blinks with him";
    if (renderer->visible != last) ++changes;
    last = renderer->visible;
    ASSERT_LT(world->time().gameTime, 3.0) << "the hit box never came back";
  }
  // Nine changes within the 1.5 s spell mean one at least every 0.17 s or so on average.
  EXPECT_GE(changes, 9) << "he blinks through the whole spell, not once";
  EXPECT_TRUE(renderer->visible) << "shown again when he can be hit again";
  runFrames(kFramesPerSecond);
  EXPECT_TRUE(renderer->visible);
  EXPECT_TRUE(axe->visible);
}

TEST_F(PlayerHealthTest, BlinksCutShortOrEndedByDeathLeaveThePlayerShown) {
  auto* renderer = player->getComponent<host::SpriteRenderer>();
  // A second blink while one runs: the old routine steps aside, the new one ends shown.
  health->BlinkPlayer(5, 0.1f);
  // Four frames are about 0.07 s, so the first blink is still in its first hidden phase when the
  // second one starts.
  runFrames(4);
  health->BlinkPlayer(2, 0.1f);
  // Longer than either blink, 1 s for the first and 0.4 s for the second, so a leftover of the old
  // routine would have had time to hide him.
  runFrames(kFramesPerSecond * 2);
  EXPECT_TRUE(renderer->visible);

  // A hit, then the lethal hit while hidden: he dies in sight and stays so.
  health->DamagePlayer(1);
  EXPECT_FALSE(renderer->visible);
  health->DamagePlayer(100);
  // Checked with no frame in between: the lethal hit itself must show him again.
  EXPECT_TRUE(renderer->visible);
  for (int i = 0; i < kFramesPerSecond / 2; ++i) {
    runFrames(1);
    ASSERT_TRUE(renderer->visible) << "frame " << i;
  }
}

class PlayerHealthInGame : public RealLevel {};

TEST_F(PlayerHealthInGame, TheLevelsPlayerDiesIntoTheDeadPanel) {
  load(2, 7);
  ASSERT_NE(player, nullptr);
  // The controller's static pointer is of another type, so the cast also checks that the real
  // level's player carries this component.
  auto* health = dynamic_cast<PlayerHealth*>(GameController::playerHealth.get());
  ASSERT_NE(health, nullptr);
  ASSERT_TRUE(health->tombstone);
  host::SceneObject* panel = health->deadPanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeInHierarchy());
  ASSERT_GT(HealthBar::HealthCurrent, 0);

  runFrames(65);  // standing on the floor, past the level's first second
  host::ObjectHandle handle = player->handle();
  const host::Vec3 at = player->position();
  // Takes whatever health the level gave him, so the hit is lethal without fixing a number here.
  health->DamagePlayer(HealthBar::HealthCurrent);
  runFrames(1);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_FALSE(GameController::isInputEnabled);
  // The stone flies up out of him and falls back through him: he is not pushed about.
  for (int i = 0; i < 55; ++i) {
    runFrames(1);
    ASSERT_TRUE(handle);
    // The distance is squared, so 0.01 allows him a drift of less than 0.1 units.
    EXPECT_LT(host::sqrMagnitude(player->position() - at), 0.01f) << "frame " << i;
  }
  // 1 + 55 + 25 = 81 frames, about 1.35 s, which is past the removal delay.
  runFrames(25);
  EXPECT_FALSE(handle);

  // The panel's Menu button leaves for the menu scene with input on again.
  auto* menu = panel->findChild("Menu")->getComponent<host::UiButton>();
  ASSERT_TRUE(menu->click());
  EXPECT_TRUE(GameController::isInputEnabled);
  // No frame runs after the click, so the load is only pending and the menu scene itself is not
  // needed.
  EXPECT_TRUE(world->sceneLoadPending());
  // This fixture does not share PlayerHealthTest's destructor, so the static health is cleared by
  // hand.
  HealthBar::HealthCurrent = HealthBar::HealthMax = 0;
}

}  // namespace
