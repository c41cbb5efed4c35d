// Doors: hidden-room doors (key, unlock, enter), the way back, and the boss door; on small
// hand-made levels and on the real content.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "host/collider.h"
#include "host/render/animator.h"
#include "host/render/text_mesh.h"
#include "host/scene_object.h"
#include "host/tile_map.h"
#include "hud/key_ui.h"
#include "level/room.h"
#include "rooms/camera_follow.h"
#include "rooms/door_back.h"
#include "rooms/door_enter.h"
#include "rooms/arena_shortcut.h"
#include "rooms/door_enter_boss.h"
#include "enemies/boss_controller.h"
#include "enemies/boss_nameplate.h"
#include "enemies/golem_slam.h"
#include "run/player_enter.h"
#include "run/to_next_level.h"
#include "support/game_fixture.h"
#include "support/held.h"
#include "support/real_level.h"

namespace {

// Tests of locked hidden-room doors, the doors leading back, and the boss door. The Doors fixture
// builds two tiny scenes from JSON strings with actors parked far apart and calls the trigger
// handlers by hand, so no contact arises by chance. RealDoors loads the game's own levels and lets
// physics raise the contacts. Control runs the same way in both: a body contact arms a door, the
// first use spends a key to unlock it, and the next use moves player and camera. Statics such as
// the key count, the current room and the input switch are shared with the game code, so tests set
// them before relying on them.
const char* kHiddenRoom = R"({"name": "Hidden", "children": [
  {"name": "DoorBack", "position": [3, -10.5], "components": [{"type": "DoorBack", "offset": [0, -0.6, 0]},
    {"type": "BoxCollider", "size": [2, 3], "isTrigger": true}]},
  {"name": "CamPosMin", "position": [12, -7.25]},
  {"name": "CamPosMax", "position": [13, -6.75]},
  {"name": "CamPos", "position": [12.5, -7]}
]})";

const char* kTip = R"({"name": "NoKeyTip"})";

std::string levelScene(int index) {
  // One component list is spliced into both doors. The fixture registers a single template under
  // the hideRooms prefix, so both doors lead to copies of the same room and differ only in where
  // it is placed.
  std::string door = R"({"type": "DoorEnter", "hideRooms": ["rooms/hidden/"], "noItemTips": "tips/no_key.json",
                         "offset": [0, -0.6, 0]}, {"type": "Animator"},
                        {"type": "BoxCollider", "size": [2, 3], "isTrigger": true})";
  return R"({"buildIndex": )" + std::to_string(index) + R"(, "name": "Level)" + std::to_string(index) + R"(", "objects": [
    {"name": "Player", "tag": "Player", "position": [-100, -100], "components": [
      {"type": "CapsuleCollider"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "CircleCollider", "isTrigger": true}],
     "children": [{"name": "Pos_NoItems", "position": [0, 1.4, 0]}]},
    {"name": "CameraFollow", "tag": "CameraFollow", "components": [{"type": "CameraFollow"}]},
    {"name": "Door1", "position": [-200, -10], "components": [)" + door + R"(]},
    {"name": "Door2", "position": [-300, -10], "components": [)" + door + R"(]}
  ]})";
}

// Works on hand-made scenes 2 and 3, with one hidden room and one tip as the templates.
class Doors : public GameFixture {
 protected:
  // Templates and scenes are registered before finish(), and the world is made after it. The frame
  // after loading lets the doors build their rooms, which the tests read straight away through gb
  // and doorTo.
  void SetUp() override {
    addTemplate("rooms/hidden/a.json", kHiddenRoom);
    addTemplate("tips/no_key.json", kTip);
    addScene("scenes/02.json", levelScene(2));
    addScene("scenes/03.json", levelScene(3));
    finish();
    makeWorld().loadSceneNow(2);
    runFrames(1);
    player = world->findByName("Player");
  }
  DoorEnter& door(const char* name) { return *world->findByName(name)->getComponent<DoorEnter>(); }
  CameraFollow& cam() { return *GameController::camFollow.get(); }
  // Holds the key for one frame and leaves it up for one, so that a following call counts as a new
  // press.
  void pressUseKey() {
    world->input().press("<Keyboard>/i");
    runFrames(1);
    world->input().release("<Keyboard>/i");
    runFrames(1);
  }

  Held<host::SceneObject> player;
};

// Room x is 50 times the number of rooms built before it: 0 and 50 in the first level, 100 and 150
// in the second. The count has to outlive the scene load, or the second level would start at 0
// again.
TEST_F(Doors, HiddenRoomsLineUpAboveTheGridAcrossLevels) {
  EXPECT_EQ(door("Door1").gb->position(), (host::Vec3{0, 50, 0}));
  EXPECT_EQ(door("Door2").gb->position(), (host::Vec3{50, 50, 0}));
  world->loadSceneNow(3);
  runFrames(1);
  EXPECT_EQ(door("Door1").gb->position(), (host::Vec3{100, 50, 0}));
  EXPECT_EQ(door("Door2").gb->position(), (host::Vec3{150, 50, 0}));
  // Two levels with two doors each make four rooms.
  EXPECT_EQ(GameController::number, 4);
}

TEST_F(Doors, AKeyOpensTheDoorAndTheNextUseGoesIn) {
  DoorEnter& d = door("Door1");
  EXPECT_TRUE(d.isLocked);
  // The handler tells the player's colliders apart by shape: the box leaves isDoor false, and the
  // capsule sets it.
  d.onTriggerBegin(*player->getComponent<host::BoxCollider>());  // feet alone cannot use it
  EXPECT_FALSE(d.isDoor);
  d.onTriggerBegin(*player->getComponent<host::CapsuleCollider>());
  ASSERT_TRUE(d.isDoor);

  KeyUI::CurrentKeyNumber = 1;
  // With input switched off the press must not cost the key, although the player is at the door
  // and holds one.
  GameController::isInputEnabled = false;
  pressUseKey();
  EXPECT_EQ(KeyUI::CurrentKeyNumber, 1);
  GameController::isInputEnabled = true;

  // Unlocking and entering are separate uses. The position is kept to show that the first use
  // spends the key and opens the door without moving the player.
  host::Vec3 standing = player->position();
  pressUseKey();  // through the door's own input actions
  EXPECT_EQ(KeyUI::CurrentKeyNumber, 0);
  EXPECT_FALSE(d.isLocked);
  EXPECT_TRUE(d.anim->getBool("Opened"));
  EXPECT_EQ(player->position(), standing);

  // The second use goes in. The handler is called directly here, since the press above has already
  // covered the input path.
  d.UseKey();
  host::SceneObject* back = d.gb->findChild("DoorBack");
  ASSERT_EQ(d.doorTo.get(), back);
  // The room stands at y = 50 and DoorBack at (3, -10.5) inside it, so the door is at (3, 39.5)
  // and the player arrives at (3, 38.9) after the -0.6 offset.
  EXPECT_EQ(player->position(), (back->position() + host::Vec3{0, -0.6f, 0}));
  EXPECT_EQ(cam().minPostion, d.gb->findChild("CamPosMin")->position().xy());
  EXPECT_EQ(cam().maxPostion, d.gb->findChild("CamPosMax")->position().xy());
  // CamPos is (12.5, -7) within the room, which gives y = 50 - 7 = 43. The camera object is
  // expected at z = 0.
  EXPECT_EQ(cam().object().position(), (host::Vec3{12.5f, 43, 0}));

  // No key left: the next locked door shows the tip over the player and stays shut.
  DoorEnter& other = door("Door2");
  other.onTriggerBegin(*player->getComponent<host::CapsuleCollider>());
  other.UseKey();
  host::SceneObject* tip = world->findByName("NoKeyTip");
  ASSERT_NE(tip, nullptr);
  // The tip belongs at the Pos_NoItems child, 1.4 above the player's own position, and not at the
  // door.
  EXPECT_EQ(tip->position(), player->findChild("Pos_NoItems")->position());
  EXPECT_TRUE(other.isLocked);
  EXPECT_EQ(KeyUI::CurrentKeyNumber, 0);
}

TEST_F(Doors, TheWayBackRestoresTheCameraOfTheCurrentRoom) {
  // A room made by hand with six different numbers, so a mixed-up field would show in the camera
  // checks below. It has to be made current before the way back is used, because the camera values
  // are taken from the current room.
  auto room = std::make_shared<Room>();
  room->CamPosMin = {1, 2};
  room->CamPosMax = {3, 4};
  room->HideRoomBackCamPos = {5, 6};
  Room::RoomCurrent(room);
  DoorEnter& d = door("Door1");
  DoorBack& back = *d.doorTo->getComponent<DoorBack>();
  // The link runs both ways: the door knows its DoorBack through doorTo, and the DoorBack knows
  // the door it returns to.
  EXPECT_EQ(back.backDoorPos.get(), &d.object());
  // The circle collider must not arm the way back, so the use after it leaves the player where he
  // was.
  back.onTriggerBegin(*player->getComponent<host::CircleCollider>());
  back.UseKey();
  EXPECT_NE(player->position(), d.object().position() + back.offset);
  back.onTriggerBegin(*player->getComponent<host::CapsuleCollider>());
  back.UseKey();
  // The door is at (-200, -10) and the offset is -0.6 in y, so he lands at (-200, -10.6).
  EXPECT_EQ(player->position(), d.object().position() + back.offset);
  EXPECT_EQ(cam().minPostion, (host::Vec2{1, 2}));
  EXPECT_EQ(cam().maxPostion, (host::Vec2{3, 4}));
  EXPECT_EQ(cam().object().position(), (host::Vec3{5, 6, 0}));
  // A visit to a hidden room does not replace the current grid room.
  EXPECT_EQ(Room::RoomCurrent(), room);
}

// ---- the real content --------------------------------------------------------------

class RealDoors : public RealLevel {
 protected:
  void pressUseKey() {
    world->input().press("<Keyboard>/i");
    runFrames(1);
    world->input().release("<Keyboard>/i");
    runFrames(1);
  }
};

TEST_F(RealDoors, TheLastLevelsBossDoorBuildsTheSlimePrincessArena) {
  load(9, 3);
  auto doors = all<DoorEnterBoss>();
  ASSERT_EQ(doors.size(), 1u);
  DoorEnterBoss& d = *doors[0];
  ASSERT_TRUE(d.gb);
  // The last level takes its arena from slimePrincessRoom, so the built object must carry the name
  // of that template's root.
  EXPECT_EQ(d.gb->name(), d.slimePrincessRoom.def->root.name);
  EXPECT_EQ(d.gb->position(), (host::Vec3{0, 100, 0}));

  d.onTriggerBegin(*player->getComponent<host::CapsuleCollider>());
  d.EnterBossRoom();
  EXPECT_EQ(player->position(), d.playerPos->position());
  EXPECT_EQ(GameController::camFollow->minPostion, d.gb->findChild("CamPosMin")->position().xy());
  EXPECT_EQ(GameController::camFollow->maxPostion, d.gb->findChild("CamPosMax")->position().xy());

  // Walking in from the start point crosses the boss trigger.
  runFrames(20);
  // Standing at the arrival point for 20 frames must not start the fight; it takes the walk that
  // follows.
  EXPECT_FALSE(GameController::isBossOn);
  world->input().press("<Keyboard>/d");
  runFrames(60);
  EXPECT_TRUE(GameController::isBossOn);
  // On across the arena: there is no way out of the last level but the princess.
  runFrames(200);
  world->input().release("<Keyboard>/d");
  EXPECT_EQ(world->sceneIndex(), 9);
  EXPECT_FALSE(world->sceneLoadPending());
}

// Each level before the last draws from its own arenas, and the same boss grows tougher
// (more health, quicker attacks) from one level to the next.
TEST_F(RealDoors, EachLevelDrawsItsOwnArenasAndTheBossesClimb) {
  // Outlives the scene loop, so a boss met in one level can be compared with its next appearance
  // in a later one.
  std::map<std::string, std::pair<int, float>> last;  // boss name -> health, attack gap at the last level met
  for (int scene = 2; scene < 9; ++scene) {
    SCOPED_TRACE(scene);
    load(scene, 5);
    auto doors = all<DoorEnterBoss>();
    ASSERT_EQ(doors.size(), 1u);
    // Scene numbers run one ahead of level numbers: scene 2 draws from rooms/arena/level1/.
    const std::string folder = "rooms/arena/level" + std::to_string(scene - 1) + "/";
    ASSERT_FALSE(doors[0]->bossRooms.empty());
    // rfind with start 0 can match only at the beginning, which makes this a prefix test.
    for (const host::TemplateRef& t : doors[0]->bossRooms) EXPECT_EQ(t.def->path.rfind(folder, 0), 0u) << t.def->path;
    ASSERT_TRUE(doors[0]->gb);
    int bosses = 0;
    for (const host::TemplateRef& t : doors[0]->bossRooms) {
      // Built at y = 200, clear of the arena the door itself has placed at y = 100.
      host::SceneObject* arena = world->instantiate(*t.def, {0, 200, 0});
      auto* plate = arena->getComponentInChildren<BossNameplate>();
      ASSERT_NE(plate, nullptr) << t.def->path;
      // The attack gap sits in a different field for each kind of boss: time on BossController,
      // interval on GolemSlam. It stays 0 for a boss with neither.
      float gap = 0;
      if (auto* c = plate->object().getComponent<BossController>()) gap = c->time;
      if (auto* g = plate->object().getComponent<GolemSlam>()) gap = g->interval;
      // The first meeting with a name only records its values. From then on health must rise
      // strictly, while the gap may stay equal but not grow.
      if (auto it = last.find(plate->bossName); it != last.end()) {
        EXPECT_GT(plate->maxHealth(), it->second.first) << plate->bossName;
        EXPECT_LE(gap, it->second.second) << plate->bossName;
      }
      last[plate->bossName] = {plate->maxHealth(), gap};
      ++bosses;
      // Removed at once, so that the next arena does not share the spot with this one and its
      // boss.
      world->destroyImmediate(arena->handle());
    }
    EXPECT_GE(bosses, 1);
  }
  EXPECT_EQ(last.size(), 3u) << "every kind of boss is met on the way";
}

TEST_F(RealDoors, ThroughAHiddenDoorAndBackWithRealPhysics) {
  Held<DoorEnter> door;
  // Whether a level has a hidden-room door depends on the seed, so seeds 1 to 39 are tried until
  // one gives a door.
  for (uint64_t seed = 1; seed < 40 && !door; ++seed) {
    load(2, seed);
    auto doors = all<DoorEnter>();
    if (!doors.empty()) door = doors[0];
  }
  ASSERT_NE(door, nullptr) << "no level with a hidden-room door";
  // The grid room the door stands in becomes the current one.
  host::Vec2 roomMin = door->object().parentObject()->findChild("CamPosMin")->position().xy();
  // No link from the door to its Room is used here; the room is recognised by its lower camera
  // corner. Cells of type 0 are not rooms and are passed over.
  for (const auto& r : LevelGenerator::rndRooms)
    if (r->Type() && r->CamPosMin == roomMin) Room::RoomCurrent(r);
  ASSERT_EQ(Room::RoomCurrent()->CamPosMin, roomMin);

  // From here the contacts come from physics: he is placed at the door and ten frames are given
  // for the trigger to arm it.
  player->setPosition(door->object().position() + door->offset);
  runFrames(10);
  ASSERT_TRUE(door->isDoor);
  // Without a key: the tip over his head, which reads, fades and goes by itself.
  KeyUI::CurrentKeyNumber = 0;
  pressUseKey();
  EXPECT_TRUE(door->isLocked);
  host::SceneObject* tip = world->findByName("NoKeyTip");
  ASSERT_NE(tip, nullptr);
  // A squared distance below 0.09 allows 0.3 units between the tip and the marker over his head.
  EXPECT_LT(host::sqrMagnitude(tip->position() - player->findChild("Pos_NoItems")->position()), 0.09f);
  host::TextMesh* says = tip->findChild("Text")->getComponent<host::TextMesh>();
  EXPECT_EQ(says->text, "No key for I");
  runFrames(66);  // 1.1 s: fading
  EXPECT_GT(says->colorValue().a, 0.0f);
  EXPECT_LT(says->colorValue().a, 1.0f);
  runFrames(30);
  EXPECT_EQ(world->findByName("NoKeyTip"), nullptr);

  KeyUI::CurrentKeyNumber = 1;
  // The first press unlocks the door and the second goes through it.
  pressUseKey();
  EXPECT_FALSE(door->isLocked);
  pressUseKey();
  DoorBack& back = *door->doorTo->getComponent<DoorBack>();
  runFrames(10);
  // Only x is compared, since his height can change while physics runs for ten frames.
  EXPECT_LT(std::fabs(player->position().x - back.object().position().x), 0.5f);
  EXPECT_TRUE(back.isDoor);
  // Leaving must disarm the first door. If both stayed armed, one press would act on both.
  EXPECT_FALSE(door->isDoor);
  pressUseKey();
  runFrames(10);
  EXPECT_TRUE(door->isDoor);
  EXPECT_EQ(GameController::camFollow->minPostion, Room::RoomCurrent()->CamPosMin);
  EXPECT_EQ(GameController::camFollow->maxPostion, Room::RoomCurrent()->CamPosMax);
}

// Hidden rooms sit 50 units apart on y = 50 and the arena at y = 100, so neither may be
// wider than 40, and neither may reach the other or the grid (whose rooms lie at y <= 0).
TEST_F(RealDoors, HiddenRoomsAndArenasCarryTheirMarkers) {
  // Any loaded level will do; it supplies the world in which the templates are built.
  load(2, 1);
  int hidden = 0, arenas = 0;
  for (const auto& [path, t] : realContent().templates()) {
    bool isHidden = path.rfind("rooms/hidden/", 0) == 0, isArena = path.rfind("rooms/arena/", 0) == 0;
    if (!isHidden && !isArena) continue;
    host::SceneObject* o = world->instantiate(*t, {0, 50, 0});
    const host::TileMap* tiles = o->findChild("Tiles") ? o->findChild("Tiles")->getComponent<host::TileMap>() : nullptr;
    ASSERT_NE(tiles, nullptr) << path;
    EXPECT_LE(tiles->width(), 40) << path;
    // If its origin lies on or within it, an arena 32 high at y = 100 keeps to 68 and above, and a
    // hidden room 18 high at y = 50 stays between 32 and 68. They cannot overlap, and both clear
    // the grid below.
    EXPECT_LE(tiles->height(), isArena ? 32 : 18) << path;
    for (const char* m : {"CamPosMin", "CamPosMax", "CamPos"}) EXPECT_NE(o->findChild(m), nullptr) << path << " " << m;
    if (isHidden) {
      ++hidden;
      host::SceneObject* back = o->findChild("DoorBack");
      ASSERT_NE(back, nullptr) << path;
      EXPECT_NE(back->getComponent<DoorBack>(), nullptr) << path;
      EXPECT_NE(o->findChild("TreasurePos"), nullptr) << path;
    } else {
      ++arenas;
      EXPECT_NE(o->findChild("PlayerBornPos"), nullptr) << path;
      EXPECT_NE(o->getComponentInChildren<PlayerEnter>(), nullptr) << path;
      int bosses = 0;
      // Arenas built earlier in this loop are still in the world, so a boss is counted only if its
      // chain of parents leads to this arena.
      world->forEachObject([&](host::SceneObject* x) {
        for (host::SceneObject* up = x; up; up = up->parentObject())
          if (up == o && x->getComponent<BossNameplate>()) ++bosses;
      });
      EXPECT_EQ(bosses, 1) << path << ": every arena holds one boss";
      // The way on appears when the boss dies: the exit (or, in the last level, the stairs
      // to the princess) waits switched off.
      host::SceneObject* success = o->findChild("SuccessPlatform");
      ASSERT_NE(success, nullptr) << path;
      EXPECT_FALSE(success->activeSelf()) << path;
      if (path.find("slime_princess") != std::string::npos) {
        EXPECT_EQ(o->getComponentInChildren<ToNextLevel>(), nullptr) << path << ": no way out but the princess";
        EXPECT_NE(o->findChild("Princess"), nullptr) << path;
      } else {
        host::SceneObject* exit = success->findChild("LevelExit");
        ASSERT_NE(exit, nullptr) << path;
        EXPECT_NE(exit->getComponent<ToNextLevel>(), nullptr) << path;
      }
    }
  }
  // Without these lower bounds the test would pass when a changed path prefix matched no template
  // at all.
  EXPECT_GE(hidden, 3);
  EXPECT_GE(arenas, 3);
}

}  // namespace

namespace {

// `--arena`: once the level stands, the player is in its boss arena, the fight not yet on.
TEST_F(RealDoors, TheArenaShortcutTakesTheBossDoor) {
  load(3, 2);
  startInBossArena(*world);
  // The shortcut works over several frames, so its result is checked after four of them and not
  // straight after the call.
  runFrames(4);
  auto doors = all<DoorEnterBoss>();
  ASSERT_EQ(doors.size(), 1u);
  ASSERT_TRUE(doors[0]->gb);
  const host::Vec3 born = doors[0]->playerPos->position();
  // Physics may shift him a little after arrival, hence a distance below 0.3 and not an exact
  // match.
  EXPECT_LT(std::hypot(player->position().x - born.x, player->position().y - born.y), 0.3f) << "he settles where he came in";
  EXPECT_FALSE(GameController::isBossOn);
  EXPECT_EQ(world->findByName("ArenaShortcut"), nullptr) << "it goes once done";
}

}  // namespace
