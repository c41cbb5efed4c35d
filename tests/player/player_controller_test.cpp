// Player movement, driven through the real input actions, on a fake physics system whose
// ground and ladder answers each test sets, so thresholds are exact.
#include "player/player_controller.h"

#include <gtest/gtest.h>

#include "host/display.h"

#include <map>
#include <set>
#include <string>

#include "host/collider.h"
#include "host/input_actions.h"
#include "host/physics/physics_world.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "player/jump_dust.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

// Every collider touches exactly the layers in `touching`; bodies fall by `gravity`.
class FakePhysics : public host::PhysicsSystem {
 public:
  // step() walks this world's objects without a null check, so the fixture sets it before any
  // frame runs.
  host::World* world = nullptr;
  // The transparent comparator lets isTouchingLayers look up a string_view without building a
  // std::string for it.
  std::set<std::string, std::less<>> touching;
  // Scaled by the body's gravityScale, so the player's 3 makes it -60 units/s². Tests that compare
  // exact velocities set it to 0.
  float gravity = -20;  // units/s²

  // Only velocity changes here, never a position, and nothing collides. Bodies stay where the
  // scene or the code under test puts them, and a velocity a test writes lasts until gravity or
  // the controller alters it.
  void step(double dt) override {
    for (host::SceneObject* o : world->allObjects())
      if (auto* rb = o->getComponent<host::Rigidbody>(); rb && rb->kind() == host::BodyKind::Dynamic)
        rb->velocity.y += float(gravity * rb->gravityScale * dt);
  }
  void dispatchTriggers() override {}
  // The collider is ignored, so the feet and the body get the same answer. One match is enough:
  // with "Ladder" set, asking for "Foreground" or "Ladder" gives true.
  bool isTouchingLayers(const host::Collider&, std::initializer_list<std::string_view> layers) const override {
    for (std::string_view l : layers)
      if (touching.count(l)) return true;
    return false;
  }
};

// Escape leaves for scene 0, so that index must exist even though nothing in it matters.
constexpr const char* kMenu = R"({"buildIndex": 0, "name": "Menu", "objects": []})";

// The values the tests lean on: gravityScale 3 is what must come back after climbing, 0.5 s is the
// delay before the player's layer returns, and the joystick's rest place (100, 100) and CenterPos
// (400, 300) set the touch area. Three colliders are present so that picking the box as the feet
// is a real choice.
constexpr const char* kLevel = R"({
  "buildIndex": 1, "name": "Test",
  "objects": [
    {"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},
    {"name": "Player", "tag": "Player", "layer": "Player", "position": [3, -5, 0],
     "components": [
       {"type": "Rigidbody", "gravityScale": 3},
       {"type": "CapsuleCollider"},
       {"type": "BoxCollider", "offset": [0, -0.8], "size": [0.6, 0.2], "isTrigger": true},
       {"type": "CircleCollider", "isTrigger": true},
       {"type": "Animator"},
       {"type": "PlayerController", "changePlayerLayerTime": 0.5, "DustJump": "DustJump",
        "DustDoubleJump": "DustDoubleJump", "JumpPos": "Player/JumpPos", "leftJoystick": "Canvas/Joystick",
        "centerPos": "Canvas/CenterPos"}
     ],
     "children": [{"name": "JumpPos", "position": [0, -0.9, 0]}]},
    {"name": "DustJump", "position": [50, 50, 0], "components": [{"type": "JumpDust1"}, {"type": "Animator"}]},
    {"name": "DustDoubleJump", "position": [60, 60, 0], "components": [{"type": "JumpDust2"}, {"type": "Animator"}]},
    {"name": "Canvas", "children": [
      {"name": "Joystick", "position": [100, 100, 0]},
      {"name": "CenterPos", "position": [400, 300, 0]}
    ]}
  ]
})";

// Facing is a turn about y: 0 degrees looks right and 180 looks left.
const host::Vec3 kFacingRight{0, 0, 0};
const host::Vec3 kFacingLeft{0, 180, 0};

class PlayerMovement : public GameFixture {
 protected:
  // The order matters: scenes are added before finish(), and the fake physics goes in before the
  // level loads, so the first frame already runs on it. The component pointers are fetched last
  // because the objects exist only once the level is loaded.
  PlayerMovement() {
    addScene("scenes/00_menu.json", kMenu);
    addScene("scenes/01_test.json", kLevel);
    finish();
    makeWorld();
    physics.world = world.get();
    world->setPhysics(&physics);
    world->loadSceneNow(1);
    // The first frame starts everything.
    world->frame(host::HeadlessRunner::kFrameTime);
    player = world->findByName("Player");
    pc = player->getComponent<PlayerController>();
    rb = player->getComponent<host::Rigidbody>();
    anim = player->getComponent<host::Animator>();
  }
  // The world was given a pointer to `physics`, a member of this class, which is destroyed before
  // the base class's members. Dropping the world here lets it go while the fake is still alive.
  ~PlayerMovement() override { world.reset(); }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world->frame(host::HeadlessRunner::kFrameTime);
    }
  }
  // Replaces the whole set rather than adding to it, so on({}) puts the player in the air. The
  // controller notices only when a later frame asks.
  void on(std::initializer_list<const char*> layers) {
    physics.touching.clear();
    for (const char* l : layers) physics.touching.insert(l);
  }
  // Takes two frames, one that sees the control down and one that sees it up, so a following tap
  // counts as a new press.
  void tap(const char* control) {
    input().press(control);
    frames();
    input().release(control);
    frames();
  }
  host::Input& input() { return world->input(); }
  // The stick keeps its value until it is set again, so a test has to centre it with stick(0, 0).
  void stick(float x, float y) {
    input().setValue("<Gamepad>/leftStick/x", x);
    input().setValue("<Gamepad>/leftStick/y", y);
  }
  // Only the first name is looked up in the world; the rest is a path below it. "Player/JumpPos"
  // finds "Player", then "JumpPos" under it, while "DustJump" has no slash and gives the root
  // itself. With a slash, the root must exist.
  host::SceneObject* object(const char* path) {
    std::string_view p = path;
    size_t slash = p.find('/');
    host::SceneObject* root = world->findByName(p.substr(0, slash));
    return slash == std::string_view::npos ? root : root->findPath(p.substr(slash + 1));
  }

  FakePhysics physics;
  Held<host::SceneObject> player;
  Held<PlayerController> pc;
  Held<host::Rigidbody> rb;
  Held<host::Animator> anim;
};

// The run, jump and climb speeds are not in the level's JSON, so this also pins the values the
// component has without scene data. Other tests compute with them: 8 for facing, 18 for jumps, 5
// for ladders.
TEST_F(PlayerMovement, StartPublishesThePlayerAndCachesHisParts) {
  EXPECT_EQ(GameController::playerTransform.get(), player);
  EXPECT_EQ(pc->myRigidbody.get(), rb);
  EXPECT_EQ(pc->myAnimator.get(), anim);
  EXPECT_EQ(pc->myFeet.get(), player->getComponent<host::BoxCollider>());
  EXPECT_EQ(pc->gravityScale, 3);
  EXPECT_EQ(pc->deadZoneRT, (host::Vec2{400, 300}));
  EXPECT_EQ(pc->joyconLastPos, (host::Vec3{100, 100, 0}));
  EXPECT_EQ(pc->runSpeed, 8);
  EXPECT_EQ(pc->jumpSpeed, 18);
  EXPECT_EQ(pc->climbSpeed, 5);
}

// Gravity is off so that the jump speed can be compared exactly.
TEST_F(PlayerMovement, GroundJumpThenOneAirJumpAtEqualSpeedAndNoThird) {
  physics.gravity = 0;
  on({"Foreground"});
  frames();
  input().press("<Keyboard>/space");
  frames();
  EXPECT_EQ(rb->velocity, (host::Vec2{0, 18}));
  EXPECT_TRUE(pc->canDoubleJump);
  EXPECT_TRUE(anim->getBool("Jumping"));
  EXPECT_TRUE(JumpDust1::Anim->triggerSet("Jump1"));
  EXPECT_EQ(object("DustJump")->position(), object("Player/JumpPos")->position());

  on({});
  // A fall is faked by writing the velocity. The second jump must replace it, giving 18; adding to
  // it would give 14.
  rb->velocity.y = -4;
  input().release("<Keyboard>/space");
  frames();
  input().press("<Keyboard>/space");
  frames();
  EXPECT_EQ(rb->velocity, (host::Vec2{0, 18}));
  EXPECT_FALSE(pc->canDoubleJump);
  EXPECT_TRUE(anim->getBool("DoubleJump"));
  EXPECT_TRUE(JumpDust2::Anim->triggerSet("Jump2"));
  EXPECT_EQ(object("DustDoubleJump")->position(), object("Player/JumpPos")->position());

  // The same faked fall again, but with both jumps spent the press must leave -4 as it is.
  rb->velocity.y = -4;
  input().release("<Keyboard>/space");
  frames();
  input().press("<Keyboard>/space");
  frames();
  EXPECT_EQ(rb->velocity.y, -4);
}

// The air jump is granted by a ground jump and not by landing. Left unused it survives the landing
// and works off the ledge; once used, landing alone does not bring it back.
TEST_F(PlayerMovement, WalkingOffALedgeKeepsOnlyAnUnusedAirJump) {
  struct Case {
    bool usedAirJump;
    float vyAfterPress;
  } cases[] = {{false, 18}, {true, -4}};
  physics.gravity = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.usedAirJump ? "air jump used" : "air jump kept");
    on({"Foreground"});
    frames();
    // This ground jump renews the air jump, so the second case does not depend on what the first
    // one spent.
    tap("<Keyboard>/k");
    on({});
    frames();
    if (c.usedAirJump) tap("<Keyboard>/k");
    on({"Foreground"});  // lands
    frames(3);
    on({});  // walks off the ledge
    frames();
    // With gravity at 0 the -4 can change only through a jump, so it remains after the tap if none
    // happened.
    rb->velocity.y = -4;
    tap("<Keyboard>/k");
    EXPECT_EQ(rb->velocity.y, c.vyAfterPress);
  }
}

TEST_F(PlayerMovement, ClimbingStartsAboveSevenTenthsOfTheStick) {
  struct Case {
    float y;
    bool climbs;
  } cases[] = {{0.7f, false}, {0.71f, true}, {-0.7f, false}, {-0.71f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    on({"Ladder"});
    stick(0, c.y);
    frames(2);
    EXPECT_EQ(anim->getBool("Climbing"), c.climbs);
    EXPECT_EQ(rb->gravityScale, c.climbs ? 0 : 3);
    EXPECT_FLOAT_EQ(rb->velocity.y, c.climbs ? c.y * 5 : 0);
    // Also resets the state for the next case, which must begin with gravityScale 3 and no
    // climbing.
    stick(0, 0);
    on({});  // off the ladder: climbing ends and gravity comes back
    frames();
    EXPECT_FALSE(anim->getBool("Climbing"));
    EXPECT_EQ(rb->gravityScale, 3);
  }
}

// Unlike leaving the ladder, letting go of the stick ends the Climbing animation but keeps
// gravityScale at 0; otherwise he would slide down.
TEST_F(PlayerMovement, ReleasingTheStickOnALadderHangs) {
  on({"Ladder"});
  stick(0, 1);
  frames(5);
  ASSERT_TRUE(anim->getBool("Climbing"));
  EXPECT_FLOAT_EQ(rb->velocity.y, 5);
  stick(0, 0);
  frames(10);
  EXPECT_EQ(pc->move, (host::Vec2{0, 0}));
  EXPECT_FALSE(anim->getBool("Climbing"));
  EXPECT_EQ(rb->gravityScale, 0);
  EXPECT_EQ(rb->velocity.y, 0);
}

// A stick at exactly -0.1 does not drop him; -0.11 does, by moving him to the platform's own layer
// for 0.5 s.
TEST_F(PlayerMovement, DropsThroughBelowMinusOneTenthAndTheLayerComesBack) {
  struct Case {
    float y;
    bool drops;
  } cases[] = {{-0.1f, false}, {-0.11f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    on({"OneWayPlatform"});
    stick(0, c.y);
    frames();
    EXPECT_EQ(player->layer(), c.drops ? "OneWayPlatform" : "Player");
    // He must touch nothing here, since landing puts the layer back early and would hide the
    // timing being measured.
    on({});  // falling through
    stick(0, 0);
    frames(27);  // 0.45 s
    EXPECT_EQ(player->layer(), c.drops ? "OneWayPlatform" : "Player");
    // 27 + 6 frames make 0.55 s, so the two checks stand on either side of the 0.5 s delay.
    frames(6);  // past 0.5 s
    EXPECT_EQ(player->layer(), "Player");
  }
}

// Only about three frames, 0.05 s, pass after the drop, so the 0.5 s delayed call cannot be what
// restored the layer.
TEST_F(PlayerMovement, LandingPutsTheLayerBackBeforeTheDelayedCall) {
  on({"OneWayPlatform"});
  stick(0, -1);
  frames();
  stick(0, 0);
  on({"Foreground"});
  frames(2);
  EXPECT_EQ(player->layer(), "Player");
}

// The first two cases move against the facing yet too slowly to turn him. Run is still expected in
// them, so the animation has a lower limit than the turn.
TEST_F(PlayerMovement, FacingChangesOnlyAboveOneHundredthOfAUnit) {
  struct Case {
    host::Vec3 facing;
    float vx;
    host::Vec3 expected;
  } cases[] = {
      {kFacingLeft, 0.005f, kFacingLeft},
      {kFacingRight, -0.005f, kFacingRight},
      {kFacingLeft, 0.02f, kFacingRight},
      {kFacingRight, -0.02f, kFacingLeft},
  };
  on({"Foreground"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vx);
    player->setLocalEulerAngles(c.facing);
    // Divides by the run speed of 8 to get the wanted velocity: 0.005 / 8 = 0.000625 on the stick
    // gives 0.005 units/s.
    stick(c.vx / 8, 0);
    frames(3);
    EXPECT_FLOAT_EQ(rb->velocity.x, c.vx);
    EXPECT_TRUE(anim->getBool("Run"));
    EXPECT_EQ(player->localEulerAngles(), c.expected);
  }
}

TEST_F(PlayerMovement, WithInputDisabledNothingMovesButEscapeStillLeavesForTheMenu) {
  physics.gravity = 0;
  // Both layers are set so that the keys pressed below would jump, climb or drop if input were
  // heard.
  on({"OneWayPlatform", "Ladder"});
  frames();
  GameController::isInputEnabled = false;
  // The boss flag and the weapon get values other than their defaults, so that the reset on
  // leaving for the menu can be seen.
  GameController::isBossOn = true;
  GlobalControl::Instance->WeaponID = 7;
  rb->velocity = {1, -2};
  host::Vec3 facing = player->localEulerAngles();
  const char* bools[] = {"Idle", "Run", "Jumping", "Falling", "DoubleJump", "DoubleFall", "Climbing"};
  std::map<std::string, bool> before;
  for (const char* b : bools) before[b] = anim->getBool(b);
  input().press("<Keyboard>/space");
  input().press("<Keyboard>/a");
  input().press("<Keyboard>/s");
  frames(10);
  EXPECT_EQ(rb->velocity, (host::Vec2{1, -2}));
  EXPECT_EQ(rb->gravityScale, 3);
  EXPECT_EQ(player->layer(), "Player");
  EXPECT_EQ(player->localEulerAngles(), facing);
  for (const char* b : bools) EXPECT_EQ(anim->getBool(b), before[b]) << b;
  // A drop would have queued the call that restores the layer.
  EXPECT_EQ(world->delayedCallCount(), 0u);

  input().press("<Keyboard>/escape");
  frames();
  EXPECT_EQ(world->sceneIndex(), 0);
  EXPECT_TRUE(GameController::isInputEnabled);
  EXPECT_FALSE(GameController::isBossOn);
  EXPECT_EQ(GlobalControl::Instance->WeaponID, 0);
}

// CenterPos bounds the area: x must lie strictly between 0 and 400 and y between 0 and 300. So
// (399, 299) moves the stick, while (400, 150) and (200, 300) do not.
TEST_F(PlayerMovement, TouchMovesTheJoystickOnlyStrictlyInsideItsArea) {
  struct Case {
    float x, y;
    bool moves;
    bool inputEnabled;
  } cases[] = {
      {200, 150, true, true},  {1, 1, true, true},       {399, 299, true, true},  {0, 150, false, true},
      {400, 150, false, true}, {200, 0, false, true},    {200, 300, false, true}, {500, 150, false, true},
      {200, 150, true, false},  // touch is not gated by the input flag
  };
  host::SceneObject* joystick = object("Canvas/Joystick");
  // The stick's reference pixels are window pixels while the picture is 1280 x 720 at the
  // window's corner.
  const host::DisplayMode saved = host::Display::current();
  host::Display::setCurrent({1280, 720, false}, {0, 0, 1280, 720});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    GameController::isInputEnabled = c.inputEnabled;
    input().setValue("<Touchscreen>/position/x", c.x);
    input().setValue("<Touchscreen>/position/y", c.y);
    input().press("<Touchscreen>/press");
    frames();
    // The touch is recorded even when it falls outside the area; only the joystick's move depends
    // on the bounds.
    EXPECT_EQ(pc->touchPos, (host::Vec2{c.x, c.y}));
    EXPECT_EQ(joystick->position(), (c.moves ? host::Vec3{c.x, c.y, 0} : host::Vec3{100, 100, 0}));
    input().release("<Touchscreen>/press");
    frames();
    EXPECT_EQ(joystick->position(), (host::Vec3{100, 100, 0}));
  }
  // Objects under no canvas stand in window pixels whatever the picture: on a picture half
  // that size and moved in by (100, 50), a touch moves the joystick to the touch itself.
  host::Display::setCurrent({840, 460, false}, {100, 50, 640, 360});
  for (const auto& [touch, moved] : {std::pair{host::Vec2{200, 125}, true}, {host::Vec2{50, 125}, false}}) {
    SCOPED_TRACE(touch.x);
    input().setValue("<Touchscreen>/position/x", touch.x);
    input().setValue("<Touchscreen>/position/y", touch.y);
    input().press("<Touchscreen>/press");
    frames();
    (void)moved;
    EXPECT_EQ(joystick->position(), (host::Vec3{touch.x, touch.y, 0}));
    input().release("<Touchscreen>/press");
    frames();
  }
  // The display mode is shared by the whole process, so it is put back for later tests. The checks
  // above are EXPECTs, so a failed one still reaches this line.
  host::Display::setCurrent(saved);
}

// The key goes down while he is inactive and is still held when he wakes. That must not count as a
// press: a ground jump would have set canDoubleJump and a speed of 18.
TEST_F(PlayerMovement, AnInactivePlayerHearsNoInput) {
  physics.gravity = 0;
  on({"Foreground"});
  frames();
  player->setActive(false);
  input().press("<Keyboard>/space");
  frames();
  player->setActive(true);
  frames();
  EXPECT_EQ(rb->velocity.y, 0);
  EXPECT_FALSE(pc->canDoubleJump);
}

// ---- on the real physics -------------------------------------------------------------

constexpr const char* kPlatformRoom = R"({
  "buildIndex": 1, "name": "Test",
  "objects": [
    {"name": "Room", "components": [{"type": "TileMap", "rows": [
      "......", "......", "..--..", "......", "......", "......", "######"]}]},
    {"name": "Player", "tag": "Player", "layer": "Player", "position": [3, -5.2, 0],
     "components": [
       {"type": "Rigidbody", "gravityScale": 3},
       {"type": "CapsuleCollider", "size": [0.8, 1.6]},
       {"type": "BoxCollider", "offset": [0, -0.8], "size": [0.6, 0.2], "isTrigger": true},
       {"type": "Animator"},
       {"type": "PlayerController", "changePlayerLayerTime": 0.3}
     ]}
  ]
})";

// The one-way platform's top is at y -2 and the floor's at -6; the capsule is 1.6 tall.
constexpr float kOnPlatform = -1.2f;
// Each height is the surface plus half the capsule: -2 + 0.8 = -1.2 and -6 + 0.8 = -5.2.
constexpr float kOnFloor = -5.2f;

// Sets no physics of its own, so the world's own system decides what is ground here. Thresholds
// are therefore tolerances rather than exact values.
class PlayerOnPhysics : public GameFixture {
 protected:
  PlayerOnPhysics() {
    addScene("scenes/01_test.json", kPlatformRoom);
    finish();
    makeWorld();
    world->loadSceneNow(1);
    world->frame(host::HeadlessRunner::kFrameTime);
    player = world->findByName("Player");
    pc = player->getComponent<PlayerController>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->frame(host::HeadlessRunner::kFrameTime);
    }
  }

  Held<host::SceneObject> player;
  Held<PlayerController> pc;
};

TEST_F(PlayerOnPhysics, JumpsUpThroughAOneWayPlatformAndDropsBackDown) {
  // Half a second to settle on the floor before anything is measured.
  frames(30);
  ASSERT_TRUE(pc->grounded);
  EXPECT_NEAR(player->position().y, kOnFloor, 0.05f);

  world->input().press("<Keyboard>/space");
  float highest = player->position().y;
  // Two seconds cover the rise and the landing. The peak is tracked because he must pass well
  // above his standing height of -1.2 on the platform, which shows that he came up through it.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    highest = std::max(highest, player->position().y);
  }
  world->input().release("<Keyboard>/space");
  EXPECT_GT(highest, -0.5f);
  EXPECT_NEAR(player->position().y, kOnPlatform, 0.05f);
  EXPECT_TRUE(pc->grounded);
  EXPECT_TRUE(pc->isOneWayPlatform);
  auto* anim = player->getComponent<host::Animator>();
  EXPECT_FALSE(anim->getBool("Jumping") || anim->getBool("Falling"));
  EXPECT_TRUE(anim->getBool("Idle"));

  world->input().press("<Keyboard>/s");
  // Two frames are well inside this room's 0.3 s layer delay, so the changed layer can still be
  // seen.
  frames(2);
  world->input().release("<Keyboard>/s");
  EXPECT_EQ(player->layer(), "OneWayPlatform");
  frames(90);
  EXPECT_NEAR(player->position().y, kOnFloor, 0.05f);
  EXPECT_EQ(player->layer(), "Player");
  EXPECT_TRUE(pc->grounded);
}

}  // namespace
