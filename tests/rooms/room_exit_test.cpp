// Room transitions on a real level: current room, visit flags, player and camera.
#include <gtest/gtest.h>

#include "host/collider.h"
#include "host/scene_object.h"
#include "level/room.h"
#include "rooms/camera_follow.h"
#include "rooms/room_exit.h"
#include "support/real_level.h"

namespace {

// Drives the player through the exits of a generated level and checks what a transition leaves
// behind. A touch by the body collider changes the current room at once, and with it the player's
// position, the camera and the visit flags, so no frames are run between moves. The level and seed
// are fixed, which makes the route repeatable.
class RoomTransitions : public RealLevel {
 protected:
  RoomTransitions() { load(4, 4); }
};

TEST_F(RoomTransitions, WalkingThroughEveryExitMovesPlayerCameraAndMarks) {
  const char* exits[] = {"ExitRight", "ExitLeft", "ExitUp", "ExitDown"};
  int moves = 0;
  for (int step = 0; step < 60; ++step) {
    std::shared_ptr<Room> from = Room::RoomCurrent();
    // Each block of four steps tries all four exits, and the starting point shifts by one per
    // block: indices 0, 3, 2, 1, then 1, 0, 3, 2. Exits the room lacks are skipped.
    const char* name = exits[(step * 7 + step / 4) % 4];
    host::SceneObject* exit = exitOfCurrentRoom(name);
    if (!exit) continue;
    touch<host::CapsuleCollider>(exit);
    std::shared_ptr<Room> to = Room::RoomCurrent();
    ASSERT_NE(to, from) << name;
    ++moves;
    // He arrives at the side opposite to the one he left by: going right ends at the next room's
    // left exit. The camera below follows the same rule.
    host::Vec3 arrival = std::string(name) == "ExitRight" ? to->ExitLeft
                         : std::string(name) == "ExitLeft" ? to->ExitRight
                         : std::string(name) == "ExitUp"   ? to->ExitDown
                                                           : to->ExitUp;
    host::Vec2 cam = std::string(name) == "ExitRight" ? to->CamPosLeft
                     : std::string(name) == "ExitLeft" ? to->CamPosRight
                     : std::string(name) == "ExitUp"   ? to->CamPosDown
                                                       : to->CamPosUp;
    EXPECT_EQ(player->position(), arrival);
    CameraFollow* cf = GameController::camFollow.get();
    EXPECT_EQ(cf->object().position(), (host::Vec3{cam.x, cam.y, 0}));
    EXPECT_EQ(cf->minPostion, to->CamPosMin);
    EXPECT_EQ(cf->maxPostion, to->CamPosMax);
    EXPECT_TRUE(from->isPlayerPassingRoom);
    EXPECT_FALSE(from->isPlayerInCurrentRoom);
    EXPECT_TRUE(to->isPlayerPassingRoom && to->isPlayerInCurrentRoom);
    // Counted over the whole grid, so a stale flag in any earlier room would show.
    int current = 0;
    for (const auto& r : LevelGenerator::rndRooms) current += r->isPlayerInCurrentRoom;
    EXPECT_EQ(current, 1);
  }
  EXPECT_GT(moves, 10);
}

TEST_F(RoomTransitions, FeetHitBoxAndOddNamesDoNothing) {
  std::shared_ptr<Room> from = Room::RoomCurrent();
  host::Vec3 at = player->position();
  for (const char* name : {"ExitRight", "ExitLeft", "ExitUp", "ExitDown"})
    if (host::SceneObject* exit = exitOfCurrentRoom(name)) {
      touch<host::BoxCollider>(exit);
      touch<host::CircleCollider>(exit);
      // The exit's name decides the direction, so even the body must not pass through one with an
      // unknown name.
      exit->setName("ExitSideways");
      touch<host::CapsuleCollider>(exit);
    }
  EXPECT_EQ(Room::RoomCurrent(), from);
  EXPECT_EQ(player->position(), at);
}

}  // namespace
