// The melee hit box and the knock-back, on the game's own weapons and enemies.
#include <gtest/gtest.h>

#include <string>

#include "combat/knock_back.h"
#include "combat/weapon_attack.h"
#include "enemies/boss_health.h"
#include "enemies/enemy.h"
#include "enemies/enemy_scene.h"
#include "host/rigidbody.h"

namespace {

// Tries the sword's hit box on chests and a boss, and the push on bare bodies. Two tests swing
// with Attack() and let the frames find the contact or run out the time. The others call
// onTriggerBegin directly, so the outcome depends on no overlap. Health is read before the blow
// and compared with the weapon's own damage, so the template's value may change. The push test has
// no fixture and makes its own world.
class MeleeHitBox : public EnemyScene {
 protected:
  // The sword held at the origin, facing right; the player stands far off, out of the
  // chest's sight.
  WeaponAttack& sword() {
    host::SceneObject* w = world->instantiate(tmpl("weapons/00_sword"), {0, 0.85f, 0});
    return *w->getComponent<WeaponAttack>();
  }
  // A treasure chest that keeps still while the player is away.
  Enemy& chest(host::Vec3 at) { return *spawn("treasure_box", at)->getComponentInChildren<Enemy>(); }
  host::Rigidbody& body(Enemy& e) { return *e.object().getComponent<host::Rigidbody>(); }
};

TEST_F(MeleeHitBox, ASwingHurtsAnEnemyInsideOnceAndPushesItAway) {
  WeaponAttack& weapon = sword();
  Enemy& enemy = chest({0.9f, kSpawnHeight, 0});
  runFrames(1);
  EXPECT_FALSE(weapon.hitBoxOn()) << "the weapon is carried with its hit box off";
  const int full = enemy.health;

  weapon.Attack();
  // Three frames are enough for the overlap to be noticed and the push to show as velocity, and
  // few enough for the push still to be running.
  runFrames(3);
  EXPECT_EQ(enemy.health, full - weapon.damage);
  EXPECT_EQ(body(enemy).bodyType, "dynamic");
  EXPECT_EQ(body(enemy).gravityScale, 0);
  EXPECT_GT(body(enemy).velocity.x, 1) << "pushed to the right, away from the weapon";
  // Long enough for both the hit box and the push to end, so the body type and the single hit can
  // be checked together.
  runSeconds(0.3f);
  EXPECT_FALSE(weapon.hitBoxOn());
  EXPECT_EQ(enemy.health, full - weapon.damage) << "one hit per swing";
  EXPECT_EQ(body(enemy).bodyType, "kinematic") << "back under its own control after knockTime";

  // The first hit pushed the chest away, so it is put back within reach of the second swing.
  enemy.object().setPosition({0.9f, kSpawnHeight, 0});
  weapon.Attack();
  runFrames(3);
  EXPECT_EQ(enemy.health, full - 2 * weapon.damage) << "the next swing hits again";
}

TEST_F(MeleeHitBox, AQuickSecondSwingEndsWithTheFirst) {
  WeaponAttack& weapon = sword();
  runFrames(1);
  // Adding 0.5 rounds to the nearest frame. A time of 0.2 seconds gives 12, where plain truncation
  // could give 11 if the float product fell just short.
  const int frames = int(weapon.hitBoxTime * 60 + 0.5f);
  weapon.Attack();
  runFrames(6);
  weapon.Attack();
  // Six frames have already run, so this stops two frames before the first swing is due to end.
  // The four frames after it end two past that point, where a hit box timed by the second swing
  // would still be on.
  runFrames(uint64_t(frames - 6 - 2));
  EXPECT_TRUE(weapon.hitBoxOn());
  runFrames(4);
  EXPECT_FALSE(weapon.hitBoxOn()) << "off when the first swing's time is up";
  weapon.Attack();
  EXPECT_TRUE(weapon.hitBoxOn());
}

TEST_F(MeleeHitBox, EnemiesAndBossesTakeTheDamageOthersAreIgnored) {
  WeaponAttack& weapon = sword();
  // The chest and the boss stand 10 units away on either side, so only the direct calls below can
  // hurt them.
  Enemy& enemy = chest({10, kSpawnHeight, 0});
  host::SceneObject* boss = world->createObject("Boss");
  boss->setTag("Boss");
  boss->setLocalPosition({-10, 5, 0});
  auto* bossHealth = boss->addComponent<BossHealth>();
  bossHealth->health = 30;
  bossHealth->floatPoint.def = &tmpl("effects/floating_points");
  auto* bossShape = boss->addComponent<host::BoxCollider>();
  host::SceneObject* crate = world->createObject("Crate");
  auto* crateShape = crate->addComponent<host::BoxCollider>();
  runFrames(1);
  const int full = enemy.health;

  weapon.onTriggerBegin(*enemy.object().getComponent<host::Collider>());
  weapon.onTriggerBegin(*bossShape);
  weapon.onTriggerBegin(*crateShape);
  EXPECT_EQ(enemy.health, full - weapon.damage);
  EXPECT_EQ(bossHealth->health, 30 - weapon.damage);
}

TEST(KnockBackPush, IsHorizontalAwayAndRestoresTheLatestVelocity) {
  // Without a fixture nothing else clears the class-wide values, so the test does it before it
  // starts and again at the end.
  resetClassWideState();
  host::World world;
  host::SceneObject* pusher = world.createObject("Pusher");
  pusher->setLocalPosition({0, 0, 0});
  auto* knock = pusher->addComponent<KnockBack>();
  knock->thrust = 4;
  knock->knockTime = 0.2f;
  // The push is the thrust of 4 along the direction to the enemy, of which only x is kept. At (2,
  // 1) that is 4 * 2 / sqrt(5), about 3.58. Straight above, or at the very same spot, it is 0.
  struct Case {
    host::Vec3 at;
    bool hasBody;
    float pushX;
  } cases[] = {{{2, 1, 0}, true, 4 * 2 / std::sqrt(5.f)}, {{-3, 0, 0}, true, -4}, {{0, 2, 0}, true, 0},
               {{0, 0, 0}, true, 0}, {{1, 0, 0}, false, 0}};
  std::vector<host::Rigidbody*> bodies;
  float v = 0;
  for (const Case& c : cases) {
    host::SceneObject* e = world.createObject("Enemy");
    e->setTag("Enemy");
    e->setLocalPosition(c.at);
    auto* shape = e->addComponent<host::BoxCollider>();
    host::Rigidbody* rb = nullptr;
    if (c.hasBody) {
      rb = e->addComponent<host::Rigidbody>();
      rb->bodyType = "kinematic";
      // The bodies come in with speeds 1, 2, 3 and 4, and the enemy without a body uses up no
      // number. So v ends at 4, the speed all of them are expected to have later.
      rb->velocity = {v += 1, 0};
    }
    knock->onTriggerBegin(*shape);
    if (!rb) continue;
    // No frame has run since the call, so the impulse is still pending and can be read before it
    // turns into velocity.
    EXPECT_NEAR(rb->pendingImpulse.x, c.pushX, 1e-4);
    EXPECT_EQ(rb->pendingImpulse.y, 0);
    EXPECT_EQ(rb->bodyType, "dynamic");
    EXPECT_EQ(rb->gravityScale, 0);
    bodies.push_back(rb);
  }
  world.destroy(bodies[0]->objectHandle());  // gone before its push ends: skipped
  // Twenty frames are a third of a second, longer than the knockTime of 0.2.
  host::HeadlessRunner(world, nullptr).runFrames(20);
  // Starts at 1 because the first pointer belongs to the body destroyed above and must not be
  // followed.
  for (size_t i = 1; i < bodies.size(); ++i) {
    EXPECT_EQ(bodies[i]->bodyType, "kinematic");
    EXPECT_EQ(bodies[i]->velocity, (host::Vec2{v, 0})) << "every pushed enemy gets the latest one's velocity";
    EXPECT_EQ(bodies[i]->gravityScale, 0) << "gravity is not given back";
  }
  resetClassWideState();
}

}  // namespace
