// The bosses on their real templates, in the enemy test scene: the Dark Wizard's shooting
// rhythm and facing, the bat boss's roaming and its success platform, the Stone Golem as a
// "Boss" that only the melee hit box hurts, its slams and its defeat switch, the nameplates
// the boss bar reads, and the red ball's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/weapon_attack.h"
#include "enemies/boss_controller.h"
#include "enemies/boss_defeat_switch.h"
#include "enemies/boss_health.h"
#include "enemies/boss_nameplate.h"
#include "enemies/boss_states.h"
#include "enemies/bullet.h"
#include "enemies/enemy_bat_boss.h"
#include "enemies/enemy_dark_wizard.h"
#include "enemies/enemy_scene.h"
#include "enemies/golem_slam.h"
#include "enemies/red_ball.h"
#include "enemies/shot_lifetime.h"
#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_mesh.h"
#include "host/rigidbody.h"
#include "hud/floating_points.h"
#include "items/coin_obj.h"
#include "run/game_controller.h"
#include "support/held.h"

namespace {

class Bosses : public EnemyScene {
 protected:
  // The base constructor has already reset the class-wide state and made the player, so the static
  // handle has to be set here, after both. The base destructor resets that state again for the
  // next test.
  Bosses() { GameController::playerTransform = player->handle(); }

  host::SceneObject* boss(const std::string& name, host::Vec3 at) { return world->instantiate(tmpl("bosses/" + name), at); }
  host::SceneObject* inactivePlatform() {
    host::SceneObject* p = world->createObject("SuccessPlatform");
    p->setActive(false);
    return p;
  }
  // Runs for that long and gives the game time of every frame a new red ball appeared in.
  std::vector<double> shotTimes(float seconds) {
    // Frames are run one at a time so that each new ball gets the game time of its own frame.
    // Balls are told apart by handle, and seenShots outlives the call, so a ball still flying from
    // an earlier call is not counted again.
    std::vector<double> times;
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 6.2 s becomes 372 frames.
    for (int f = 0; f < int(seconds / kFrame + 0.5f); ++f) {
      runFrames(1);
      for (RedBall* b : all<RedBall>()) {
        host::ObjectHandle h = b->object().handle();
        if (std::find(seenShots.begin(), seenShots.end(), h) != seenShots.end()) continue;
        seenShots.push_back(h);
        times.push_back(world->time().gameTime);
      }
    }
    return times;
  }
  static std::vector<double> gaps(const std::vector<double>& t) {
    std::vector<double> out;
    // Starting at 1 gives one gap fewer than there are times, and none for an empty or
    // single-entry list. Loops over the result then check nothing, which is why the tests also
    // assert the number of shots.
    for (size_t i = 1; i < t.size(); ++i) out.push_back(t[i] - t[i - 1]);
    return out;
  }
  std::vector<std::string> numbers() const {
    std::vector<std::string> out;
    for (FloatingPoints* f : all<FloatingPoints>())
      out.push_back(f->object().children().front()->getComponent<host::TextMesh>()->text);
    return out;
  }
  // The player's hit box off, so the shots never wear him down in a long fight.
  void shieldPlayer() { player->getComponent<host::CircleCollider>()->setEnabled(false); }

  std::vector<host::ObjectHandle> seenShots;
};

// ---- the Dark Wizard ------------------------------------------------------------------

TEST_F(Bosses, WizardShootsOneIntervalAfterTheFightBeginsAndTwiceAsOftenBelowHalfHealthForGood) {
  host::SceneObject* w = boss("dark_wizard", {0, 1, 0});
  auto* wizard = w->getComponent<EnemyDarkWizard>();
  auto* controller = w->getComponent<BossController>();
  ASSERT_EQ(controller->coldTime, 2);
  // maxHP is taken when the wizard starts, in the first frame run. Set any later, this would leave
  // the half-health limit at the template's value.
  wizard->health = 10;  // before its start, so maxHP is 10
  player->setPosition({6, 0.85f, 0});
  shieldPlayer();
  auto* anim = w->getComponent<host::Animator>();

  EXPECT_TRUE(shotTimes(3).empty()) << "no shot before the fight begins";
  EXPECT_FALSE(anim->getBool("Attack"));
  GameController::isBossOn = true;
  const double begun = world->time().gameTime;
  // At a 2 s interval, shots fall at about 2, 4 and 6 s, so 6.2 s holds three, with 0.2 s to spare
  // for frame rounding.
  std::vector<double> t = shotTimes(6.2f);
  EXPECT_TRUE(anim->getBool("Attack"));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[0] - begun, 2, 0.05);
  for (double g : gaps(t)) EXPECT_NEAR(g, 2, 0.05);

  wizard->health = 5;  // exactly half keeps the full interval
  for (double g : gaps(shotTimes(6.1f))) EXPECT_NEAR(g, 2, 0.05);

  wizard->health = 4;
  std::vector<double> enraged = shotTimes(6);  // the running countdown ends first, then 1 s gaps
  ASSERT_GE(enraged.size(), 4u);
  // The loop begins at the second gap because the countdown running when health dropped still has
  // its old length. With shots 2 s apart so far, the first comes up to 2 s in and the rest follow
  // 1 s apart, so 6 s holds at least four.
  for (size_t i = 2; i < enraged.size(); ++i) EXPECT_NEAR(enraged[i] - enraged[i - 1], 1, 0.05);
  wizard->health = 10;  // even back above half, the interval stays halved
  for (double g : gaps(shotTimes(3))) EXPECT_NEAR(g, 1, 0.05);

  // The attack state carries its hook, and the shots start at the staff on the player's side.
  ASSERT_EQ(anim->stateName(), "Attack");
  ASSERT_EQ(anim->stateBehaviours("Attack").size(), 1u);
  EXPECT_NE(dynamic_cast<Boss_Attack*>(anim->stateBehaviours("Attack")[0]), nullptr);
  EXPECT_NE(dynamic_cast<Boss_Idle*>(anim->stateBehaviours("Idle").at(0)), nullptr);
  // The staff is a child of the wizard, who stands at x = 0 with the player at x = 6, so a
  // positive x means that the turn carried the staff along.
  EXPECT_GT(w->findChild("AttackPos")->position().x, 0);
}

TEST_F(Bosses, WizardTurnsTowardThePlayerBothWaysAndNotAtEqualX) {
  host::SceneObject* w = boss("dark_wizard", {0, 1, 0});
  auto* controller = w->getComponent<BossController>();
  const host::SceneObject* staff = w->findChild("AttackPos");
  struct Step {
    float playerX;
    bool flipped;  // facing right
  } steps[] = {{-4, false}, {5, true}, {0, true}, {5, true}, {-3, false}, {0, false}, {2, true}};
  // The wizard stands at x = 0, so the steps with playerX 0 are the ties. One follows a turn to
  // the right and one a turn to the left, and both must keep the facing they found, which rules
  // out a tie that falls back to a fixed side.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.playerX);
    player->setPosition({s.playerX, 0.85f, 0});
    runFrames(1);
    EXPECT_EQ(controller->isFlipped, s.flipped);
    EXPECT_EQ(BossController::isBossLookRight, s.flipped);
    EXPECT_EQ(w->localEulerAngles(), (host::Vec3{0, s.flipped ? 180.f : 0.f, 0}));
    // A half turn about y negates both x and z. The z scale of -1 cancels the second, so children
    // change sides but keep their depth.
    EXPECT_EQ(w->localScale(), (host::Vec3{1, 1, s.flipped ? -1.f : 1.f}));
    EXPECT_EQ(host::spritePose(*w, false).mirrored, s.flipped) << "the picture faces left unturned";
    EXPECT_EQ(staff->position().x > 0, s.flipped);
  }
  EXPECT_TRUE(all<RedBall>().empty()) << "it turns before the fight but never shoots";
}

TEST_F(Bosses, WizardNeitherTurnsNorShootsOnceThePlayerIsGone) {
  host::SceneObject* w = boss("dark_wizard", {0, 1, 0});
  auto* controller = w->getComponent<BossController>();
  player->setPosition({4, 0.85f, 0});
  shieldPlayer();
  GameController::isBossOn = true;
  // One interval is 2 s, so 2.1 s yields exactly one shot. This proves that the fight was running
  // before the player is removed.
  ASSERT_EQ(shotTimes(2.1f).size(), 1u);
  ASSERT_TRUE(controller->isFlipped);
  world->destroy(player->handle());
  // Five seconds would hold two more shots at the 2 s interval. The ball already in the air is in
  // seenShots and does not count.
  EXPECT_TRUE(shotTimes(5).empty());
  EXPECT_TRUE(controller->isFlipped);
  EXPECT_EQ(w->localEulerAngles().y, 180);
}

// ---- the bat boss ---------------------------------------------------------------------

TEST_F(Bosses, BatBossRoamsInsideItsAreaAndSwitchesOnThePlatformAtDeath) {
  host::SceneObject* holder = boss("bat_boss", {-8, 1, 0});
  // The template's root is only a holder. The boss is its child, and the corner markers are looked
  // up on the holder as well.
  auto* bat = holder->getComponentInChildren<EnemyBatBoss>();
  ASSERT_EQ(&bat->object(), holder->findChild("BatBoss"));
  host::SceneObject* platform = inactivePlatform();
  // The platform is made by the test, so it is linked by handle before the first frame.
  bat->successPlatform.handle = platform->handle();
  // These are world positions, already moved by the holder's placement at x = -8, so they compare
  // directly with the bat's own position below.
  const host::Vec3 lo = holder->findChild("LeftDown")->position(), hi = holder->findChild("RightUp")->position();
  EXPECT_GE(hi.x - lo.x, 14);
  EXPECT_GE(hi.y - lo.y, 6);
  host::SceneObject& self = bat->object();
  float minX = 1e9f, maxX = -1e9f;
  for (int f = 0; f < 20 * 60; ++f) {
    runFrames(1);
    const host::Vec3 p = self.position();
    // Checked in every one of the 1200 frames (20 s), because a look at the end alone would miss a
    // short trip outside. The 1e-4 allows for float rounding at the edges.
    ASSERT_TRUE(p.x >= lo.x - 1e-4f && p.x <= hi.x + 1e-4f && p.y >= lo.y - 1e-4f && p.y <= hi.y + 1e-4f)
        << "frame " << f << " at " << p.x << ", " << p.y;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_GT(maxX - minX, 6) << "it roams the area, not one spot";
  EXPECT_FALSE(platform->activeSelf());

  const size_t coinsBefore = all<CoinObj>().size();
  // A hit of exactly the remaining health brings it to 0, the smallest hit that kills.
  bat->TakeDamage(bat->health);
  EXPECT_FALSE(platform->activeSelf()) << "switched on by its death step, not by the hit";
  // Taken while the bat still lives: after the next frame `self` refers to a removed object, and
  // only the handle may be asked.
  host::ObjectHandle h = self.handle();
  runFrames(1);
  EXPECT_TRUE(platform->activeSelf());
  EXPECT_FALSE(h);
  // This is an upper bound only: the death may add one coin or none, but never two.
  EXPECT_LE(all<CoinObj>().size(), coinsBefore + 1);
}

// An arena tunes the bat boss, a child of its template's holder, and names the platform
// from the arena's own objects.
class BatBossInArena : public GameFixture {};

// The key "BatBoss:EnemyBatBoss" picks the child and then its component, so the arena reaches past
// the holder. Its 50 replaces the template's 24, and "SuccessPlatform" resolves to the arena's own
// child, which bat_boss.json does not contain.
TEST_F(BatBossInArena, TheArenaTunesTheBossUnderItsHolder) {
  addTemplate("templates/stub.json", R"({"name": "Stub"})");
  addTemplate("templates/bat_boss.json", R"({"name": "BatBossHolder",
    "children": [
      {"name": "BatBoss", "components": [{"type": "EnemyBatBoss", "health": 24, "speed": 1,
        "moveSpot": "MoveSpot", "leftDownPos": "LeftDown", "rightUpPos": "RightUp",
        "bloodEffect": "templates/stub.json", "floatPoints": "templates/stub.json", "itemDrop": ["templates/stub.json"]}]},
      {"name": "MoveSpot"}, {"name": "LeftDown"}, {"name": "RightUp", "position": [16, 7]}]})");
  addTemplate("templates/arena.json", R"({"name": "Arena", "children": [
    {"name": "SuccessPlatform", "active": false},
    {"template": "templates/bat_boss.json", "position": [4, 2],
     "fields": {"BatBoss:EnemyBatBoss": {"health": 50, "successPlatform": "SuccessPlatform"}}}]})");
  finish();
  makeWorld();
  world->createObject("Player")->setTag("Player");
  host::SceneObject* arena = world->instantiate(tmpl("templates/arena.json"), {});
  auto* bat = arena->getComponentInChildren<EnemyBatBoss>();
  ASSERT_NE(bat, nullptr);
  EXPECT_EQ(bat->health, 50);
  EXPECT_EQ(bat->successPlatform.get(), arena->findChild("SuccessPlatform"));
  // maxHP is filled in at the boss's start, so 50 here shows that the arena's value was in place
  // before the first frame.
  runFrames(1);
  EXPECT_EQ(bat->maxHP, 50);
}

// ---- the Stone Golem ------------------------------------------------------------------

class Golem : public Bosses {
 protected:
  // No frame is run here, so each test can still change the golem's health before it starts.
  Golem() {
    golem = boss("stone_golem", {0, 1, 0});
    health = golem->getComponent<BossHealth>();
    platform = inactivePlatform();
    golem->getComponent<BossDefeatSwitch>()->successPlatform.handle = platform->handle();
  }
  // One melee swing of a sword held at the golem, played out; the numbers it made are
  // added to `shown` (they fade before a long fight ends).
  void swing(int damage) {
    // The sword is made at the first swing and kept for later ones. The extra frame lets it start
    // before its first Attack.
    if (!sword) {
      sword = world->instantiate(tmpl("weapons/00_sword"), {-0.6f, 1, 0})->getComponent<WeaponAttack>();
      runFrames(1);
    }
    sword->damage = damage;
    sword->Attack();
    // Thirty frames are half a second. The numbers are gathered during the swing, each once by its
    // handle, because an early one may be gone by the time the test compares the list.
    for (int f = 0; f < 30; ++f) {  // the hit box is on and off again
      runFrames(1);
      for (FloatingPoints* n : all<FloatingPoints>())
        if (std::find(seenNumbers.begin(), seenNumbers.end(), n->object().handle()) == seenNumbers.end()) {
          seenNumbers.push_back(n->object().handle());
          shown.push_back(n->object().children().front()->getComponent<host::TextMesh>()->text);
        }
    }
  }

  std::vector<host::ObjectHandle> seenNumbers;
  std::vector<std::string> shown;

  Held<host::SceneObject> golem;
  Held<BossHealth> health;
  Held<host::SceneObject> platform;
  Held<WeaponAttack> sword;
};

TEST_F(Golem, ArrowsAndFireBallsPassItAndThreeMeleeHitsOfFourFromTenRemoveIt) {
  EXPECT_EQ(golem->tag(), "Boss");
  EXPECT_EQ(golem->getComponent<Enemy>(), nullptr);
  health->health = 10;
  runFrames(1);
  std::vector<host::ObjectHandle> shots;
  // Both shots start 3 units left of the golem at its own height, so their path leads straight
  // through it.
  for (const char* p : {"projectiles/arrow01", "projectiles/fire_ball"})
    shots.push_back(world->instantiate(tmpl(p), {-3, 1, 0})->handle());
  runSeconds(1);
  EXPECT_EQ(health->health, 10);
  EXPECT_TRUE(numbers().empty());
  // A shot that has already ended passes too. That the golem took no hit is shown by the unchanged
  // health and the missing numbers above.
  for (const host::ObjectHandle& s : shots)
    EXPECT_TRUE(!s || s->position().x > 3) << "flew on through it";

  swing(4);
  swing(4);
  // 10 - 4 - 4 = 2: the golem is alive with the platform still off, so the third swing alone must
  // cause both the removal and the switch.
  EXPECT_EQ(health->health, 2);
  EXPECT_TRUE(golem->getComponent<BossHealth>());
  EXPECT_FALSE(platform->activeSelf());
  host::ObjectHandle h = golem->handle();
  swing(4);
  EXPECT_FALSE(h);
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "4", "4"}));
  EXPECT_TRUE(platform->activeSelf()) << "the defeat switch acts as the golem goes";
}

TEST_F(Golem, AtZeroHealthItIgnoresEveryHitAndIsNeverRemoved) {
  health->health = 0;
  runFrames(1);
  for (int i = 0; i < 3; ++i) swing(5);
  // Finding a component through the kept golem shows that the object itself still exists after
  // three swings, not merely that its health is unchanged.
  EXPECT_TRUE(golem->getComponent<GolemSlam>());
  EXPECT_EQ(health->health, 0);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(platform->activeSelf());
}

TEST_F(Golem, AScenesUnloadSwitchesNothingWhetherAliveOrNeverAlive) {
  // A second golem, set to 0 health before its first frame, goes down with the scene beside the
  // living one. Neither removal is a defeat, so neither may switch the platform.
  host::SceneObject* never = boss("stone_golem", {6, 1, 0});
  never->getComponent<BossHealth>()->health = 0;
  never->getComponent<BossDefeatSwitch>()->successPlatform.handle = platform->handle();
  // Without this the platform would be unloaded with the scene, and its state could not be read
  // afterwards.
  platform->setSurviveLoads();
  runFrames(2);
  host::ObjectHandle a = golem->handle(), b = never->handle();
  world->loadSceneNow(0);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  ASSERT_TRUE(platform->handle());
  EXPECT_FALSE(platform->activeSelf());
}

TEST_F(Golem, SlamsEveryIntervalOnceTheFightIsOnAndHurtsOnContact) {
  auto* slam = golem->getComponent<GolemSlam>();
  auto* anim = golem->getComponent<host::Animator>();
  auto* shake = world->findWithTag("CameraShakeManager")->getComponent<host::Animator>();
  player->setPosition({0, 8, 0});  // well above the shots
  runSeconds(4);
  EXPECT_TRUE(all<Bullet>().empty()) << "no slam before the fight";

  GameController::isBossOn = true;
  const double begun = world->time().gameTime;
  std::vector<double> slams;
  // The loop runs two intervals plus half a second: enough for the slams at one and two intervals
  // with some slack, and too short for a third.
  for (int f = 0; f < int((2 * slam->interval + 0.5f) / kFrame); ++f) {
    runFrames(1);
    // The trigger is seen only in the frame that sets it, before the animator uses it up. That is
    // what makes each slam count once and gives its time to the frame.
    if (!anim->triggerSet("Slam")) continue;
    slams.push_back(world->time().gameTime);
    EXPECT_TRUE(shake->triggerSet("Shake1"));
    std::vector<Bullet*> shots = all<Bullet>();
    std::vector<Bullet*> fresh;
    for (Bullet* b : shots)
      if (host::sqrMagnitude(b->object().position() - b->startPos) == 0) fresh.push_back(b);
    ASSERT_EQ(fresh.size(), 2u);
    for (Bullet* b : fresh) {
      const float side = b->startPos.x - golem->position().x;
      EXPECT_GT(std::abs(side), 1) << "thrown from outside the golem";
      // The product is positive when offset and speed have the same sign, so one check serves both
      // sides: a shot at -2 moving at -5 gives 10.
      EXPECT_GT(b->object().getComponent<host::Rigidbody>()->velocity.x * side, 0) << "outward";
    }
    // The golem stands at x = 0, so the sign of startPos.x is the side. The two must differ, in
    // whichever order the bullets are listed.
    EXPECT_NE(fresh[0]->startPos.x > 0, fresh[1]->startPos.x > 0) << "one each way";
  }
  ASSERT_EQ(slams.size(), 2u);
  EXPECT_NEAR(slams[0] - begun, slam->interval, 0.05);
  EXPECT_NEAR(slams[1] - slams[0], slam->interval, 0.05);
  runFrames(1);
  EXPECT_EQ(anim->stateName(), "Slam");

  // Read just before the contact, so the difference is the cost of the touch alone, whatever
  // happened during the slams.
  const int before = HealthBar::HealthCurrent;
  player->setPosition(golem->position());
  runFrames(2);
  EXPECT_EQ(HealthBar::HealthCurrent, before - slam->contactDamage);

  world->destroy(player->handle());
  runSeconds(2 * slam->interval);
  // Bullets already in flight may remain, so the test is distance and not absence: each must be
  // more than 1 unit from its start, which one just thrown would not be.
  for (Bullet* b : all<Bullet>()) EXPECT_GT(host::sqrMagnitude(b->object().position() - b->startPos), 1) << "no slam after he is gone";
  EXPECT_FALSE(anim->triggerSet("Slam"));
}

// ---- nameplates -------------------------------------------------------------------------

TEST_F(Bosses, EveryBossCarriesANameplateThatReadsItsHealth) {
  struct Case {
    const char* tmpl;
    const char* name;
  } cases[] = {{"dark_wizard", "Dark Wizard"}, {"bat_boss", "Bat King"}, {"stone_golem", "Stone Golem"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    // Height 20 keeps the boss away from the floor and the player, so nothing but the hit below
    // changes its health.
    host::SceneObject* root = boss(c.tmpl, {0, 20, 0});
    BossNameplate* plate = root->getComponentInChildren<BossNameplate>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->bossName, c.name);
    runFrames(1);
    const int full = plate->maxHealth();
    EXPECT_GT(full, 0);
    EXPECT_EQ(plate->health(), full);
    // Health lives in one of two places: in an Enemy component, or in BossHealth for a boss such
    // as the golem, which has no Enemy. The nameplate must read either one.
    if (auto* e = plate->object().getComponent<Enemy>()) {
      e->TakeDamage(7);
    } else {
      plate->object().getComponent<BossHealth>()->TakeDamage(7);
    }
    EXPECT_EQ(plate->health(), full - 7);
    EXPECT_EQ(plate->maxHealth(), full);
    // Each boss is removed and a frame run before the next, so the cases do not share the scene.
    world->destroy(root->handle());
    runFrames(1);
  }
}

// ---- the red ball's end -----------------------------------------------------------------

TEST_F(Bosses, ARedBallIsRemovedAfterItsLifetime) {
  GameController::playerTransform.reset();  // nobody to aim at: it hangs in the air
  host::ObjectHandle ball = world->instantiate(tmpl("enemies/red_ball"), {0, 4, 0})->handle();
  const float lifetime = ball->getComponent<ShotLifetime>()->lifetime;
  // The two runs bracket the lifetime: 0.1 s before it the ball must exist, and 0.05 s after it
  // the ball must be gone.
  runSeconds(lifetime - 0.1f);
  ASSERT_TRUE(ball);
  runSeconds(0.15f);
  EXPECT_FALSE(ball);
}

TEST_F(Bosses, ARedBallIsRemovedAtSolidGround) {
  for (const char* layer : {"Foreground", "Platform"}) {
    SCOPED_TRACE(layer);
    host::SceneObject* wall = world->createObject("Wall");
    wall->setLayer(layer);
    wall->setLocalPosition({3, 4, 0});
    // The collider is 1 wide and centred on x = 3, so its near face is at 2.5. The last position
    // may reach at most 2.6.
    wall->addComponent<host::BoxCollider>()->size = {1, 4};
    // The player stands behind the wall at the ball's own height, so aiming at him sends the ball
    // level into the wall.
    player->setPosition({30, 4, 0});
    host::ObjectHandle ball = world->instantiate(tmpl("enemies/red_ball"), {0, 4, 0})->handle();
    float lastX = 0;
    for (int f = 0; f < 90 && ball; ++f) {
      // Recorded before each frame, since the ball can vanish during the frame and then has no
      // position left to read.
      lastX = ball->position().x;
      runFrames(1);
    }
    EXPECT_FALSE(ball) << "gone well before its lifetime";
    EXPECT_LT(lastX, 2.6f) << "at the wall's face";
    world->destroy(wall->handle());
    runFrames(1);
  }
}

}  // namespace
