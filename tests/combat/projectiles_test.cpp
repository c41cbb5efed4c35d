// The thrown items on the game's own templates: the straight flyers' hits, the fire ball's
// range around the player, the boomerang's flight out and back, the crossbow's bolts, and
// the spawners.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "combat/arrow_hit.h"
#include "combat/boomerang.h"
#include "combat/boomerang_slime_p.h"
#include "combat/cross_bow.h"
#include "combat/cross_bow_arrow.h"
#include "combat/fire_ball.h"
#include "enemies/boss_health.h"
#include "enemies/enemy.h"
#include "enemies/enemy_scene.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"

namespace {

// Instantiates flying items from the "projectiles/" templates in the EnemyScene world, runs frames
// and reads health, position and life from the outcome. Targets are set up and given a frame
// before the throw, so their full health is known first. The player stands near x = 30 and starts
// with 20 health, and the boss here has 30, so those numbers mean unhurt. Whatever may vanish in
// flight is watched through an ObjectHandle, which turns false once its object is gone.
class Projectiles : public EnemyScene {
 protected:
  // The turn is a yaw in degrees: 0 sends the item towards +x and 180 towards -x, as the throws at
  // targets left of x = 29 need.
  host::SceneObject* throwIt(const std::string& name, host::Vec3 at, float turn = 0) {
    return world->instantiate(tmpl("projectiles/" + name), at, {0, turn, 0});
  }
  // The flying part of a boomerang throw: the child that carries the Boomerang.
  static host::SceneObject* blade(host::SceneObject* thrown) { return &thrown->getComponentInChildren<Boomerang>()->object(); }
  // The boss is put together from parts, with 30 health and a trigger box at y = 0.85, the height
  // of the player and of the shots meant to cross him. Callers run a frame afterwards, before
  // anything is thrown.
  BossHealth* addBoss(float x) {
    host::SceneObject* boss = world->createObject("Boss");
    boss->setTag("Boss");
    boss->setLocalPosition({x, 0.85f, 0});
    auto* health = boss->addComponent<BossHealth>();
    health->health = 30;
    health->floatPoint.def = &tmpl("effects/floating_points");
    boss->addComponent<host::BoxCollider>()->isTrigger = true;
    return health;
  }
};

// Fire balls and bolts carry their component on the root, while a boomerang's sits on a child, so
// it comes last and is looked up in the children. That last lookup is not checked for null: the
// object must carry one of the three.
int damageOf(host::SceneObject* o) {
  if (auto* f = o->getComponent<FireBall>()) return f->damage;
  if (auto* b = o->getComponent<CrossBowArrow>()) return b->damage;
  return o->getComponentInChildren<Boomerang>()->damage;
}

TEST_F(Projectiles, StraightFlyersHurtEachEnemyOnceAndSpareThePlayerAndBosses) {
  for (const char* kind : {"fire_ball", "cross_bow_arrow"}) {
    SCOPED_TRACE(kind);
    std::vector<Enemy*> row;
    // Three chests in line to the right of x = 20 show that a hit does not end the flight, and the
    // exact health check afterwards shows that each is hit only once.
    for (float x : {21.f, 23.f, 25.f}) row.push_back(spawn("treasure_box", {x, kSpawnHeight, 0})->getComponentInChildren<Enemy>());
    BossHealth* boss = addBoss(33);
    runFrames(1);
    const int full = row[0]->health;
    host::SceneObject* first = throwIt(kind, {20, kSpawnHeight, 0});
    // The second shot starts beyond the chests and heads for the player and then the boss at 33.
    // It may be gone by the time it is checked, hence a handle and not a pointer.
    host::ObjectHandle second = throwIt(kind, {27, 0.85f, 0})->handle();
    const int damage = damageOf(first);
    runSeconds(0.8f);
    for (Enemy* e : row) EXPECT_EQ(e->health, full - damage);
    // A shot that has already ended counts as passed. One still flying must be beyond 33.5, which
    // means more than 6.5 units in 0.8 seconds.
    EXPECT_TRUE(!second || second->position().x > 33.5f) << "it passed the player and the boss";
    EXPECT_EQ(HealthBar::HealthCurrent, 20);
    EXPECT_EQ(boss->health, 30);
    for (Enemy* e : row) world->destroy(e->object().handle());
    world->destroy(boss->object().handle());
    runFrames(1);
  }
}

TEST_F(Projectiles, AFireBallBurnsOutBeyondItsRangeFromWhereThePlayerIsNow) {
  host::ObjectHandle ball = throwIt("fire_ball", {24, 3, 0})->handle();
  // kRange is a squared distance, so its root is the range in units. The step is how far the ball
  // flies in one frame of 1/60 second.
  const float range = std::sqrt(FireBall::kRange), step = ball->getComponent<FireBall>()->speed / 60;
  float last = 0;
  // The 600 frames are a limit of ten seconds: a ball that never burns out fails the assertion
  // below instead of hanging the test.
  for (int i = 0; i < 600 && ball; ++i) {
    player->setLocalPosition({player->localPosition().x - 0.05f, 0.85f, 0});  // he walks left, away from it
    // Measured before the frame that may remove the ball, so after the loop it holds the last
    // distance at which the ball still existed.
    last = std::sqrt(host::sqrMagnitude(ball->position() - player->position()));
    runFrames(1);
  }
  ASSERT_FALSE(ball);
  EXPECT_LE(last, range);
  // One more frame of flight must take the ball out of range. The 0.06 covers the player's own
  // 0.05 step and a little rounding.
  EXPECT_GT(last + step + 0.06f, range);
}

TEST_F(Projectiles, ABoomerangStopsAfterOneSecondAndIsCaughtOnItsWayBack) {
  host::SceneObject* thrown = throwIt("boomerang", {31, 0.85f, 0});
  host::ObjectHandle holder = thrown->handle(), flyer = blade(thrown)->handle();
  Boomerang& b = *flyer->getComponent<Boomerang>();
  // A fixed speed makes the expected distance known: falling evenly from 8 to 0 in one second
  // averages 4, so the throw from 31 turns at about 35.
  b.speed = 8;
  float farthest = 0;
  host::Vec3 last;
  double caughtAt = 0;
  for (int i = 0; i < 600 && flyer; ++i) {
    // Position and time are taken before each frame because the flyer cannot be asked once it is
    // caught. They end up describing the frame just before the catch.
    last = flyer->position();
    farthest = std::max(farthest, last.x);
    caughtAt = world->time().gameTime;
    runFrames(1);
  }
  ASSERT_FALSE(flyer);
  EXPECT_FALSE(holder) << "the catch takes the thrown object with it";
  EXPECT_NEAR(farthest, 31 + 4, 0.3f) << "8 units per second falling to 0 in one second";
  EXPECT_GT(caughtAt, 1.0);
  // The player is at x = 30. The margin is half a unit plus two and a half frames of flight at
  // speed 8, about 0.83 units together.
  EXPECT_LT(std::abs(last.x - 30), 0.5f + 8 * 2.5f / 60) << "caught in the first frame near the player";
}

TEST_F(Projectiles, ABoomerangIsCaughtAtOnceNearThePlayerAndLeftAloneWithoutHim) {
  host::ObjectHandle near = blade(throwIt("sickle", {30.2f, 0.85f, 0}))->handle();
  runFrames(1);
  EXPECT_FALSE(near);

  // The player is removed a frame before the throw, so this boomerang never has anyone to return
  // to.
  world->destroy(player->handle());
  runFrames(1);
  host::SceneObject* alone = blade(throwIt("boomerang", {0, 3, 0}));
  host::ObjectHandle h = alone->handle();
  runFrames(30);
  ASSERT_TRUE(h);
  const Boomerang& b = *h->getComponent<Boomerang>();
  EXPECT_FLOAT_EQ(h->getComponent<host::Rigidbody>()->velocity.x, b.speed) << "no turning back";
  EXPECT_FLOAT_EQ(h->localEulerAngles().z, 0) << "no spin";
  // The speed is a float and is multiplied first, so this is half a second of flight. Written as
  // 30 / 60 on its own, the integer division would give 0.
  EXPECT_NEAR(h->position().x, b.speed * 30 / 60, 0.2f);
}

TEST_F(Projectiles, ABoomerangHurtsEnemiesOnly) {
  Enemy& enemy = *spawn("treasure_box", {27, kSpawnHeight, 0})->getComponentInChildren<Enemy>();
  BossHealth* boss = addBoss(25.5f);
  runFrames(1);
  const int full = enemy.health;
  host::SceneObject* thrown = throwIt("boomerang", {29, 0.85f, 0}, 180);
  const int damage = damageOf(thrown);
  // After 0.4 seconds the boomerang is still on its way out to the left, so the chest has been met
  // by one pass only and must have lost exactly one hit.
  runSeconds(0.4f);
  EXPECT_EQ(enemy.health, full - damage);
  EXPECT_EQ(boss->health, 30);
  EXPECT_EQ(HealthBar::HealthCurrent, 20);
}

TEST_F(Projectiles, TheSlimePrincessCarriesAnEnemyOffUnhurtAndTakesItAlongWhenCaught) {
  Enemy& enemy = *spawn("snake", {26, kSpawnHeight, 0})->getComponentInChildren<Enemy>();
  host::ObjectHandle enemyHandle = enemy.object().handle();
  std::set<std::string> drops;
  // Every name the snake could drop is collected, so any drop lying in the world is noticed
  // whichever one it would be.
  for (const host::TemplateRef& t : enemy.itemDrop) drops.insert(t.def->root.name);
  auto dropsLying = [&] {
    int n = 0;
    for (host::SceneObject* o : world->allObjects()) n += drops.count(o->name()) > 0;
    return n;
  };
  runSeconds(0.5f);  // landed and walking
  const int full = enemy.health;
  host::SceneObject* thrown = throwIt("boomerang_slime_p", {29, 0.5f, 0}, 180);
  host::ObjectHandle holder = thrown->handle();
  host::ObjectHandle flyer = thrown->getComponentInChildren<BoomerangSlimeP>()->object().handle();
  // The object's own x axis in world space shows which way it faces. The dot product of two such
  // axes is the cosine of the angle between them.
  auto right = [](const host::SceneObject& o) { return o.worldTransform().basis * host::Vec3{1, 0, 0}; };
  auto dot = [](host::Vec3 a, host::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  // A negative reach means that the enemy has not been picked up yet. The farthest point starts at
  // the player's x and only falls, because this throw goes left.
  float reach = -1, farthest = 30, angle = 0;
  host::Vec3 caughtFacing;
  bool turned = false;
  for (int i = 0; i < 600 && flyer; ++i) {
    runFrames(1);
    // The frame just run may have caught the boomerang, and the handle must not be followed after
    // that.
    if (!flyer) break;
    farthest = std::min(farthest, flyer->position().x);
    if (enemyHandle && enemyHandle->parentObject() == flyer.get()) {
      const float d = std::sqrt(host::sqrMagnitude(enemyHandle->position() - flyer->position()));
      const float a = dot(right(*enemyHandle), right(*flyer));
      // The first frame in which the enemy is the boomerang's child fixes its distance and
      // relative angle. Later frames are compared with these.
      if (reach < 0) {
        reach = d;
        angle = a;
        caughtFacing = right(*enemyHandle);
      }
      EXPECT_NEAR(d, reach, 0.02f) << "it rides at its place on the boomerang";
      EXPECT_NEAR(a, angle, 1e-3f) << "and turns with it";
      // Below 0.5 means more than 60 degrees away from the facing it had when picked up, which
      // proves that the enemy really turns in the world and does not just keep its angle to a
      // still boomerang.
      turned = turned || dot(right(*enemyHandle), caughtFacing) < 0.5f;
      EXPECT_EQ(enemy.health, full) << "no damage";
    }
  }
  ASSERT_FALSE(flyer) << "caught at the player";
  EXPECT_GE(reach, 0) << "the enemy was carried";
  EXPECT_TRUE(turned);
  EXPECT_LT(farthest, 25.5f) << "carried off past where it walked";
  EXPECT_FALSE(holder);
  EXPECT_FALSE(enemyHandle) << "removed with the boomerang";
  // Two further frames give a drop caused by the removal the chance to appear before they are
  // counted.
  runFrames(2);
  EXPECT_EQ(dropsLying(), 0) << "no drop";
  EXPECT_EQ(HealthBar::HealthCurrent, 20) << "brought back to the player, it does not bite";
}

TEST_F(Projectiles, ACrossBowFiresOnlyAfterLandingAndThenUntilItRunsDry) {
  struct Case {
    int quantity, shots;
  };
  // A bow with 3 bolts fires 3 and ends at 0. One with 0 still fires once and ends at -1, so
  // quantity minus remainder gives 1.
  for (Case c : {Case{3, 3}, Case{0, 1}}) {
    SCOPED_TRACE(c.quantity);
    host::SceneObject* o = throwIt("cross_bow", {10, 6, 0});
    CrossBow& bow = *o->getComponent<CrossBow>();
    const host::Animator& anim = *o->getComponent<host::Animator>();
    bow.ArrowQuantity = c.quantity;
    // With 0.3 seconds between bolts, the three shots fit well into the two seconds run below.
    bow.coolDownTime = 0.3f;
    runFrames(5);
    EXPECT_FALSE(bow.landed());
    EXPECT_EQ(bow.ArrowQuantity, c.quantity) << "no bolt in the air";
    EXPECT_TRUE(all<CrossBowArrow>().empty());
    for (int i = 0; i < 300 && !bow.landed(); ++i) runFrames(1);
    ASSERT_TRUE(bow.landed());
    runFrames(1);
    EXPECT_EQ(all<CrossBowArrow>().size(), 1u) << "the first bolt in the first frame after landing";
    runSeconds(2);
    EXPECT_EQ(c.quantity - bow.ArrowQuantity, c.shots);
    EXPECT_FALSE(bow.loaded());
    EXPECT_EQ(anim.stateName(), "Empty");
    world->destroy(o->handle());
    // The next case begins by expecting no bolt in the world, so the ones fired here get a second
    // to disappear.
    runSeconds(1);
  }
}

TEST_F(Projectiles, ASpawnerShootsFromItsPointTurnedAsItsParent) {
  host::SceneObject* carrier = world->createObject("Carrier");
  carrier->setLocalPosition({5, 4, 0});
  carrier->setLocalEulerAngles({0, 180, 0});
  host::SceneObject* gun = world->createObject("Gun");
  gun->setParent(carrier->handle());
  gun->setLocalPosition({1, 0, 0});
  // The gun's own tilt of 40 degrees must not reach the bolt: shooting sets it back to 0, and only
  // the carrier's half turn decides the direction.
  gun->setLocalEulerAngles({0, 0, 40});
  auto* spawner = gun->addComponent<ArrowHit>();
  spawner->ArrowTemplate.def = &tmpl("projectiles/cross_bow_arrow");
  runFrames(1);
  ASSERT_TRUE(spawner->callOperation("Shoot"));
  auto bolts = all<CrossBowArrow>();
  ASSERT_EQ(bolts.size(), 1u);
  // Checked before another frame runs, while the bolt is still where it was made. The carrier's
  // half turn puts the gun at x = 5 - 1 = 4.
  EXPECT_EQ(bolts[0]->object().position().xy(), gun->position().xy());
  EXPECT_FLOAT_EQ(gun->localEulerAngles().z, 0);
  runFrames(1);
  EXPECT_LT(bolts[0]->object().getComponent<host::Rigidbody>()->velocity.x, 0) << "it flies the carrier's way";
}

}  // namespace
