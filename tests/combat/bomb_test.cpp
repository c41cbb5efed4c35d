// Bombs and mines on the game's own templates with real physics: throwing spends the bomb
// counter (or shows the tip), the fuse burns in game time only, a blast hits every enemy
// in its area once and the player only through his hurt box, and a mine arms only when an
// enemy or the player's body touches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/bomb.h"
#include "combat/bomb_explosion.h"
#include "combat/bomb_gen.h"
#include "combat/mine_bomb.h"
#include "combat/mine_bomb_explosion.h"
#include "enemies/enemy.h"
#include "enemies/enemy_scene.h"
#include "host/collider.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "hud/bomb_ui.h"
#include "hud/health_bar.h"
#include "hud/tips_popup.h"
#include "items/item_images.h"
#include "run/game_controller.h"
#include "support/real_level.h"

namespace {

// Adds nothing to Enemy, so a test decides the object's shape, tag and health itself.
class Target : public Enemy {
 public:
  GK_COMPONENT(Target)
};

// Shares the enemy scene with its player and floor, and adds the helpers the bomb tests need: a
// sturdy target, a thrower, a key press and a count of live components.
class Bombs : public EnemyScene {
 protected:
  // An enemy with a lot of health and a 0.8-unit trigger box, standing on the floor.
  Target* target(float x) {
    host::SceneObject* o = world->createObject("Target");
    o->setTag("Enemy");
    o->setLayer("Enemy");
    // Half the box's 0.8 units, so its lower edge sits at height 0.
    o->setLocalPosition({x, 0.4f, 0});
    auto* box = o->addComponent<host::BoxCollider>();
    box->size = {0.8f, 0.8f};
    box->isTrigger = true;
    Target* t = o->addComponent<Target>();
    t->health = 100;
    return t;
  }
  // A bomb thrower on the player, as the player template carries one.
  BombGen* thrower() {
    world->createObject("Pos_NoItems", player->handle())->setLocalPosition({0, 1.4f, 0});
    host::SceneObject* o = world->createObject("BombGen", player->handle());
    o->setLocalPosition({0.4f, 0.2f, 0});
    BombGen* g = o->addComponent<BombGen>();
    g->bombTemplate = {&tmpl("bombs/bomb")};
    g->noItemTips = {&tmpl("bombs/no_bombs_tip")};
    // One frame passes before the thrower is handed back, so a test's first key press falls in a
    // later frame.
    runFrames(1);
    return g;
  }
  // Holds the key for one frame and leaves it up for another, so repeated calls count as separate
  // presses.
  void press(const char* key) {
    world->input().press(key);
    runFrames(1);
    world->input().release(key);
    runFrames(1);
  }
  template <class T>
  size_t count() const {
    return all<T>().size();
  }
};

TEST_F(Bombs, UseBombSpendsOneABombOrShowsTheTipAtZero) {
  struct Case {
    int bombs;
    bool inputEnabled;
    int presses;
    int left;
    size_t thrown, tips;
  };
  // Read a row as bombs, input, presses, then the bombs left, thrown and tips expected: {3, true,
  // 1, 2, 1, 0} starts with three, presses once, and expects two left, one thrown and no tip.
  for (const Case& c : {Case{0, true, 1, 0, 0, 1}, Case{2, true, 2, 0, 2, 0}, Case{3, true, 1, 2, 1, 0},
                        Case{2, false, 1, 2, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.bombs) + " bombs, input " + (c.inputEnabled ? "on" : "off"));
    // What the previous case threw or showed would otherwise be counted again.
    for (Bomb* b : all<Bomb>()) world->destroyImmediate(b->objectHandle());
    for (TipsPopup* t : all<TipsPopup>()) world->destroyImmediate(t->objectHandle());
    // Built in the first case and kept for the others; a second thrower would answer the same key.
    if (c.presses && all<BombGen>().empty()) thrower();
    BombUI::CurrentBombNumber = c.bombs;
    GameController::isInputEnabled = c.inputEnabled;
    for (int i = 0; i < c.presses; ++i) press("<Keyboard>/u");
    EXPECT_EQ(BombUI::CurrentBombNumber, c.left);
    EXPECT_EQ(count<Bomb>(), c.thrown);
    EXPECT_EQ(count<TipsPopup>(), c.tips);
  }
}

TEST_F(Bombs, TheThrowLeavesAlongThePlayersFacing) {
  thrower();
  GameController::isInputEnabled = true;
  for (float facing : {0.0f, 180.0f}) {
    for (Bomb* b : all<Bomb>()) world->destroyImmediate(b->objectHandle());
    player->setLocalEulerAngles({0, facing, 0});
    BombUI::CurrentBombNumber = 1;
    // Pressed by hand rather than through press(), so the velocity is read after the single frame
    // of the throw.
    world->input().press("<Keyboard>/u");
    runFrames(1);
    world->input().release("<Keyboard>/u");
    ASSERT_EQ(count<Bomb>(), 1u);
    host::Vec2 v = all<Bomb>().front()->object().getComponent<host::Rigidbody>()->velocity;
    EXPECT_GT(v.y, 0) << facing;
    // Compares two truths: facing 0 needs a positive x speed, facing 180 must not have one.
    EXPECT_EQ(v.x > 0, facing == 0) << facing;
  }
}

// The blast is due at 0.5 + 0.25 = 0.75 s of game time. The first run stops at 0.6 s, the pause
// adds nothing, and 0.2 s more reaches 0.8 s. A bomb removed at 0.6 s never gets that far.
TEST_F(Bombs, TheFuseBurnsInGameTimeAndAnEarlyRemovalStopsTheBlast) {
  struct Case {
    float destroyTime;  // seconds
    bool explodes;
  };
  for (const Case& c : {Case{2.0f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.destroyTime);
    host::SceneObject* o = world->instantiate(tmpl("bombs/bomb"), {-10, 2, 0});
    Bomb* b = o->getComponent<Bomb>();
    b->ignitionTime = 0.5f;
    b->beforeHitBoxTime = 0.25f;
    b->bombDestroyTime = c.destroyTime;
    runSeconds(0.6f);
    world->time().timeScale = 0;  // paused: nothing runs down
    runSeconds(3);
    world->time().timeScale = 1;
    // Had the three paused seconds counted, the first case would have exploded by now.
    EXPECT_EQ(count<BombExplosion>(), 0u);
    runSeconds(0.2f);
    EXPECT_EQ(count<BombExplosion>(), c.explodes ? 1u : 0u);
    // Brings the game time to 2.8 s, past the longer destroy time of 2 s.
    runSeconds(2);
    EXPECT_EQ(count<Bomb>(), 0u) << "the bomb is gone after its destroy time";
    EXPECT_EQ(count<BombExplosion>(), 0u) << "and so is its blast";
  }
}

TEST_F(Bombs, ABlastHitsEveryEnemyInsideOnceAndNoneOutside) {
  // With boxes 0.8 wide, the inner targets cover -0.1 to 0.7 and -1.6 to -0.8, on both sides of
  // the blast at 0; the outer one begins at 3.6.
  std::vector<Target*> inside{target(0.3f), target(-1.2f)}, outside{target(4)};
  world->instantiate(tmpl("bombs/bomb_explosion"), {0, 0.5f, 0});
  // Read now, because the blast no longer exists after the second that follows.
  int damage = all<BombExplosion>().front()->damage;
  runSeconds(1);
  EXPECT_EQ(count<BombExplosion>(), 0u);
  // Exactly one damage is missing, which rules out a second hit while the blast lasts.
  for (Target* t : inside) EXPECT_EQ(t->health, 100 - damage);
  for (Target* t : outside) EXPECT_EQ(t->health, 100);
}

TEST_F(Bombs, ABlastHurtsThePlayerOnlyThroughHisHitBox) {
  for (const char* kind : {"bombs/bomb_explosion", "bombs/mine_bomb_explosion"})
    for (bool hitBoxOn : {true, false}) {
      SCOPED_TRACE(std::string(kind) + (hitBoxOn ? " hit box" : " body and feet"));
      HealthBar::HealthCurrent = 20;
      player->setLocalPosition({10, 0.85f, 0});
      // The circle is the hit box; with it off, his other shapes are still in the blast and must
      // cost nothing.
      player->getComponent<host::CircleCollider>()->setEnabled(hitBoxOn);
      host::SceneObject* blast = world->instantiate(tmpl(kind), {10, 0.5f, 0});
      // The two blasts are unrelated lookups here: whichever component the template carries
      // supplies the damage.
      int damage = blast->getComponent<BombExplosion>() ? blast->getComponent<BombExplosion>()->damage
                                                         : blast->getComponent<MineBombExplosion>()->damage;
      runSeconds(1);
      EXPECT_EQ(HealthBar::HealthCurrent, hitBoxOn ? 20 - damage : 20);
      // Moved out of the blast's place before the next case sets him back at 10.
      player->setLocalPosition({30, 0.85f, 0});
      runSeconds(2);  // his hit box comes back after the hurt pause
    }
}

TEST_F(Bombs, AMineArmsOnAnEnemyOrThePlayersBodyButNotOnHisFeet) {
  enum class Toucher { Feet, Body, Enemy };
  struct Case {
    Toucher who;
    bool arms;
  };
  // Keeps the real player far from the mine at -5, so the toucher alone can arm it.
  player->setLocalPosition({30, 0.85f, 0});
  for (const Case& c : {Case{Toucher::Feet, false}, Case{Toucher::Body, true}, Case{Toucher::Enemy, true}}) {
    SCOPED_TRACE(int(c.who));
    host::SceneObject* mine = world->instantiate(tmpl("bombs/mine_bomb"), {-5, 0.5f, 0});
    MineBomb* m = mine->getComponent<MineBomb>();
    // Without its launch speeds the mine drops straight down and stays where the toucher will
    // appear.
    m->upSpeed = m->rightSpeed = 0;
    host::ObjectHandle h = mine->handle();
    runSeconds(0.5f);  // settles on the floor, untouched
    host::SceneObject* toucher = world->createObject("Toucher");
    toucher->setLocalPosition({-5, 0.4f, 0});
    if (c.who == Toucher::Enemy) {
      toucher->setTag("Enemy");
      toucher->setLayer("Enemy");
      auto* box = toucher->addComponent<host::BoxCollider>();
      box->size = {0.8f, 0.8f};
      box->isTrigger = true;
    } else {
      toucher->setTag("Player");
      toucher->setLayer("Player");
      // The collider's kind is what tells the cases apart: a capsule stands for the body, a box
      // for the feet, both under the same tag and layer.
      if (c.who == Toucher::Body) toucher->addComponent<host::CapsuleCollider>()->isTrigger = true;
      if (c.who == Toucher::Feet) {
        auto* feet = toucher->addComponent<host::BoxCollider>();
        feet->size = {0.6f, 0.6f};
        feet->isTrigger = true;
      }
    }
    // Both delays between arming and blast, plus 0.1 s of margin.
    runSeconds(m->ignitionTime + m->beforeHitBoxTime + 0.1f);
    EXPECT_EQ(count<MineBombExplosion>(), c.arms ? 1u : 0u);
    runSeconds(m->destroyTime + 0.5f);
    // The handle turns empty once the mine is removed, so it must be the opposite of arms.
    EXPECT_EQ(bool(h), !c.arms) << "an armed mine goes, an untouched one stays";
    // Both go before the next case, which uses the same spot.
    world->destroyImmediate(toucher->handle());
    world->destroyImmediate(h);
    runFrames(1);
  }
}

// Repeats the essentials in a loaded level, with the player's own thrower and movement in place of
// the hand-built ones.
class BombLevel : public RealLevel {};

TEST_F(BombLevel, PressingUThrowsABombThatBlowsUpANearbyEnemy) {
  load(2, 1);
  ASSERT_NE(player, nullptr);
  GameController::isInputEnabled = true;
  BombUI::CurrentBombNumber = 2;
  host::SceneObject* o = world->createObject("Target");
  o->setTag("Enemy");
  o->setLayer("Enemy");
  o->setPosition(player->position() + host::Vec3{1.5f, 0, 0});
  auto* box = o->addComponent<host::BoxCollider>();
  // Centred 1.5 units to the player's right, the box reaches from 0.5 to 2.5 units away, leaving
  // room for where the bomb comes to rest.
  box->size = {2, 2};
  box->isTrigger = true;
  Target* t = o->addComponent<Target>();
  t->health = 100;
  runFrames(1);

  world->input().press("<Keyboard>/u");
  runFrames(1);
  world->input().release("<Keyboard>/u");
  EXPECT_EQ(BombUI::CurrentBombNumber, 1);
  ASSERT_EQ(all<Bomb>().size(), 1u);
  bool exploded = false;
  // Waits up to 180 frames, 3 s at 60 a second, and stops at the first frame with a blast, while
  // its damage can still be read.
  for (int i = 0; i < 180 && !exploded; ++i) {
    runFrames(1);
    exploded = !all<BombExplosion>().empty();
  }
  ASSERT_TRUE(exploded);
  int damage = all<BombExplosion>().front()->damage;
  // Another second lets the blast reach the target and the bomb be removed.
  runFrames(60);
  EXPECT_EQ(t->health, 100 - damage);
  EXPECT_TRUE(all<Bomb>().empty());
}

// The mine is laid at the player's feet, inside his body: it must not arm on him then, or it
// blows up beside him as he walks away. Once clear, his body arms it again.
TEST_F(BombLevel, AMineLaidByThePlayerWaitsForHimToLeaveAndComeBack) {
  load(2, 1);
  GameController::isInputEnabled = true;
  // With the enemies gone, the player is the one left to set the mine off.
  for (Enemy* e : all<Enemy>()) world->destroyImmediate(e->objectHandle());
  runFrames(30);
  ItemImages::currentItemName = "MineBomb";
  // Two, so laying one does not use up the item.
  ItemImages::curItemQuantity = 2;
  const int health = HealthBar::HealthCurrent;

  world->input().press("<Keyboard>/a");  // a step to face left
  runFrames(3);
  world->input().release("<Keyboard>/a");
  runFrames(10);
  world->input().press("<Keyboard>/o");
  runFrames(1);
  world->input().release("<Keyboard>/o");
  ASSERT_EQ(all<MineBomb>().size(), 1u);
  host::ObjectHandle mine = all<MineBomb>().front()->objectHandle();
  runFrames(30);  // it lands just ahead of him
  world->input().press("<Keyboard>/d");  // away from it
  runFrames(40);
  world->input().release("<Keyboard>/d");
  // Two more seconds at 60 frames each, so a mine that had armed as he left would have time to
  // blow up.
  runFrames(120);
  EXPECT_TRUE(all<MineBombExplosion>().empty());
  EXPECT_EQ(HealthBar::HealthCurrent, health);
  ASSERT_TRUE(bool(mine)) << "the mine still lies where it was laid";

  world->input().press("<Keyboard>/a");  // back over it
  bool armed = false;
  // Checked after each frame with the key still held, so the walk ends as soon as the blast
  // appears, or after 120 frames without one.
  for (int i = 0; i < 120 && !armed; ++i) {
    runFrames(1);
    armed = !all<MineBombExplosion>().empty();
  }
  world->input().release("<Keyboard>/a");
  EXPECT_TRUE(armed);
}

}  // namespace
