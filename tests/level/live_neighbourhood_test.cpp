// Only the player's neighbourhood of a level is live: far rooms, their enemies, and the
// hidden rooms and arenas the player is not in wait, and wake when the player comes near.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "enemies/golem_slam.h"
#include "host/rigidbody.h"
#include "host/world.h"
#include "level/level_generator.h"
#include "level/live_neighbourhood.h"
#include "rooms/arena_shortcut.h"
#include "rooms/door_enter_boss.h"
#include "support/held.h"
#include "support/real_level.h"

namespace {

class LiveRooms : public RealLevel {
 protected:
  static constexpr int kPastSettling = 70;  // frames: every room runs for the level's first second

  struct GridRoom {
    host::SceneObject* object;
    int row, column;
  };
  // The grid's room instances (top-level objects with a camera box), with their cells.
  std::vector<GridRoom> gridRooms() {
    std::vector<GridRoom> out;
    const float pitchX = 40, pitchY = 24;
    for (host::SceneObject* o : world->allObjects())
      if (!o->parentObject() && o->findChild("CamPosMin") && o->position().y <= 0)
        out.push_back({o, int(std::lround(-o->position().y / pitchY)), int(std::lround(o->position().x / pitchX))});
    return out;
  }
  static int distance(const GridRoom& r, int row, int column) {
    return std::max(std::abs(r.row - row), std::abs(r.column - column));
  }
  // Puts the player at a room's birth spot (its cell is where the player now is).
  void moveTo(host::SceneObject& room) {
    host::SceneObject* born = room.findChild("PlayerBornPos");
    player->setPosition(born ? born->position() : room.position() + host::Vec3{16, -9, 0});
  }
};

TEST_F(LiveRooms, TheRoomsAroundThePlayerRunAndTheRestWait) {
  load(9, 6);  // 20 rooms
  runFrames(kPastSettling);
  const auto rooms = gridRooms();
  ASSERT_GE(rooms.size(), 12u);
  const auto& cur = Room::RoomCurrent();
  int waiting = 0;
  for (const GridRoom& r : rooms) {
    EXPECT_EQ(r.object->waiting(), distance(r, cur->Row, cur->Col) > 1) << r.object->name();
    waiting += r.object->waiting();
  }
  EXPECT_GT(waiting, 0);
  // An enemy waits by the room it is in.
  for (host::SceneObject* e : world->findAllWithTag("Enemy")) {
    const host::SceneObject* root = e;
    while (root->parentObject()) root = root->parentObject();
    if (root->position().y > 0) continue;  // in an arena or a hidden room
    const GridRoom cell{nullptr, int(std::floor((-e->position().y + 3) / 24)), int(std::floor((e->position().x + 4) / 40))};
    EXPECT_EQ(e->waiting(), distance(cell, cur->Row, cur->Col) > 1) << e->name() << " at " << e->position().x;
  }
}

TEST_F(LiveRooms, ARoomWakesWhenThePlayerEntersItsNeighbour) {
  load(9, 6);
  runFrames(kPastSettling);
  const auto rooms = gridRooms();
  const auto& cur = Room::RoomCurrent();
  // A room two away, and a room next to both it and the player's.
  const GridRoom* far = nullptr;
  const GridRoom* between = nullptr;
  for (const GridRoom& f : rooms) {
    if (distance(f, cur->Row, cur->Col) != 2) continue;
    for (const GridRoom& b : rooms)
      if (distance(b, cur->Row, cur->Col) == 1 && distance(b, f.row, f.column) == 1) {
        far = &f;
        between = &b;
      }
    if (far) break;
  }
  ASSERT_TRUE(far && between);
  ASSERT_TRUE(far->object->waiting());
  moveTo(*between->object);
  runFrames(1);
  EXPECT_FALSE(far->object->waiting());
  // And the room the player left behind, two away now, waits in its turn, unless it is next to it.
  for (const GridRoom& r : rooms)
    EXPECT_EQ(r.object->waiting(), distance(r, between->row, between->column) > 1) << r.object->name();
}

TEST_F(LiveRooms, NothingInAWaitingRoomMoves) {
  // The same level twice: with every room live, things in the far rooms move (bats roam,
  // torches flicker); with the neighbourhood rule none of them does.
  auto farThingsThatMoved = [&](bool everyRoomLive) {
    LevelGenerator::everyRoomLive = everyRoomLive;
    load(9, 6);
    runFrames(kPastSettling);
    LevelGenerator::everyRoomLive = false;
    std::map<host::SceneObject*, host::Vec3> start;
    world->forEachObject([&](host::SceneObject* o) { start[o] = o->position(); });
    runFrames(300);
    size_t moved = 0, waited = 0;
    world->forEachObject([&](host::SceneObject* o) {
      if (!o->waiting() && !everyRoomLive) return;
      auto it = start.find(o);
      if (it == start.end()) return;
      // Far from the player: in a far room's tree, or an enemy standing in one.
      const auto& cur = Room::RoomCurrent();
      const host::Vec3 p = it->second;
      const GridRoom cell{nullptr, int(std::floor((-p.y + 3) / 24)), int(std::floor((p.x + 4) / 40))};
      if (p.y > 3 || distance(cell, cur->Row, cur->Col) <= 1) return;
      ++waited;
      if (!(o->position() == p)) ++moved;
    });
    EXPECT_GT(waited, 100u);
    return moved;
  };
  EXPECT_GT(farThingsThatMoved(true), 0u) << "nothing far away moves even when it is live: the test shows nothing";
  EXPECT_EQ(farThingsThatMoved(false), 0u);
}

// The arena waits until the player walks in: the golem's slam timer stands still, then runs.
TEST_F(LiveRooms, AnArenaRunsOnlyWhileThePlayerIsInIt) {
  load(4, 1);  // level 3: the stone golem
  runFrames(kPastSettling);
  Held<GolemSlam> slam;
  for (GolemSlam* g : all<GolemSlam>()) slam = g;
  ASSERT_NE(slam, nullptr);
  EXPECT_TRUE(slam->object().waiting());
  const float timer = slam->timer;
  runFrames(120);
  EXPECT_EQ(slam->timer, timer) << "the slam timer ran down with nobody there";
  startInBossArena(*world);
  runFrames(5);
  EXPECT_FALSE(slam->object().waiting());
  host::SceneObject* arena = &slam->object();
  while (arena->parentObject()) arena = arena->parentObject();
  player->setPosition(arena->findChild("PlayerEnter")->position());  // walks in: the fight is on
  runFrames(120);
  EXPECT_LT(slam->timer, timer);
}

}  // namespace
