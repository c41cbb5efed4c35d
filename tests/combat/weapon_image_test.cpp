// The weapon slot: melee presses swing every time, the bow fires its volley once per tick of
// its re-arm clock, bow ids pick their arrows, and the weapon crosses a level exit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/weapon_attack.h"
#include "combat/weapon_image.h"
#include "host/collider.h"
#include "host/ui/ui_image.h"
#include "run/to_next_level.h"
#include "support/game_fixture.h"

namespace {

// Builds two small levels, a blade and ten arrows from JSON text, then plays the weapon slot in
// them by pressing its key. WeaponImage keeps the carried weapon in class-wide members, which
// outlive a level and a test, and the run record brings it from one level to the next. So a test
// first puts weapon and arrow count into the record, lets the slot start in a fresh level, and
// only then presses. What was fired is found by searching the world for objects by name.
constexpr const char* kAttackKey = "<Keyboard>/j";

// Gives the ten quoted paths with a comma before each but the first, ready to be set between the
// brackets of the "arrows" list in levelScene().
std::string arrowTemplates() {
  std::string s;
  for (int k = 1; k <= 10; ++k) s += std::string(k > 1 ? ", " : "") + "\"arrows/" + std::to_string(k) + ".json\"";
  return s;
}

// The place in "weaponImages" is the weapon id: 0 to 5 are melee icons, 20 to 29 are bows, and the
// empty names fill the gap so that id 20 meets "b1". Only the melee ids have templates. Both
// levels are alike except for index and name.
std::string levelScene(int index) {
  return R"({"buildIndex": )" + std::to_string(index) + R"(, "name": "Level)" + std::to_string(index) + R"(", "objects": [
    {"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},
    {"name": "Player", "tag": "Player", "position": [3, 1, 0], "components": [
      {"type": "CapsuleCollider"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "CircleCollider", "isTrigger": true}],
     "children": [{"name": "Pos_Weapon", "position": [0.5, -0.2, 0]}, {"name": "Pos_FireBall", "position": [0, 0, 0]}]},
    {"name": "Hud", "components": [{"type": "UiImage"}, {"type": "WeaponImage", "y": 0.2, "coolDownTime": 0.5,
      "weaponImages": ["m0", "m1", "m2", "m3", "m4", "m5", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                       "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "b10"],
      "weaponTemplates": ["weapons/w.json", "weapons/w.json", "weapons/w.json", "weapons/w.json", "weapons/w.json", "weapons/w.json"],
      "arrows": [)" + arrowTemplates() + R"(]}]},
    {"name": "Exit", "components": [{"type": "ToNextLevel"}, {"type": "BoxCollider", "size": [2, 3], "isTrigger": true}]}
  ]})";
}

class WeaponSlot : public GameFixture {
 protected:
  void SetUp() override {
    WeaponImage::currentArrowNum = 0;
    addTemplate("weapons/w.json", R"({"name": "Blade", "tag": "Weapon", "components": [
      {"type": "PolygonCollider", "isTrigger": true, "points": [0, 0, 1, 0, 1, 1]},
      {"type": "WeaponAttack", "hitBoxTime": 10, "damage": 1}]})");
    // Speed 0 and a long distance keep each arrow where it was fired, so position, angle and
    // number can still be read some frames later.
    for (int k = 1; k <= 10; ++k)
      addTemplate("arrows/" + std::to_string(k) + ".json", R"({"name": "Arrow)" + std::to_string(k) + R"(", "components": [
        {"type": "Rigidbody", "bodyType": "kinematic", "gravityScale": 0},
        {"type": "Arrow", "speed": 0, "arrawDistance": 100}]})");
    addScene("scenes/02.json", levelScene(2));
    addScene("scenes/03.json", levelScene(3));
    // Templates and scenes have to be added before this call, and the world is made after it.
    finish();
    makeWorld();
  }
  // These members belong to the class and not to the world, so without this the next test would
  // begin with this one's weapon.
  ~WeaponSlot() override {
    WeaponImage::weaponID = WeaponImage::currentArrowNum = 0;
    WeaponImage::currentWeaponPropName.clear();
    WeaponImage::currentWeaponName.clear();
    WeaponImage::currentWeaponObj = {};
    WeaponImage::weaponAttack = {};
    WeaponImage::imgIcon = {};
  }
  // Starts level 2 with this weapon in the run record.
  void startWith(int weaponID, int arrows) {
    if (!GlobalControl::Instance) {  // the run record draws a new run when it first starts
      world->loadSceneNow(2);
      runFrames(1);
    }
    // The record lives on through the load, so it can be filled between the load and the first
    // frame, in which the new level's slot reads it. Loading anew also clears away the arrows of
    // an earlier case.
    world->loadSceneNow(2);
    GlobalControl::Instance->WeaponID = weaponID;
    GlobalControl::Instance->ArrowQuantity = arrows;
    runFrames(1);
  }
  // Press and release each get a frame of their own, so that the next call counts as a new press
  // and not as a key still held.
  void press() {
    world->input().press(kAttackKey);
    runFrames(1);
    world->input().release(kAttackKey);
    runFrames(1);
  }
  WeaponImage& slot() { return *world->findByName("Hud")->getComponent<WeaponImage>(); }
  host::SceneObject& firePoint() { return *world->findByName("Player")->findChild("Pos_FireBall"); }
  // Matches names that begin with "Arrow": rfind from position 0 looks at the start of the name
  // and nowhere else.
  std::vector<host::SceneObject*> arrows() {
    std::vector<host::SceneObject*> out;
    for (host::SceneObject* o : world->allObjects())
      if (o->name().rfind("Arrow", 0) == 0) out.push_back(o);
    return out;
  }
};

TEST_F(WeaponSlot, AMeleeLevelBuildsItsWeaponAtTheHandAndSwingsAtEveryPress) {
  // Differs from the 3 in the record on purpose: if a melee weapon took over the record's count,
  // the check for 2 below would fail.
  WeaponImage::currentArrowNum = 2;
  startWith(5, 3);
  host::SceneObject* weapon = WeaponImage::currentWeaponObj.get();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->parentObject(), world->findByName("Player"));
  // The player at (3, 1) plus the hand's offset of (0.5, -0.2).
  EXPECT_EQ(weapon->position(), (host::Vec3{3.5f, 0.8f, 0}));
  EXPECT_EQ(world->findByName("Hud")->getComponent<host::UiImage>()->sprite, "m5");
  EXPECT_EQ(WeaponImage::currentArrowNum, 2) << "a melee weapon keeps the arrow count it had";
  EXPECT_TRUE(WeaponImage::currentWeaponPropName.empty());

  // Each swing keeps its own switch-off running (hitBoxTime is long), so they can be counted.
  size_t before = world->routineCount();
  for (int i = 0; i < 5; ++i) press();
  EXPECT_EQ(world->routineCount(), before + 5) << "one swing per press, however fast";
  EXPECT_TRUE(WeaponImage::weaponAttack->hitBoxOn());

  GameController::isInputEnabled = false;
  press();
  EXPECT_EQ(world->routineCount(), before + 5);
}

TEST_F(WeaponSlot, BowIdsNameTheirBowAndFireTheirArrow) {
  for (int id : {20, 21, 25, 29}) {
    startWith(id, 1);
    // Bow numbers start at 1 with id 20, so id 29 is bow 10, the last of the ten arrows.
    const int k = id - 19;
    EXPECT_EQ(WeaponImage::currentWeaponName, "Bow" + std::to_string(k));
    EXPECT_EQ(WeaponImage::currentWeaponPropName, "Bow");
    EXPECT_FALSE(WeaponImage::currentWeaponObj) << "a bow is no object";
    EXPECT_EQ(world->findByName("Hud")->getComponent<host::UiImage>()->sprite, "b" + std::to_string(k));
    press();
    auto shot = arrows();
    ASSERT_EQ(shot.size(), 1u) << id;
    EXPECT_EQ(shot[0]->name(), "Arrow" + std::to_string(k));
  }
  // 0 and 11 lie just outside the ten arrows on either side, and the last name is no bow at all.
  EXPECT_EQ(slot().arrowFor("Bow0"), nullptr);
  EXPECT_EQ(slot().arrowFor("Bow11"), nullptr);
  EXPECT_EQ(slot().arrowFor("Sword"), nullptr);
}

TEST_F(WeaponSlot, TheVolleyFollowsTheArrowCount) {
  // Two arrows fly level, 0.2 above and below the fire point, which is the slot's "y" value. Three
  // leave from the same point, at 0, 10 and -10 degrees. The counts 0 and 4 have no volley.
  struct Case {
    int count;
    std::vector<host::Vec3> at;
    std::vector<float> angles;
  } cases[] = {
      {1, {{3, 1, 0}}, {0}},
      {2, {{3, 1.2f, 0}, {3, 0.8f, 0}}, {0, 0}},
      {3, {{3, 1, 0}, {3, 1, 0}, {3, 1, 0}}, {0, 10, -10}},
      {0, {}, {}},
      {4, {}, {}},
  };
  for (const Case& c : cases) {
    startWith(20, c.count);
    // The frame run by startWith() already contains the clock's first tick, so the bow is ready
    // without waiting.
    ASSERT_TRUE(slot().armed());
    press();
    EXPECT_FALSE(slot().armed()) << "the charge is spent even when nothing flies, count " << c.count;
    auto shot = arrows();
    ASSERT_EQ(shot.size(), c.at.size()) << "count " << c.count;
    for (size_t i = 0; i < shot.size(); ++i) {
      EXPECT_NEAR(shot[i]->position().y, c.at[i].y, 1e-5) << "count " << c.count << " arrow " << i;
      EXPECT_NEAR(shot[i]->eulerAngles().z, c.angles[i], 1e-3) << "count " << c.count << " arrow " << i;
    }
    // Firing the fan must leave the fire point unturned, or the next volley would start at an
    // angle.
    EXPECT_EQ(firePoint().localEulerAngles(), (host::Vec3{}));
  }
}

TEST_F(WeaponSlot, TheFanTurnsWithThePlayer) {
  startWith(20, 3);
  world->findByName("Player")->setLocalEulerAngles({0, 180, 0});
  press();
  for (host::SceneObject* a : arrows()) {
    host::Vec3 right = a->worldTransform().basis * host::Vec3{1, 0, 0};
    // The outer arrows are 10 degrees off, which gives about -0.98 for x, so -0.9 lets the whole
    // fan through but no arrow that missed the half turn.
    EXPECT_LT(right.x, -0.9f) << "every arrow of the volley points left";
  }
}

TEST_F(WeaponSlot, TheBowFiresOncePerTickOfItsClockInGameTime) {
  startWith(20, 1);
  // Presses at about 0.1, 0.2 and 0.6 s: the clock ticked at the first frame and ticks
  // next at about 0.5 s, so the second press finds the bow empty.
  auto pressAt = [&](double t) {
    while (world->time().gameTime + 1.0 / 60 < t) runFrames(1);
    // The loop above stops when the next frame would reach t, so the press falls at about that
    // game time. With t = 0 there is no waiting. The result is the number of arrows in the world
    // so far, not just the new ones.
    world->input().press(kAttackKey);
    runFrames(1);
    world->input().release(kAttackKey);
    return arrows().size();
  };
  EXPECT_EQ(pressAt(0.1), 1u);
  EXPECT_EQ(pressAt(0.2), 1u);
  EXPECT_EQ(pressAt(0.6), 2u);

  // Paused: however long real time runs, the clock does not tick, and input is off too.
  world->time().timeScale = 0;
  runFrames(120);
  world->time().timeScale = 1;
  runFrames(1);
  // The shot at 0.6 emptied the bow, and the next tick is due at about 1.0 seconds of game time.
  // The 120 paused frames bring it no nearer, so the count stays at 2.
  EXPECT_EQ(pressAt(0), 2u) << "a paused second does not re-arm the bow";

  GameController::isInputEnabled = false;
  // Forty frames are two thirds of a second, more than one period of the 0.5 second clock, so the
  // bow is certain to be armed again.
  runFrames(40);
  ASSERT_TRUE(slot().armed());
  pressAt(0);
  EXPECT_TRUE(slot().armed()) << "with input off the bow keeps its charge";
  EXPECT_EQ(arrows().size(), 2u);
}

TEST_F(WeaponSlot, TheWeaponCrossesALevelExit) {
  struct Case {
    int weapon, arrowsCarried;
  } cases[] = {{1, 1}, {22, 3}};
  for (const Case& c : cases) {
    // The record starts with a different weapon from the one carried out, so the right id in the
    // next level can only have been written at the exit.
    startWith(0, 1);
    WeaponImage::weaponID = c.weapon;
    WeaponImage::currentArrowNum = c.arrowsCarried;
    // The exit is told directly that the player's capsule touched it, so he need not walk there.
    world->findByName("Exit")->getComponent<ToNextLevel>()->onTriggerBegin(
        *world->findByName("Player")->getComponent<host::CapsuleCollider>());
    WeaponImage::weaponID = 0;  // only the run record may carry it across
    runFrames(2);
    ASSERT_EQ(world->sceneIndex(), 3);
    EXPECT_EQ(WeaponImage::weaponID, c.weapon);
    EXPECT_EQ(WeaponImage::currentArrowNum, c.arrowsCarried);
    bool bow = c.weapon >= WeaponImage::kFirstBowID;
    // Only a melee weapon is built as an object in the new level. A bow leaves the handle empty
    // and gets a name instead, such as Bow3 for id 22.
    EXPECT_EQ(bool(WeaponImage::currentWeaponObj), !bow);
    EXPECT_EQ(WeaponImage::currentWeaponName, bow ? "Bow" + std::to_string(c.weapon - 19) : "");
    if (!bow) {
      EXPECT_EQ(WeaponImage::currentWeaponObj->parentObject(), world->findByName("Player"));
    }
  }
}

}  // namespace
